/*
 * Holds a matrix during elimination in one of two forms and hides from the caller which one is in
 * use. The constructor tries to turn each row into integers by a power of ten and, if it can,
 * fills integers_; otherwise the fractions stay in values_. Every later call looks at integers_
 * first and falls back to ordinary row operations, so the choice is made once for the object's
 * whole life.
 */
#include "steps/exact_rows.h"

#include <algorithm>

namespace {

// The power of ten that makes d's fractions integers: the larger exponent of 2 and of 5
// in d; nothing when d has another prime factor.
std::optional<std::size_t> ten_power_of(big_integer d) {
    // The denominator must not be zero, or the first loop would never end. For 40 = 2³·5 the
    // answer is 3, as 1000 / 40 = 25 is whole.
    std::size_t twos = 0;
    std::size_t fives = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++twos;
    }
    while (d % 5 == 0) {
        d /= 5;
        ++fives;
    }
    if (d != 1) return std::nullopt;
    return std::max(twos, fives);
}

}  // namespace

exact_rows::exact_rows(const step_matrix& m) {
    fraction_free_elimination e(m.rows, m.columns);
    for (std::size_t i = 0; i < m.rows; ++i) {
        std::size_t power = 0;
        for (std::size_t j = 0; j < m.columns; ++j) {
            const exact_fraction& v = m.at(i, j);
            if (v.denominator == 1) continue;
            const auto p = ten_power_of(v.denominator);
            // One entry such as 1/3 sends the whole matrix to fractions; the integers prepared for
            // earlier rows are dropped with e.
            if (!p) {
                values_ = m;
                return;
            }
            power = std::max(power, *p);
        }
        // The scale records that the row's true values are its integers times 10^−power. A row
        // 1/2, 1/4, 3 has power 2 and is stored as 50, 25, 300.
        e.set_scale(i, -static_cast<std::ptrdiff_t>(power));
        const big_integer ten = power_of_ten(power);
        for (std::size_t j = 0; j < m.columns; ++j) {
            const exact_fraction& v = m.at(i, j);
            // The division is exact, because power is the largest any denominator in this row
            // needs.
            if (v.numerator != 0) e.integer(i, j) = v.numerator * (ten / v.denominator);
        }
    }
    integers_.emplace(std::move(e));
}

bool exact_rows::zero(std::size_t i, std::size_t j) const {
    return integers_ ? integers_->zero(i, j) : values_.at(i, j).numerator == 0;
}

void exact_rows::swap_rows(std::size_t i, std::size_t k) {
    if (integers_) return integers_->swap_rows(i, k);
    apply({row_operation::kind::swap, i, k, {}, 0.0}, values_);
}

void exact_rows::eliminate(std::size_t r, std::size_t c, std::span<const std::size_t> rows) {
    if (integers_) return integers_->eliminate(r, c, rows);
    // The pivot must not be zero, and row r must not be among the rows, since it would be cleared
    // by itself.
    const exact_fraction by = inverse(values_.at(r, c));
    for (const std::size_t i : rows)
        if (!zero(i, c)) apply({row_operation::kind::add, i, r, -(values_.at(i, c) * by), 0.0}, values_);
}

void exact_rows::scale_to_pivot(std::size_t r, std::size_t c) {
    if (integers_) return integers_->scale_to_pivot(r, c);
    apply({row_operation::kind::scale, r, r, inverse(values_.at(r, c)), 0.0}, values_);
}

exact_fraction exact_rows::at(std::size_t i, std::size_t j) { return integers_ ? integers_->at(i, j) : values_.at(i, j); }
