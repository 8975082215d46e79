#include "solver.h"

#include "solver_trace.h"

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>
#include <utility>

#include "floating_point.h"
#include "message_box.h"
#include "permuter.h"

namespace {

struct pivot_candidate {
    double magnitude;
    double value;
    std::uint32_t row;
    std::uint32_t col;
};

// The largest magnitude of row[from .. n-1]; a NaN never wins.
double row_max_magnitude(const double* row, std::uint32_t from, std::uint32_t n) {
    double m = 0.0;
    std::uint32_t j = from;
#if defined(__SSE2__)
    const __m128d sign = _mm_set1_pd(-0.0);
    __m128d m2 = _mm_setzero_pd();
    for (; j + 2 <= n; j += 2) {
        // maxpd returns its second operand when the first is a NaN.
        m2 = _mm_max_pd(_mm_andnot_pd(sign, _mm_loadu_pd(row + j)), m2);
    }
    const double lanes[2] = {_mm_cvtsd_f64(m2), _mm_cvtsd_f64(_mm_unpackhi_pd(m2, m2))};
    m = lanes[1] > lanes[0] ? lanes[1] : lanes[0];
#endif
    for (; j < n; ++j) {
        const double t = std::fabs(row[j]);
        if (t > m) m = t;
    }
    return m;
}

// The first element, row by row and within a row column by column, whose magnitude is
// strictly greater than all before it: the first row holding the block's largest
// magnitude, and in it the first place of that magnitude. With an all-zero block the
// candidate stays at (p, p) with magnitude 0.
pivot_candidate find_pivot(double* const* a, std::uint32_t p, std::uint32_t n) {
    double block_max = 0.0;
    std::uint32_t best_row = p;
    for (std::uint32_t i = p; i < n; ++i) {
        const double m = row_max_magnitude(a[i], p, n);
        if (m > block_max) {
            block_max = m;
            best_row = i;
        }
    }
    if (block_max == 0.0) return {0.0, 0.0, p, p};
    const double* const row = a[best_row];
    std::uint32_t j = p;
    while (std::fabs(row[j]) != block_max) ++j;
    return {block_max, row[j], best_row, j};
}

// The one elimination: the plain solve passes no trace, the report passes one.
bool eliminate_and_solve(matrix& A, matrix& Y, matrix& X, double eps, solver_trace* trace) {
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

    if (trace) {
        *trace = solver_trace{};
        trace->multipliers.assign(std::size_t{n} * n, 0.0);
    }

    std::uint32_t p = 0;
    for (; p < n; ++p) {
        // Complete pivoting; among equal magnitudes the first row by row wins.
        const pivot_candidate c = find_pivot(a, p, n);
        const double maxA = c.magnitude;
        const double piv = c.value;
        const std::uint32_t r = c.row;
        const std::uint32_t q = c.col;

        if (eps > maxA) {
            double maxY = 0.0;
            for (std::uint32_t i = p; i < n; ++i)
                for (std::uint32_t l = 0; l < k; ++l) {
                    const double t = std::fabs(y[i][l]);
                    if (t > maxY) maxY = t;
                }
            if (trace) {
                trace->rank = p;
                trace->stopped = true;
                trace->largest_left = maxA;
                trace->largest_right_left = maxY;
                trace->consistent = eps >= maxY;
                trace->column_order.assign(order.values, order.values + n);
            }
            if (eps >= maxY) break;  // consistent, rank p
            message_box(no_solution_message);
            return false;
        }

        if (trace) {
            trace->pivots.push_back(piv);
            trace->pivot_rows.push_back(r);
            trace->pivot_columns.push_back(q);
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

        // The pivot row now holds magnitudes of at most 1 and every factor is at most
        // maxA, so while 2 maxA stays within the double range no update of A can
        // overflow or be invalid, and the checks can be skipped.
        const bool a_cannot_overflow = maxA < std::numeric_limits<double>::max() / 2;
        for (std::uint32_t i = p + 1; i < n; ++i) {
            double* const row = a[i];
            const double f = row[p];
            if (trace) trace->multipliers[std::size_t{p} * n + i] = f;
            if (a_cannot_overflow) {
                for (std::uint32_t j = p; j < n; ++j)
                    row[j] = fp_mul_sub_in_range(row[j], f, pivot_row[j]);
            } else {
                for (std::uint32_t j = p; j < n; ++j) row[j] = fp_mul_sub(row[j], f, pivot_row[j]);
            }
            for (std::uint32_t l = 0; l < k; ++l) y[i][l] = fp_mul_sub(y[i][l], f, y[p][l]);
        }
    }

    if (trace && !trace->stopped) {
        trace->rank = p;
        trace->column_order.assign(order.values, order.values + n);
    }

    // Back substitution for rank p; the unknowns of working columns p .. n-1 stay 0.
    matrix Z(n, k);
    if (Z.rows != n) return false;  // its class has told the user
    Z.zero();
    double** const z = Z.elements;
    back_substitute(a, n, p, y, z, k);

    for (std::uint32_t l = 0; l < k; ++l)
        for (std::uint32_t m = 0; m < n; ++m) X.elements[m][l] = z[order.values[m]][l];
    return true;
}

}  // namespace

void back_substitute(const double* const* u, std::uint32_t n, std::uint32_t rank, const double* const* b,
                     double* const* z, std::uint32_t k) {
    for (std::uint32_t l = 0; l < k; ++l)
        for (std::uint32_t i = rank; i-- > 0;) {
            double s = 0.0;
            for (std::uint32_t j = i + 1; j < n; ++j) s = fp_mul_add(u[i][j], z[j][l], s);
            z[i][l] = fp_sub(b[i][l], s);
        }
}

void eliminate_right_sides(const solver_trace& trace, double* const* b, std::uint32_t k) {
    const auto n = static_cast<std::uint32_t>(trace.column_order.size());
    for (std::uint32_t p = 0; p < trace.rank; ++p) {
        const std::uint32_t r = trace.pivot_rows[p];
        if (r != p)
            for (std::uint32_t l = 0; l < k; ++l) std::swap(b[p][l], b[r][l]);
        for (std::uint32_t l = 0; l < k; ++l) b[p][l] = fp_div(b[p][l], trace.pivots[p]);
        const double* const factors = &trace.multipliers[std::size_t{p} * n];
        for (std::uint32_t i = p + 1; i < n; ++i)
            for (std::uint32_t l = 0; l < k; ++l) b[i][l] = fp_mul_sub(b[i][l], factors[i], b[p][l]);
    }
}

bool solve_linear_system(matrix& A, matrix& Y, matrix& X, double eps) {
    return eliminate_and_solve(A, Y, X, eps, nullptr);
}

bool solve_linear_system_traced(matrix& A, matrix& Y, matrix& X, double eps, solver_trace& trace) {
    return eliminate_and_solve(A, Y, X, eps, &trace);
}
