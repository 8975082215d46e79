/*
 * Turns the field texts into A and Y, solves A X = Y and returns each unknown as a rounded double
 * and as text. In solve_system, read_system fills the matrices, the solver works on them in place,
 * and the unknowns then pass through round_to_14_decimals and result_text. A trace, if given, is
 * filled stage by stage, so a run that stops early leaves the later parts at their defaults.
 * Exceptions pass through to the caller, while an empty result means that there is no X.
 */
#include "answer/solve_command.h"

#include <cmath>
#include <utility>

#include "floating_point.h"
#include "matrix.h"
#include "solver.h"

namespace {

constexpr double scale = 1e14;
constexpr double inverse_scale = 1e-14;

// With `decimal`, the text's exact value too, from the same reading.
double field_value(const field_text& text, const TFormatSettings& settings, TFractionText* decimal) {
    // Only a missing text takes this way, leaving *decimal as it was; an empty but present text
    // still goes to StrToFraction.
    if (!text) return 0.0;
    return StrToFraction(*text, settings, decimal);
}

void copy_square(const matrix& from, solve_trace::square& to) {
    for (std::size_t r = 0; r < matrix_order; ++r)
        for (std::size_t c = 0; c < matrix_order; ++c) to[r][c] = from.elements[r][c];
}

}  // namespace

double round_to_14_decimals(double x) {
    // Adding 0.5 before the floor sends ties upwards: a scaled 2.5 becomes 3, and -2.5 becomes -2.
    const double f = std::floor(fp_mul_add(x, scale, 0.5));
    return fp_mul(f, inverse_scale);
}

std::string result_text(double kept, const TFormatSettings& settings) {
    return FloatToStrF(kept, ffFixed, 13, static_cast<int>(shown_decimals), settings);
}

void read_system(const field_texts& fields, const TFormatSettings& settings, matrix& A, matrix& Y,
                 std::size_t* failing_field, field_decimals* decimals) {
    // Declared outside the try block so that the handler still sees the field at which the
    // conversion stopped.
    std::size_t index = 0;
    const auto decimal = [&] { return decimals ? &(*decimals)[index] : nullptr; };
    try {
        for (std::size_t r = 0; r < matrix_order; ++r)
            for (std::size_t c = 0; c < matrix_order; ++c, ++index)
                A.elements[r][c] = field_value(fields[index], settings, decimal());
        // The index runs on from 256, so Y's row r, counted from 0, reads field 256 + r.
        for (std::size_t r = 0; r < matrix_order; ++r, ++index)
            Y.elements[r][0] = field_value(fields[index], settings, decimal());
    } catch (...) {
        if (failing_field) *failing_field = index;
        throw;
    }
}

std::optional<solved_x> solve_system(const field_texts& fields, const TFormatSettings& settings,
                                     std::size_t* failing_field, solve_trace* trace) {
    if (trace) *trace = solve_trace{};
    matrix A(matrix_order, matrix_order);
    matrix Y(matrix_order, 1);
    matrix X(matrix_order, 1);
    if (A.rows != matrix_order || Y.rows != matrix_order || X.rows != matrix_order) return std::nullopt;

    read_system(fields, settings, A, Y, failing_field, trace ? &trace->decimals : nullptr);

    bool solved = false;
    if (trace) {
        // A must be copied before the solve, which leaves its reduced rows in the same matrix.
        copy_square(A, trace->a);
        for (std::size_t r = 0; r < matrix_order; ++r) trace->y[r] = Y.elements[r][0];
        trace->read = true;
        solved = solve_linear_system_traced(A, Y, X, solve_tolerance, trace->solver);
        // The trace is whole after a verdict: X, or the message that there is none.
        trace->eliminated = solved || !trace->solver.consistent;
        if (trace->eliminated) copy_square(A, trace->reduced);
    } else {
        solved = solve_linear_system(A, Y, X, solve_tolerance);
    }
    if (!solved) return std::nullopt;

    solved_x x;
    for (std::size_t i = 0; i < matrix_order; ++i) x.values[i] = round_to_14_decimals(X.elements[i][0]);
    // The text is made from the rounded value, so both members of solved_x describe the same
    // number.
    for (std::size_t i = 0; i < matrix_order; ++i) x.texts[i] = result_text(x.values[i], settings);
    return x;
}

std::optional<result_texts> solve_command(const field_texts& fields, const TFormatSettings& settings,
                                          std::size_t* failing_field) {
    std::optional<solved_x> x = solve_system(fields, settings, failing_field);
    if (!x) return std::nullopt;
    return std::move(x->texts);
}
