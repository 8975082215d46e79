#pragma once

#include <string>

#include "number_text.h"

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

// A figure in the solution report's prose: `digits` (d1 d2 …, trailing zeros dropped)
// times 10^exponent as d1.d2…, with the settings' separator; positional from 0,0001 to
// below 10 000 000, otherwise in the result texts' "E" form ("2,5E13", "1E-7").
std::string short_figure(bool negative, std::string digits, int exponent, const TFormatSettings& settings);
