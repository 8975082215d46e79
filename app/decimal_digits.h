#pragma once

#include <string>

// The decimal digits of a double without any locale, for the solution report's figures and
// its JSON. Where the C++ library has no floating-point std::to_chars (emscripten's libc++)
// the C library's printf gives the same correctly rounded digits.

// |value| (finite, non-zero) rounded to `significant` digits: digits d1 d2 …, value =
// d1.d2… x 10^exponent.
struct decimal_digits {
    std::string digits;
    int exponent = 0;
};
decimal_digits scientific_digits(double value, int significant);

// The shortest text that reads back as the same double, a plain JSON number ("0.5",
// "1e-07" or "1e-7", "-3"); for a finite value only.
std::string shortest_number_text(double value);
