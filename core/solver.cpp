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

// What the traced run records, at the moments the elimination reaches; without a trace
// (the plain solve) each call does nothing.
class trace_recorder {
public:
    trace_recorder(solver_trace* trace, std::uint32_t n) : trace_(trace), n_(n) {
        if (!trace_) return;
        *trace_ = solver_trace{};
        trace_->multipliers.assign(std::size_t{n} * n, 0.0);
    }

    void pivot(const pivot_candidate& c) {
        if (!trace_) return;
        trace_->pivots.push_back(c.value);
        trace_->pivot_rows.push_back(c.row);
        trace_->pivot_columns.push_back(c.col);
    }

    void factor(std::uint32_t p, std::uint32_t i, double f) {
        if (trace_) trace_->multipliers[std::size_t{p} * n_ + i] = f;
    }

    // The block left at step `rank` fell below eps.
    void stopped(std::uint32_t rank, double largest_left, double largest_right_left, bool consistent,
                 const permuter& order) {
        if (!trace_) return;
        trace_->rank = rank;
        trace_->stopped = true;
        trace_->largest_left = largest_left;
        trace_->largest_right_left = largest_right_left;
        trace_->consistent = consistent;
        trace_->column_order.assign(order.values, order.values + n_);
    }

    // The elimination is over: after `rank` steps, unless it stopped.
    void finished(std::uint32_t rank, const permuter& order) {
        if (!trace_ || trace_->stopped) return;
        trace_->rank = rank;
        trace_->column_order.assign(order.values, order.values + n_);
    }

private:
    solver_trace* trace_;
    std::uint32_t n_;
};

// Step 1: the shapes the solver solves. A non-square A and Y's rows not A's are shown;
// a call outside what any caller passes (eps not above 0, an X too small) is refused
// quietly rather than guessed at.
bool solvable_shapes(const matrix& A, const matrix& Y, const matrix& X, double eps) {
    if (A.rows != A.cols) {
        message_box("Матрица линейной системы не квадратная");
        return false;
    }
    if (A.rows != Y.rows) {
        message_box("Число неизвестных не равно числу уравнений");
        return false;
    }
    return eps > 0.0 && X.rows >= A.rows && X.cols >= Y.cols;
}

// The largest magnitude left in Y's rows from p on.
double largest_right_left(const double* const* y, std::uint32_t p, std::uint32_t n, std::uint32_t k) {
    double maxY = 0.0;
    for (std::uint32_t i = p; i < n; ++i)
        for (std::uint32_t l = 0; l < k; ++l) {
            const double t = std::fabs(y[i][l]);
            if (t > maxY) maxY = t;
        }
    return maxY;
}

// Step 3b: the pivot to (p, p): its column with column p in every row, its row with row p
// in A and Y.
void exchange_to_pivot(double* const* a, double* const* y, std::uint32_t p, const pivot_candidate& c, std::uint32_t n,
                       std::uint32_t k) {
    if (c.col != p)
        for (std::uint32_t i = 0; i < n; ++i) std::swap(a[i][p], a[i][c.col]);
    if (c.row != p) {
        // Columns before p hold zeros in both rows.
        for (std::uint32_t j = p; j < n; ++j) std::swap(a[p][j], a[c.row][j]);
        for (std::uint32_t l = 0; l < k; ++l) std::swap(y[p][l], y[c.row][l]);
    }
}

// Step 3c: row p of A and Y divided by the saved pivot, so the diagonal becomes exactly 1.
void divide_pivot_row(double* a_row, double* y_row, std::uint32_t p, std::uint32_t n, std::uint32_t k, double pivot) {
    for (std::uint32_t j = p; j < n; ++j) a_row[j] = fp_div(a_row[j], pivot);
    for (std::uint32_t l = 0; l < k; ++l) y_row[l] = fp_div(y_row[l], pivot);
}

// Step 3d: row p's multiples taken from every row below it, in A and Y; each row's factor
// is its element in column p, recorded.
void eliminate_below(double* const* a, double* const* y, std::uint32_t p, std::uint32_t n, std::uint32_t k,
                     double largest, trace_recorder& record) {
    const double* const pivot_row = a[p];
    // The pivot row now holds magnitudes of at most 1 and every factor is at most
    // `largest` (the pivot's magnitude), so while twice that stays within the double range
    // no update of A can overflow or be invalid, and the checks can be skipped.
    const bool a_cannot_overflow = largest < std::numeric_limits<double>::max() / 2;
    for (std::uint32_t i = p + 1; i < n; ++i) {
        double* const row = a[i];
        const double f = row[p];
        record.factor(p, i, f);
        if (a_cannot_overflow) {
            for (std::uint32_t j = p; j < n; ++j) row[j] = fp_mul_sub_in_range(row[j], f, pivot_row[j]);
        } else {
            for (std::uint32_t j = p; j < n; ++j) row[j] = fp_mul_sub(row[j], f, pivot_row[j]);
        }
        for (std::uint32_t l = 0; l < k; ++l) y[i][l] = fp_mul_sub(y[i][l], f, y[p][l]);
    }
}

// The one elimination: the plain solve passes no trace, the report passes one.
bool eliminate_and_solve(matrix& A, matrix& Y, matrix& X, double eps, solver_trace* trace) {
    // 1. The shapes.
    if (!solvable_shapes(A, Y, X, eps)) return false;
    const std::uint32_t n = A.rows;
    const std::uint32_t k = Y.cols;
    if (n == 0) return true;
    double** const a = A.elements;
    double** const y = Y.elements;

    // 2. The unknowns' order: order.values[m] is the working column that holds unknown m.
    permuter order(n);
    if (order.size != n) return false;  // its class has told the user
    trace_recorder record(trace, n);

    // 3. Elimination with complete pivoting, a step per pivot, until the block left falls
    //    below eps.
    std::uint32_t p = 0;
    for (; p < n; ++p) {
        // 3a. The pivot: the block's largest magnitude, the first row by row among equals;
        //     below eps, the rank is p, and Y's rows left decide whether there is a solution.
        const pivot_candidate c = find_pivot(a, p, n);
        if (eps > c.magnitude) {
            const double maxY = largest_right_left(y, p, n, k);
            record.stopped(p, c.magnitude, maxY, eps >= maxY, order);
            if (eps >= maxY) break;  // consistent, rank p
            message_box(no_solution_message);
            return false;
        }
        record.pivot(c);
        order = order.transpose(p, c.col);
        if (order.size != n) return false;  // its class has told the user
        exchange_to_pivot(a, y, p, c, n, k);                 // 3b
        divide_pivot_row(a[p], y[p], p, n, k, c.value);      // 3c
        eliminate_below(a, y, p, n, k, c.magnitude, record);  // 3d
    }
    record.finished(p, order);

    // 4. Back substitution for rank p; the unknowns of working columns p .. n-1 stay 0.
    matrix Z(n, k);
    if (Z.rows != n) return false;  // its class has told the user
    Z.zero();
    double** const z = Z.elements;
    back_substitute(a, n, p, y, z, k);

    // 5. X in the unknowns' order.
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
