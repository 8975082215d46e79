/*
 * Works out an exact determinant and records the working, so that a card can show each product,
 * elimination step or minor beside the value. work_determinant charges the matrix to the digit
 * budget and passes a worked_determinant by value through one of the routines, which fills in the
 * parts belonging to its way and returns it. Expansion hands its minors back to by_rule, so one
 * result can hold others nested inside it. The digits_written counter is shared through the whole
 * working, and a routine that finds it beyond budget returns early with an unfinished value, so
 * callers check beyond() before using the result.
 */
#include "steps/determinants.h"

#include <utility>

#include "steps/exact_rows.h"
#include "steps/solution_steps.h"

namespace {

worked_determinant by_formula(worked_determinant d) {
    const step_matrix& m = d.matrix;
    d.how = worked_determinant::by::formula;
    if (m.rows == 0) {
        // The empty product: a minor of an order-1 matrix.
        d.terms.push_back({1, {}});
        d.value = {1, 1};
    } else if (m.rows == 1) {
        d.terms.push_back({1, {m.at(0, 0)}});
        d.value = m.at(0, 0);
    } else {
        // For rows (1, 2) and (3, 4) the terms are +1·4 and −2·3, and the value is 4 − 6 = −2. The
        // terms are kept for display only; the value is computed separately, so the two must
        // agree.
        d.terms.push_back({1, {m.at(0, 0), m.at(1, 1)}});
        d.terms.push_back({-1, {m.at(0, 1), m.at(1, 0)}});
        d.value = m.at(0, 0) * m.at(1, 1) + -(m.at(0, 1) * m.at(1, 0));
    }
    return d;
}

// The rule of triangles: the main diagonal and the two triangles along it with a plus, the
// other diagonal and its triangles with a minus.
worked_determinant by_sarrus(worked_determinant d) {
    const step_matrix& m = d.matrix;
    d.how = worked_determinant::by::sarrus;
    const auto a = [&](std::size_t i, std::size_t j) { return m.at(i, j); };
    d.terms = {{1, {a(0, 0), a(1, 1), a(2, 2)}},  {1, {a(0, 1), a(1, 2), a(2, 0)}},  {1, {a(0, 2), a(1, 0), a(2, 1)}},
               {-1, {a(0, 2), a(1, 1), a(2, 0)}}, {-1, {a(0, 0), a(1, 2), a(2, 1)}}, {-1, {a(0, 1), a(1, 0), a(2, 2)}}};
    d.value = {0, 1};
    // The value is summed from the very terms the card shows, each product starting from its sign
    // as a fraction.
    for (const determinant_term& t : d.terms) {
        exact_fraction p{t.sign, 1};
        for (const exact_fraction& f : t.factors) p = p * f;
        d.value = d.value + p;
    }
    return d;
}

// To a triangular matrix by the taught rule: column by column, the first row at or below
// the diagonal that is not zero exchanged up, the rows below cleared; a column with
// nothing left is passed over (its diagonal entry is 0, and so is the determinant).
worked_determinant by_elimination(worked_determinant d, digits_written& digits) {
    d.how = worked_determinant::by::elimination;
    const std::size_t n = d.matrix.rows;
    // Two copies go side by side: e does the arithmetic, perhaps on scaled integers, while cells
    // holds the true fractions from which multipliers are read and steps are written. Each swap is
    // applied to both, and changed rows are copied back from e after clearing, since the next
    // column's pivot and multipliers come from cells.
    exact_rows e(d.matrix);
    step_matrix cells = d.matrix;
    exact_fraction factor{1, 1};
    // The last column has nothing below its diagonal, so it needs no step. Orders 0 and 1 skip the
    // loop altogether, and order 0 ends with the value 1.
    for (std::size_t c = 0; c + 1 < n; ++c) {
        std::size_t i = c;
        while (i < n && e.zero(i, c)) ++i;
        if (i == n) continue;
        determinant_step step;
        step.pivot = c;
        step.changed_rows.assign(n, false);
        if (i != c) {
            e.swap_rows(i, c);
            step.operations.push_back({row_operation::kind::swap, c, i, {}, 0.0});
            apply(step.operations.back(), cells);
            step.changed_rows[i] = step.changed_rows[c] = true;
            // An exchange flips the determinant's sign, while adding a multiple of another row
            // leaves it alone, so factor is only ever 1 or −1. For rows (0, 2) and (3, 4) the
            // exchange gives −1 and the diagonal 3, 2, hence −6.
            factor = -factor;
        }
        const exact_fraction by = inverse(cells.at(c, c));
        std::vector<std::size_t> below;
        for (std::size_t k = c + 1; k < n; ++k) {
            // Rows already zero in this column are listed too, though no operation is written for
            // them; exact_rows skips them itself when it works on fractions.
            below.push_back(k);
            if (e.zero(k, c)) continue;
            // The multiplier is taken before e is changed: a pivot of 2 above an entry of 6 gives
            // −3.
            step.operations.push_back({row_operation::kind::add, k, c, -(cells.at(k, c) * by), 0.0});
            step.changed_rows[k] = true;
        }
        // With no exchange and nothing to clear, the column leaves no step behind and the matrix
        // stands as it was.
        if (step.operations.empty()) continue;
        e.eliminate(c, c, below);
        for (std::size_t k = c; k < n; ++k)
            if (step.changed_rows[k])
                for (std::size_t j = 0; j < n; ++j) cells.at(k, j) = e.at(k, j);
        step.after = cells;
        step.factor = factor;
        digits.add(step.after);
        d.steps.push_back(std::move(step));
        // Leaves before the value is set; the steps so far stay in d.
        if (digits.beyond()) return d;
    }
    d.value = factor;
    for (std::size_t k = 0; k < n; ++k) d.value = d.value * cells.at(k, k);
    return d;
}

// The way taken by the order alone, for a whole determinant and for the minors of an expansion.
// From order 4 there is no short formula to write, so elimination takes over and instead is set
// for the card to say so.
worked_determinant by_rule(worked_determinant d, digits_written& digits) {
    const std::size_t n = d.matrix.rows;
    if (n <= 2) return by_formula(std::move(d));
    if (n == 3) return by_sarrus(std::move(d));
    d.instead = true;
    return by_elimination(std::move(d), digits);
}

// Along the line with the most zeros, rows before columns and the first of equals; each
// entry that is not zero times its sign and its minor, the minors by the rule.
worked_determinant by_expansion(worked_determinant d, digits_written& digits) {
    const step_matrix& m = d.matrix;
    const std::size_t n = m.rows;
    d.how = worked_determinant::by::expansion;
    std::size_t most = 0;
    bool found = false;
    for (int column = 0; column < 2; ++column)
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t zeros = 0;
            for (std::size_t l = 0; l < n; ++l) zeros += (column ? m.at(l, k) : m.at(k, l)).numerator == 0 ? 1 : 0;
            // The strict comparison keeps the earlier line on a tie, and rows are scanned before
            // columns, so a row wins over a column with as many zeros.
            if (!found || zeros > most) {
                found = true;
                most = zeros;
                d.along_column = column != 0;
                d.index = k;
            }
        }
    d.value = {0, 1};
    for (std::size_t l = 0; l < n; ++l) {
        const std::size_t i = d.along_column ? l : d.index;
        const std::size_t j = d.along_column ? d.index : l;
        // Zero entries cost no minor. If the chosen line is all zeros, no term is written and the
        // value stays 0.
        if (m.at(i, j).numerator == 0) continue;
        expansion_term t;
        t.entry = m.at(i, j);
        // Indices from 0 give the same parity as indices from 1: row 1, column 2 is i = 0, j = 1,
        // an odd sum, so −1, and the minor is named M12.
        t.sign = (i + j) % 2 ? -1 : 1;
        worked_determinant minor;
        minor.name = "M" + std::to_string(i + 1) + std::to_string(j + 1);
        minor.row = i;
        minor.column = j;
        minor.sign = t.sign;
        minor.matrix = minor_matrix(m, i, j);
        digits.add(minor.matrix);
        // An order-3 matrix leads to order-2 formulas, order 4 to Sarrus, and order 5 to minors of
        // order 4, which are eliminated.
        t.minor = by_rule(std::move(minor), digits);
        d.value = d.value + exact_fraction{t.sign, 1} * t.entry * t.minor.value;
        d.expansion.push_back(std::move(t));
        if (digits.beyond()) return d;
    }
    return d;
}

}  // namespace

void digits_written::add(const step_matrix& m) {
    for (const exact_fraction& f : m.exact) written += digits_of(f);
}

// Entries are pushed row by row, keeping their order: without row 0 and column 1, a 3×3 matrix
// leaves (1,0), (1,2), (2,0), (2,2). The matrix must have at least one row and one column, as the
// unsigned sizes would wrap below zero; order 1 gives an empty matrix, whose determinant
// by_formula takes as 1.
step_matrix minor_matrix(const step_matrix& m, std::size_t i, std::size_t j) {
    step_matrix out;
    out.rows = m.rows - 1;
    out.columns = m.columns - 1;
    out.exact.reserve(out.rows * out.columns);
    for (std::size_t k = 0; k < m.rows; ++k) {
        if (k == i) continue;
        for (std::size_t l = 0; l < m.columns; ++l)
            if (l != j) out.exact.push_back(m.at(k, l));
    }
    return out;
}

worked_determinant work_determinant(std::string name, const step_matrix& m, determinant_way way, digits_written& digits) {
    worked_determinant d;
    d.name = std::move(name);
    d.matrix = m;
    digits.add(m);
    switch (way) {
    case determinant_way::rule:
        return by_rule(std::move(d), digits);
    case determinant_way::elimination:
        return by_elimination(std::move(d), digits);
    case determinant_way::expansion:
        // Below order 3 the formula is already as short as an expansion would be, so it is used
        // and instead marks the change of way.
        if (m.rows < 3) {
            d.instead = true;
            return by_formula(std::move(d));
        }
        return by_expansion(std::move(d), digits);
    }
    return d;
}
