#include "solver.h"

#include <cmath>
#include <utility>

#include "floating_point.h"
#include "message_box.h"
#include "permuter.h"

bool solve_linear_system(matrix& A, matrix& Y, matrix& X, double eps) {
    if (A.rows != A.cols) {
        message_box("Матрица линейной системы не квадратная");
        return false;
    }
    if (A.rows != Y.rows) {
        message_box("Число неизвестных не равно числу уравнений");
        return false;
    }
    const std::uint32_t n = A.rows;
    const std::uint32_t k = Y.cols;
    // Outside what any caller passes: refuse quietly rather than guess.
    if (!(eps > 0.0) || X.rows < n || X.cols < k) return false;
    if (n == 0) return true;

    double** const a = A.elements;
    double** const y = Y.elements;

    // order.values[m] is the working column that holds unknown m.
    permuter order(n);
    if (order.size != n) return false;  // its class has told the user

    std::uint32_t p = 0;
    for (; p < n; ++p) {
        // Complete pivoting; among equal magnitudes the first row by row wins.
        double maxA = 0.0;
        double piv = 0.0;
        std::uint32_t r = p;
        std::uint32_t q = p;
        for (std::uint32_t i = p; i < n; ++i) {
            const double* const row = a[i];
            for (std::uint32_t j = p; j < n; ++j) {
                const double t = std::fabs(row[j]);
                if (t > maxA) {
                    maxA = t;
                    piv = row[j];
                    r = i;
                    q = j;
                }
            }
        }

        if (eps > maxA) {
            double maxY = 0.0;
            for (std::uint32_t i = p; i < n; ++i)
                for (std::uint32_t l = 0; l < k; ++l) {
                    const double t = std::fabs(y[i][l]);
                    if (t > maxY) maxY = t;
                }
            if (eps >= maxY) break;  // consistent, rank p
            message_box("Линейная система не имеет решения");
            return false;
        }

        order = order.transpose(p, q);
        if (order.size != n) return false;  // its class has told the user

        if (q != p)
            for (std::uint32_t i = 0; i < n; ++i) std::swap(a[i][p], a[i][q]);
        if (r != p) {
            // Columns before p hold zeros in both rows.
            for (std::uint32_t j = p; j < n; ++j) std::swap(a[p][j], a[r][j]);
            for (std::uint32_t l = 0; l < k; ++l) std::swap(y[p][l], y[r][l]);
        }

        // Divide by the saved pivot, so the diagonal becomes exactly 1.
        double* const pivot_row = a[p];
        for (std::uint32_t j = p; j < n; ++j) pivot_row[j] = fp_div(pivot_row[j], piv);
        for (std::uint32_t l = 0; l < k; ++l) y[p][l] = fp_div(y[p][l], piv);

        for (std::uint32_t i = p + 1; i < n; ++i) {
            double* const row = a[i];
            const double f = row[p];
            for (std::uint32_t j = p; j < n; ++j) row[j] = fp_mul_sub(row[j], f, pivot_row[j]);
            for (std::uint32_t l = 0; l < k; ++l) y[i][l] = fp_mul_sub(y[i][l], f, y[p][l]);
        }
    }

    // Back substitution for rank p; the unknowns of working columns p .. n-1 stay 0.
    matrix Z(n, k);
    if (Z.rows != n) return false;  // its class has told the user
    Z.zero();
    double** const z = Z.elements;
    for (std::uint32_t l = 0; l < k; ++l)
        for (std::uint32_t i = p; i-- > 0;) {
            double s = 0.0;
            for (std::uint32_t j = i + 1; j < n; ++j) s = fp_mul_add(a[i][j], z[j][l], s);
            z[i][l] = fp_sub(y[i][l], s);
        }

    for (std::uint32_t l = 0; l < k; ++l)
        for (std::uint32_t m = 0; m < n; ++m) X.elements[m][l] = z[order.values[m]][l];
    return true;
}
