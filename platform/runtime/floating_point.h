#pragma once

// The program's floating-point setting and the one home of its arithmetic. Every
// operation is carried out with a 64-bit mantissa and rounded to double only when the
// result is stored. A Linux process does not trap, so each store checks what a trapping
// FPU would have caught: a result beyond the double range (EOverflow), a division by
// zero (EZeroDivide) and an invalid operation such as inf - inf (EInvalidOp). Quiet NaNs
// and infinities that come in as operands pass through unchanged, as they do on a
// trapping FPU.
//
// Two implementations give the same bits: the x87 extended format where long double is
// that format, and a portable one on 64-bit integers everywhere else, or wherever the
// build sets QUORVATEX_PORTABLE_EXTENDED.

#include "extended_portable.h"
#include "extended_x87.h"
#include "fp_raise.h"

// The names below take the chosen implementation into their linker names, so that
// code built with the one can never be linked silently with code built with the other.
#if defined(QUORVATEX_HAS_X87_EXTENDED) && !QUORVATEX_PORTABLE_EXTENDED
namespace extended_arithmetic = extended_x87;
inline namespace fp_on_x87 {
#else
namespace extended_arithmetic = extended_portable;
inline namespace fp_portable {
#endif

// a - f * b, the product not rounded to double before the difference.
[[gnu::always_inline]] inline double fp_mul_sub(double a, double f, double b) {
    return extended_arithmetic::mul_sub<fp_raise>(a, f, b);
}

// a - f * b where the caller has made sure that nothing can overflow or be invalid.
[[gnu::always_inline]] inline double fp_mul_sub_in_range(double a, double f, double b) {
#if defined(QUORVATEX_HAS_X87_EXTENDED) && !QUORVATEX_PORTABLE_EXTENDED
    return extended_x87::mul_sub_in_range(a, f, b);
#else
    return extended_portable::mul_sub<fp_raise>(a, f, b);
#endif
}

// a * b + s, the product not rounded to double before the sum.
[[gnu::always_inline]] inline double fp_mul_add(double a, double b, double s) {
    return extended_arithmetic::mul_add<fp_raise>(a, b, s);
}

inline double fp_mul(double a, double b) {
    return extended_arithmetic::mul<fp_raise>(a, b);
}

inline double fp_sub(double a, double b) {
    return extended_arithmetic::sub<fp_raise>(a, b);
}

inline double fp_div(double a, double d) {
    return extended_arithmetic::div<fp_raise>(a, d);
}

}  // inline namespace
