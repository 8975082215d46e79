#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <vector>

#include "exact_solver.h"

// Elimination without fractions on the way (Bareiss), on a matrix of integers of any shape:
// an update makes a row (p × row − row[c] × pivot row) / d, p the pivot and d the pivot of
// the step before, an exact division since every result is a minor; so no greatest common
// divisor is taken until a value is asked for. Row i's true values are
// integer(i, j) × 10^scale_i / den_i, so that rows of decimals can be made integers each by
// its own power of ten; den_i is the pivot of the last step that updated the row, or that
// pivot itself once the row is scaled to it. A row of fractions is made integers by its
// common denominator too, which stays with the row (its multiple, a divisor of its true
// values beside den_i) until the row is scaled to its pivot.
class fraction_free_elimination {
public:
    fraction_free_elimination(std::size_t rows, std::size_t columns);

    std::size_t rows() const { return rows_; }
    std::size_t columns() const { return columns_; }
    big_integer& integer(std::size_t i, std::size_t j) { return cells_[i * columns_ + j]; }
    const big_integer& integer(std::size_t i, std::size_t j) const { return cells_[i * columns_ + j]; }
    bool zero(std::size_t i, std::size_t j) const { return integer(i, j) == 0; }
    void set_scale(std::size_t i, std::ptrdiff_t scale) { scale_[i] = scale; }
    void set_multiple(std::size_t i, const big_integer& multiple) { multiple_[i] = multiple; }

    // Row i's true value in column j, in lowest terms.
    exact_fraction at(std::size_t i, std::size_t j);

    void swap_rows(std::size_t i, std::size_t k);
    // The pivot (r, c) clears column c in each of `rows` (r not among them).
    void eliminate(std::size_t r, std::size_t c, std::span<const std::size_t> rows);
    // Row r divided by its entry in column c.
    void scale_to_pivot(std::size_t r, std::size_t c);

private:
    const big_integer& ten_to(std::ptrdiff_t exponent);

    std::size_t rows_;
    std::size_t columns_;
    std::vector<big_integer> cells_;
    std::vector<std::ptrdiff_t> scale_;
    std::vector<big_integer> den_;
    std::vector<big_integer> multiple_;
    std::map<std::ptrdiff_t, big_integer> powers_;
};
