#include <utility>

#include "steps/exact_rows.h"
#include "steps/square_steps.h"

// The inverse-matrix method: the builder of its row in the table of methods. Δ first (A⁻¹
// exists only where it is not zero); A⁻¹ by Gauss–Jordan on [A | E] or by the adjugate;
// the check A·A⁻¹ = E; X = A⁻¹·Y.

namespace {

big_integer lcm_of(const big_integer& a, const big_integer& b) { return a / gcd(a, b) * b; }

// a·b exactly, in integers: each row of a and each column of b over its own common
// denominator, so that a sum of products takes no greatest common divisor until its end.
step_matrix product(const step_matrix& a, const step_matrix& b) {
    std::vector<big_integer> row_den(a.rows, 1);
    std::vector<big_integer> column_den(b.columns, 1);
    for (std::size_t i = 0; i < a.rows; ++i)
        for (std::size_t k = 0; k < a.columns; ++k) row_den[i] = lcm_of(row_den[i], a.at(i, k).denominator);
    for (std::size_t k = 0; k < b.rows; ++k)
        for (std::size_t j = 0; j < b.columns; ++j) column_den[j] = lcm_of(column_den[j], b.at(k, j).denominator);
    std::vector<big_integer> left(a.rows * a.columns);
    std::vector<big_integer> right(b.rows * b.columns);
    for (std::size_t i = 0; i < a.rows; ++i)
        for (std::size_t k = 0; k < a.columns; ++k)
            left[i * a.columns + k] = a.at(i, k).numerator * (row_den[i] / a.at(i, k).denominator);
    for (std::size_t k = 0; k < b.rows; ++k)
        for (std::size_t j = 0; j < b.columns; ++j)
            right[k * b.columns + j] = b.at(k, j).numerator * (column_den[j] / b.at(k, j).denominator);
    step_matrix p;
    p.rows = a.rows;
    p.columns = b.columns;
    p.exact.reserve(p.rows * p.columns);
    big_integer sum;
    for (std::size_t i = 0; i < a.rows; ++i)
        for (std::size_t j = 0; j < b.columns; ++j) {
            sum = 0;
            for (std::size_t k = 0; k < a.columns; ++k)
                if (left[i * a.columns + k] != 0 && right[k * b.columns + j] != 0) sum += left[i * a.columns + k] * right[k * b.columns + j];
            p.exact.push_back(reduced_fraction(sum, row_den[i] * column_den[j]));
        }
    return p;
}

// [A | E] to [E | A⁻¹] by the taught rule: column by column the first row at or below not
// zero exchanged up, the pivot scaled to 1, its column cleared above and below.
void by_gauss_jordan(inverse_work& v, const step_matrix& a, digits_written& digits) {
    const std::size_t n = a.rows;
    v.start.rows = n;
    v.start.columns = 2 * n;
    v.start.exact.assign(n * 2 * n, exact_fraction{0, 1});
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) v.start.at(i, j) = a.at(i, j);
        v.start.at(i, n + i) = {1, 1};
    }
    digits.add(v.start);
    exact_rows e(v.start);
    const step_matrix* shown = &v.start;
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t i = c;
        while (i < n && e.zero(i, c)) ++i;
        if (i == n) return;  // not reached: Δ is not zero
        solution_step step;
        step.changed_rows.assign(n, false);
        step_matrix cells = *shown;
        if (i != c) {
            e.swap_rows(i, c);
            step.operations.push_back({row_operation::kind::swap, c, i, {}, 0.0});
            apply(step.operations.back(), cells);
            step.changed_rows[i] = step.changed_rows[c] = true;
        }
        const exact_fraction pivot = cells.at(c, c);
        step.pivot_row = step.pivot_column = c;
        step.pivot = pivot;
        if (pivot != exact_fraction{1, 1}) {
            step.operations.push_back({row_operation::kind::scale, c, c, inverse(pivot), 0.0});
            step.changed_rows[c] = true;
        }
        std::vector<std::size_t> cleared;
        for (std::size_t k = 0; k < n; ++k) {
            if (k == c) continue;
            cleared.push_back(k);
            if (e.zero(k, c)) continue;
            step.operations.push_back({row_operation::kind::add, k, c, -cells.at(k, c), 0.0});
            step.changed_rows[k] = true;
        }
        e.eliminate(c, c, cleared);
        e.scale_to_pivot(c, c);
        for (std::size_t k = 0; k < n; ++k)
            if (step.changed_rows[k])
                for (std::size_t j = 0; j < 2 * n; ++j) cells.at(k, j) = e.at(k, j);
        step.after = std::move(cells);
        digits.add(step.after);
        v.steps.push_back(std::move(step));
        shown = &v.steps.back().after;
        if (digits.beyond()) return;
    }
    v.matrix.rows = v.matrix.columns = n;
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t j = n; j < 2 * n; ++j) v.matrix.exact.push_back(shown->at(r, j));
}

// Every cofactor Aij = (−1)^(i+j) Mij, the adjugate their transpose, A⁻¹ = adj A / Δ.
void by_adjugate(inverse_work& v, const step_matrix& a, const exact_fraction& delta, determinant_way way,
                 digits_written& digits) {
    const std::size_t n = a.rows;
    v.adjugate.rows = v.adjugate.columns = n;
    v.adjugate.exact.assign(n * n, exact_fraction{0, 1});
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            worked_determinant m =
                work_determinant("M" + std::to_string(i + 1) + std::to_string(j + 1), minor_matrix(a, i, j), way, digits);
            m.row = i;
            m.column = j;
            m.sign = (i + j) % 2 ? -1 : 1;
            v.adjugate.at(j, i) = exact_fraction{m.sign, 1} * m.value;
            v.cofactors.push_back(std::move(m));
            if (digits.beyond()) return;
        }
    const exact_fraction by = inverse(delta);
    v.matrix = v.adjugate;
    for (exact_fraction& f : v.matrix.exact) f = f * by;
}

}  // namespace

solution_steps inverse_steps(const steps_input& input) {
    square_begun b = begin_square_steps(input, steps_method::inverse);
    if (b.done || b.digits.beyond()) return finish_square_steps(std::move(b));
    square_work& w = b.work;
    if (w.order == 0 || w.determinants.front().value.numerator == 0) return finish_square_steps(std::move(b));
    inverse_work v;
    v.by = w.choices.inverse;
    if (v.by == inverse_way::gauss_jordan)
        by_gauss_jordan(v, w.a, b.digits);
    else
        by_adjugate(v, w.a, w.determinants.front().value, w.choices.determinant, b.digits);
    if (b.digits.beyond()) return finish_square_steps(std::move(b));
    v.check = product(w.a, v.matrix);
    step_matrix y;
    y.rows = w.order;
    y.columns = 1;
    y.exact = w.y;
    v.x = product(v.matrix, y).exact;
    digits_written& d = b.digits;
    d.add(v.matrix);
    d.add(v.check);
    w.inverse = std::move(v);
    return finish_square_steps(std::move(b));
}
