#pragma once

// The program's floating-point setting. Every operation is carried out with a 64-bit
// mantissa and rounded to double only when the result is stored. A Linux process does
// not trap, so each store checks what a trapping FPU would have caught: a result beyond
// the double range (EOverflow), a division by zero (EZeroDivide) and an invalid
// operation such as inf - inf (EInvalidOp). Quiet NaNs and infinities that come in as
// operands pass through unchanged, as they do on a trapping FPU.

#include <cmath>
#include <limits>

#include "exceptions.h"

#if defined(__x86_64__) || defined(__i386__)
static_assert(std::numeric_limits<long double>::digits == 64,
              "the x87 extended format (64-bit mantissa) is required for bit-exact results");
#endif

using extended = long double;

// Out of line, so that the checks cost the hot loops no more than a compare.
[[noreturn, gnu::cold, gnu::noinline]] inline void fp_raise_overflow() { throw EOverflow(); }
[[noreturn, gnu::cold, gnu::noinline]] inline void fp_raise_zero_divide() { throw EZeroDivide(); }
[[noreturn, gnu::cold, gnu::noinline]] inline void fp_raise_invalid() { throw EInvalidOp(); }

namespace fp_detail {
// The smallest magnitude that rounds to infinity when stored as a double:
// DBL_MAX plus half a unit in its last place (a tie, rounded to even, goes up).
#if __LDBL_MANT_DIG__ > 53
inline constexpr extended overflow_threshold = 0x1.fffffffffffff8p+1023L;
#else
inline constexpr extended overflow_threshold = std::numeric_limits<extended>::infinity();
#endif
}  // namespace fp_detail

// Rounds to double as a store does; a finite value too large for a double raises
// EOverflow instead of becoming infinity (converting it would be undefined).
inline double fp_store(extended value) {
    if (std::fabs(value) >= fp_detail::overflow_threshold) [[unlikely]] {
        if (std::isfinite(value)) fp_raise_overflow();
        return value > 0 ? std::numeric_limits<double>::infinity()
                         : -std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(value);
}

// A NaN made from operands that are not NaN is an invalid operation.
inline void fp_check_invalid(extended result, extended a, extended b, extended c = 0) {
    if (std::isnan(result) && !std::isnan(a) && !std::isnan(b) && !std::isnan(c)) [[unlikely]]
        fp_raise_invalid();
}

// a - f * b, the product not rounded before the difference.
inline double fp_mul_sub(double a, double f, double b) {
    const extended r = static_cast<extended>(a) - static_cast<extended>(f) * b;
    fp_check_invalid(r, a, f, b);
    return fp_store(r);
}

// a * b + s, the product not rounded before the sum.
inline double fp_mul_add(double a, double b, double s) {
    const extended r = static_cast<extended>(a) * b + s;
    fp_check_invalid(r, a, b, s);
    return fp_store(r);
}

inline double fp_sub(double a, double b) {
    const extended r = static_cast<extended>(a) - b;
    fp_check_invalid(r, a, b);
    return fp_store(r);
}

inline double fp_div(double a, double d) {
    if (d == 0.0) [[unlikely]] {
        if (a == 0.0 || std::isnan(a)) {
            if (std::isnan(a)) return a;
            fp_raise_invalid();
        }
        fp_raise_zero_divide();
    }
    const extended r = static_cast<extended>(a) / d;
    fp_check_invalid(r, a, d);
    return fp_store(r);
}
