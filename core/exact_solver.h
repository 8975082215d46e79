#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

#include "fraction_text.h"

// The exact answer of a linear system: elimination over big integers, no rounding anywhere.
// The 64-bit solve decides ranks against a tolerance; this one decides them exactly, so the
// two can be compared.

// Boost's integers, with room for 512 bits inside the object: the numbers of a system of
// short decimals never reach the heap.
using big_integer = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
    512, 0, boost::multiprecision::signed_magnitude, boost::multiprecision::unchecked, std::allocator<boost::multiprecision::limb_type>>>;

// Decimal digits (no sign) as an integer, and an integer as decimal digits with "-" when
// negative. Our own, on the integers' arithmetic alone: Boost's text conversions bring the
// C++ library's streams and locales with them, a third of the page's module.
big_integer decimal_integer(std::string_view digits);
std::string decimal_text(const big_integer& value);

// 10^exponent.
big_integer power_of_ten(std::size_t exponent);

// numerator / denominator in lowest terms, the denominator positive; an integer has 1.
struct exact_fraction {
    big_integer numerator;
    big_integer denominator = 1;
    friend bool operator==(const exact_fraction&, const exact_fraction&) = default;
};

// n / d in lowest terms; d is not zero.
exact_fraction reduced_fraction(big_integer n, big_integer d);

// The arithmetic of fractions, every result in lowest terms; inverse of a value not zero.
exact_fraction operator*(const exact_fraction& a, const exact_fraction& b);
exact_fraction operator+(const exact_fraction& a, const exact_fraction& b);
exact_fraction operator-(exact_fraction a);
exact_fraction operator-(const exact_fraction& a, const exact_fraction& b);
bool operator<(const exact_fraction& a, const exact_fraction& b);
exact_fraction inverse(const exact_fraction& a);

// A number text's exact value (StrToFloat's reading): as a fraction, and times 10^-scale as
// an integer, where scale is at most its power() (a zero text is 0).
exact_fraction decimal_fraction(const TDecimalText& decimal);
big_integer decimal_scaled_integer(const TDecimalText& decimal, std::ptrdiff_t scale);

// A number or fraction text's exact value as StrToFraction read it, in lowest terms.
exact_fraction exact_fraction_of(const TFractionText& text);

// An integer system: A is `equations` x `unknowns`, row by row; Y has `equations` values.
struct integer_system {
    std::size_t equations = 0;
    std::size_t unknowns = 0;
    std::vector<big_integer> a;
    std::vector<big_integer> y;
};

// The kind of answer a linear system has, the 64-bit solve's and the exact one's alike.
// empty: no unknown in use (no A coefficient that counts) and every equation 0 = 0, so any
// X solves it; unique; infinite: consistent with free unknowns; none: no solution.
enum class answer_kind { empty, unique, infinite, none };

struct exact_solution {
    answer_kind answer = answer_kind::empty;
    std::size_t rank = 0;
    std::size_t augmented_rank = 0;
    // Unknowns by index from 0, ascending.
    std::vector<std::size_t> free_unknowns;
    // empty, unique, infinite: one value per unknown, the free ones 0.
    std::vector<exact_fraction> x;
    // infinite: per free unknown, in order, the solution of A v = 0 that is 1 there and 0
    // at the other free unknowns.
    std::vector<std::vector<exact_fraction>> null_space;
    // none: the first equation (from 0) that elimination leaves as 0 = residual, residual
    // not zero: that equation less a combination of the others.
    std::size_t inconsistent_equation = 0;
    exact_fraction residual;
};

// Fraction-free elimination (Bareiss): every number met is a minor of [A | Y], so nothing
// needs a greatest common divisor until the end, one division per unknown. The pivot
// columns are taken greedily in `preferred_unknowns` order (the unknowns missing from it
// after, ascending), so the free unknowns are those of the caller's choice wherever the
// exact ranks allow; the pivot rows in the order of the equations. The time grows with the
// square of the numbers' length: the caller bounds their size.
exact_solution solve_exactly(const integer_system& system, std::span<const std::size_t> preferred_unknowns = {});
