#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "grid.h"
#include "number_text.h"
#include "system/input_error.h"
#include "system/named_unknowns.h"

// A system typed as a textbook writes it, one equation a line: "2x + y − z = 8",
// "x1 - 3x2 = 0", "3/2·a + b = 1". The window's «Ввести уравнения…», the page's and
// quorvatex-solve --equations all read with this.
//
// - Terms on both sides of one "=", each with a sign between it and the one before ("+",
//   "-" or "−"; the first term of a side may have one); blanks and tabs anywhere between
//   terms. A term is a coefficient, an unknown, or a coefficient and then its unknown, with
//   or without "·" or "*" between them. A coefficient is an integer, a decimal with the
//   settings' separator or a fraction, read by the one fraction reader (fraction_text.h):
//   "1/2x" is ½·x; no exponents, so "3e" is 3·e. "x" alone is 1·x, "-y" is −1·y. A term
//   with no unknown is a constant, on either side. An unknown met twice in one equation has
//   the sum of its coefficients.
// - The unknowns are single letters (the case does not matter: "X" is "x"), or x1 … x16
//   (also X1, X[1]), never both in one system. A numbered one takes its number's column;
//   letters take columns in the order x, y, z, t, u, v, w where only those are used,
//   otherwise alphabetically. At most 16 unknowns and 16 equations; a line of blanks is
//   no equation.
//
// Throws equations_error "строка L, знак C: …" (both from 1, C counting characters) naming
// what was expected there, e.g. "строка 2, знак 7: ожидалось число или неизвестная", and
// input_error with the reader's own messages for a text beyond its bounds (system_text.h).

// The reader's refusal of a line, with the place it names, for a front end that puts the
// cursor there.
class equations_error : public input_error {
public:
    equations_error(const std::string& what, std::size_t line, std::size_t column)
        : input_error(what), line(line), column(column) {}
    std::size_t line;    // from 1
    std::size_t column;  // from 1, in characters
};

struct equations_system {
    std::size_t equations = 0;
    std::size_t unknowns = 0;  // columns in use: the highest number, or the letters
    // Every A and Y field: the system's numbers in lowest terms, "0" elsewhere. An integer
    // is its digits; any other number a decimal with the settings' separator, or "p/q"
    // where a coefficient was typed as a fraction.
    std::array<std::string, field_count> texts;
    // The letters by column; empty for numbered unknowns.
    named_unknowns names;
    // Whether a text is "p/q", which the fields read only with fractions allowed.
    bool fractions = false;
};

equations_system read_equations(std::string_view text, const TFormatSettings& settings);
