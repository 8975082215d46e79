#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "fraction_text.h"
#include "grid.h"
#include "number_text.h"
#include "solver_trace.h"

using result_texts = std::array<std::string, matrix_order>;
using result_values = std::array<double, matrix_order>;

// The solve's tolerance for the rank decision, absolute.
inline constexpr double solve_tolerance = 1e-7;

// The decimals the result fields show of each unknown.
inline constexpr std::size_t shown_decimals = 8;

// X as the solve keeps it (each unknown rounded to 14 decimals) and as the result fields
// show it.
struct solved_x {
    result_values values;
    result_texts texts;
};

// What one solve read and decided, for a caller that explains the answer (the solution
// report) from the very run whose X it shows, with nothing read or solved a second time.
// Each field's exact value as the solve's reading handed it out with the double
// (StrToFraction: a number, or a fraction where the user allows them), in the solve's
// order: views into the field texts, which must outlive them. A field with no text is zero.
using field_decimals = std::array<TFractionText, field_count>;

struct solve_trace {
    using square = std::array<std::array<double, matrix_order>, matrix_order>;
    using column = std::array<double, matrix_order>;

    // Whether every field was read; then a and y hold A and Y as read, and decimals the
    // exact values the same reading gave (views into the caller's field texts).
    bool read = false;
    square a{};
    column y{};
    field_decimals decimals{};
    // Whether the elimination ran to its verdict (X, or no solution); then solver holds
    // what it decided and reduced the rows it left in A, on which its back substitution
    // (back_substitute) works.
    bool eliminated = false;
    solver_trace solver;
    square reduced{};
};

// The solve, the one pipeline of every front end (the window's button, the terminal, the
// page, the solution report): converts the fields in order into A (16 x 16) and Y
// (16 x 1), solves A X = Y with the tolerance 1e-7, rounds each unknown to 14 decimals and
// formats it with 8.
// Gives nothing when there is no solution (the solver has shown its message, live: the
// window's modal message box is open during the solve) or a matrix could not be
// allocated (its class has shown that). Throws the platform's exceptions for a field
// that is not a number and for floating-point errors, as the window's button must let
// them reach the application's error display; when a conversion throws,
// *failing_field (if given) holds that field's index, else it is left alone. With a
// trace, records in it what was read and decided, as far as the solve got.
std::optional<solved_x> solve_system(const field_texts& fields, const TFormatSettings& settings,
                                     std::size_t* failing_field = nullptr, solve_trace* trace = nullptr);

// solve_system for a caller that needs only the texts: the window's button.
std::optional<result_texts> solve_command(const field_texts& fields, const TFormatSettings& settings,
                                          std::size_t* failing_field = nullptr);

class matrix;

// The solve's reading of the fields: converts them in the solve's order into A (16 x 16)
// and Y (16 x 1), the first bad one ending it with the platform's exception, its index in
// *failing_field (if given).
void read_system(const field_texts& fields, const TFormatSettings& settings, matrix& A, matrix& Y,
                 std::size_t* failing_field = nullptr, field_decimals* decimals = nullptr);

// x rounded to the nearest multiple of 1e-14 with 64-bit-mantissa intermediates, ties
// upwards; never -0.0. Throws EOverflow when x * 1e14 leaves the double range.
double round_to_14_decimals(double x);

// A value as the result fields show it once round_to_14_decimals has kept it: fixed-point
// with shown_decimals decimals.
std::string result_text(double kept, const TFormatSettings& settings);
