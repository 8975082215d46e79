#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "grid.h"
#include "number_text.h"

// A field's text. A field with no text at all (only the command-line front end has
// such) is the number 0, whatever the decimal separator.
using field_text = std::optional<std::string_view>;
using field_texts = std::array<field_text, field_count>;
using result_texts = std::array<std::string, matrix_order>;

// Texts as a front end holds them (every field has one) in the form the solve reads.
field_texts as_field_texts(const std::array<std::string, field_count>& texts);

// The solve: converts the fields in order, solves the 16 x 16 system with the
// tolerance 1e-7, rounds each unknown to 14 decimals and formats it with 8.
// Returns nothing when there is no solution (the solver has told the user) or a matrix
// could not be allocated (its class has told the user). Throws the platform's
// exceptions for a field that is not a number and for floating-point errors; when a
// conversion throws, *failing_field (if given) holds that field's index.
std::optional<result_texts> solve_command(const field_texts& fields, const TFormatSettings& settings,
                                          std::size_t* failing_field = nullptr);

class matrix;

// The solve's reading of the fields: converts them in the solve's order into A (16 x 16)
// and Y (16 x 1), the first bad one ending it with the platform's exception, its index in
// *failing_field (if given). The solve and the solution report both read through it.
void read_system(const field_texts& fields, const TFormatSettings& settings, matrix& A, matrix& Y,
                 std::size_t* failing_field = nullptr);

// The solve's tolerance for the rank decision, absolute.
inline constexpr double solve_tolerance = 1e-7;

// x rounded to the nearest multiple of 1e-14 with 64-bit-mantissa intermediates, ties
// upwards; never -0.0. Throws EOverflow when x * 1e14 leaves the double range.
double round_to_14_decimals(double x);
