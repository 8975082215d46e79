#pragma once

// The arithmetic on the x87 extended format itself, where long double is that format
// (64-bit mantissa, 15-bit exponent). Each function rounds its operations to a 64-bit
// mantissa and the result once more to double when it is stored; the Errors parameter
// (see fp_raise.h) is told of an overflow, a division by zero or an invalid operation.
// A quiet NaN or an infinity that comes in as an operand passes through unchanged, as on
// a trapping FPU.

#include <cfloat>
#include <cmath>
#include <limits>

#include "fp_raise.h"

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381
#define QUORVATEX_HAS_X87_EXTENDED 1

namespace extended_x87 {

using extended = long double;

// The smallest magnitude that rounds to infinity when stored as a double:
// DBL_MAX plus half a unit in its last place (a tie, rounded to even, goes up).
inline constexpr extended overflow_threshold = 0x1.fffffffffffff8p+1023L;

// A finite value too large for a double is an overflow instead of becoming infinity
// (converting it would be undefined).
template <class Errors>
inline double store(extended value) {
    if (std::fabs(value) >= overflow_threshold) [[unlikely]] {
        if (std::isfinite(value)) return Errors::overflow();
        return value > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(value);
}

// A NaN made from operands that are not NaN is an invalid operation.
inline bool made_nan(extended result, extended a, extended b, extended c = 0) {
    return std::isnan(result) && !std::isnan(a) && !std::isnan(b) && !std::isnan(c);
}

template <class Errors>
inline double mul_sub(double a, double f, double b) {
    const extended r = static_cast<extended>(a) - static_cast<extended>(f) * b;
    if (made_nan(r, a, f, b)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
}

// a - f * b where the caller knows that nothing can overflow or be invalid.
inline double mul_sub_in_range(double a, double f, double b) {
    return static_cast<double>(static_cast<extended>(a) - static_cast<extended>(f) * b);
}

template <class Errors>
inline double mul_add(double a, double b, double s) {
    const extended r = static_cast<extended>(a) * b + s;
    if (made_nan(r, a, b, s)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
}

template <class Errors>
inline double mul(double a, double b) {
    const extended r = static_cast<extended>(a) * b;
    if (made_nan(r, a, b)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
}

template <class Errors>
inline double sub(double a, double b) {
    const extended r = static_cast<extended>(a) - b;
    if (made_nan(r, a, b)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
}

template <class Errors>
inline double div(double a, double d) {
    if (d == 0.0) [[unlikely]]
        return divided_by_zero<Errors>(a);
    const extended r = static_cast<extended>(a) / d;
    if (made_nan(r, a, d)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
}

}  // namespace extended_x87

#endif
