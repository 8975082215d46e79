#pragma once

#include "exceptions.h"

// How the arithmetic reports what a trapping FPU would have caught: by raising the
// platform's exception. Out of line, so that the checks cost the hot loops no more
// than a compare. The arithmetic takes this as a parameter, so that a caller that only
// wants to know which error happened (the comparison of the two implementations) can
// give its own.
struct fp_raise {
    [[noreturn, gnu::cold, gnu::noinline]] static double overflow() { throw EOverflow(); }
    [[noreturn, gnu::cold, gnu::noinline]] static double zero_divide() { throw EZeroDivide(); }
    [[noreturn, gnu::cold, gnu::noinline]] static double invalid() { throw EInvalidOp(); }
};

// a / 0, decided on the operands alone and the same whatever the arithmetic: a NaN
// dividend passes through, 0 / 0 is an invalid operation, anything else a division by zero.
template <class Errors>
inline double divided_by_zero(double a) {
    if (a != a) return a;
    return a == 0.0 ? Errors::invalid() : Errors::zero_divide();
}
