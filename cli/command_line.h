#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "steps/methods.h"

// What the command line asks for. A wrong command line is reported as usage_error,
// whose what() is the one line shown to the user.
struct command_line {
    enum class action { solve, help, version };

    action what = action::solve;
    // Given with --decimal-separator=C; otherwise the locale's is used.
    std::optional<std::string> decimal_separator;
    // --report: the solution report after the X lines; --json: one JSON object instead.
    bool report = false;
    bool json = false;
    // --exact: the exact X (fractions) instead of the 64-bit X lines; the exit status is
    // the exact answer's.
    bool exact = false;
    // --steps[=METHOD]: the solution step by step after the rest (in the JSON its `steps`
    // object); --latex with it: the steps' LaTeX document alone.
    std::optional<steps_method> steps;
    // --determinant-by=WAY, --inverse-by=WAY: how the steps' determinants are worked out and
    // how the inverse is found, for the methods that have them.
    std::optional<determinant_way> determinant_by;
    std::optional<inverse_way> inverse_by;
    bool latex = false;
    // --fractions: a field may hold a fraction ("1/3"), as the window's choice allows.
    bool fractions = false;
    // --equations: the input is the system typed as equations ("2x + y = 3"), not fields.
    bool equations = false;
    // --plot[=svg]: the picture of a system of 2 or 3 unknowns as SVG, alone.
    bool plot = false;
    // --apply OPS: a learner's own row operations on the system, each perhaps with the row
    // the learner worked out ("R2 - 2R1 = 0 -3 5 | 1; R1 <-> R3"), as cards.
    std::optional<std::string> apply;
    // --hint[=METHOD]: the taught rule's next operation from the matrix reached
    // (gauss-jordan or gauss).
    std::optional<steps_method> hint;
    // --check ANSWER or --check @FILE: a typed answer checked against the system (the
    // file's text is read by the terminal, not here).
    std::optional<std::string> check;
    // Empty or "-": standard input.
    std::string file;
};

class usage_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

command_line parse_command_line(int argc, const char* const* argv);
