/*
 * A row's scale, divisor and multiple stand beside its integers: elimination touches only integers
 * and divisors, and at() combines all four into one reduced fraction. Row exchanges carry them
 * along. For a pivot, eliminate has to run before scale_to_pivot, because it reads the pivot row's
 * divisor as the previous pivot, which scaling overwrites.
 */
#include "fraction_free_elimination.h"

#include <utility>

fraction_free_elimination::fraction_free_elimination(std::size_t rows, std::size_t columns)
    : rows_(rows), columns_(columns), cells_(rows * columns), scale_(rows, 0), den_(rows), multiple_(rows) {
    for (big_integer& d : den_) d = 1;
    for (big_integer& d : multiple_) d = 1;
}

exact_fraction fraction_free_elimination::at(std::size_t i, std::size_t j) {
    const big_integer& e = integer(i, j);
    if (e == 0) return {0, 1};
    const std::ptrdiff_t s = scale_[i];
    const big_integer den = multiple_[i] == 1 ? den_[i] : big_integer(den_[i] * multiple_[i]);
    if (s > 0) return reduced_fraction(e * ten_to(s), den);
    if (s < 0) return reduced_fraction(e, den * ten_to(-s));
    return reduced_fraction(e, den);
}

void fraction_free_elimination::swap_rows(std::size_t i, std::size_t k) {
    for (std::size_t j = 0; j < columns_; ++j) std::swap(integer(i, j), integer(k, j));
    std::swap(scale_[i], scale_[k]);
    std::swap(den_[i], den_[k]);
    std::swap(multiple_[i], multiple_[k]);
}

void fraction_free_elimination::eliminate(std::size_t r, std::size_t c, std::span<const std::size_t> rows) {
    const big_integer p = integer(r, c);
    // The division below is exact only while the updated rows share the pivot row's divisor. Rows
    // [2 1] and [4 5] with divisor 1 turn the second into [0 6] with divisor 2, so its last value
    // is 3.
    const big_integer previous = den_[r];
    big_integer term;
    for (const std::size_t i : rows) {
        const big_integer f = integer(i, c);
        for (std::size_t j = 0; j < columns_; ++j) {
            big_integer& e = integer(i, j);
            e *= p;
            if (f != 0 && integer(r, j) != 0) {
                boost::multiprecision::multiply(term, f, integer(r, j));
                e -= term;
            }
            if (previous != 1) e /= previous;
        }
        den_[i] = p;
    }
}

void fraction_free_elimination::scale_to_pivot(std::size_t r, std::size_t c) {
    // Scale and multiple cancel in a quotient of two entries of one row, so the integers stay.
    scale_[r] = 0;
    den_[r] = integer(r, c);
    multiple_[r] = 1;
}

const big_integer& fraction_free_elimination::ten_to(std::ptrdiff_t exponent) {
    auto& cached = powers_[exponent];
    if (cached == 0) cached = power_of_ten(static_cast<std::size_t>(exponent));
    return cached;
}
