#pragma once

#include <string>
#include <vector>

#include "answer/solve_outcome.h"
#include "command_line.h"
#include "number_text.h"

// What quorvatex-solve prints for one solve: standard output's text, the line for
// standard error (empty for none) and the exit status. Made from that solve's outcome and
// trace only, never from the fields: --report and --json describe the very run whose X is
// printed, and the terminal solves once whatever its options.
struct solve_output {
    std::string out;
    std::string error_line;
    int status = 0;
};

inline constexpr int exit_solved = 0;
inline constexpr int exit_no_solution = 1;
inline constexpr int exit_failed = 2;

// `names`: the unknowns' letters of a system typed as equations, for the steps.
solve_output present_solve(const solve_outcome& outcome, const solve_trace& trace, const command_line& options,
                           const TFormatSettings& settings, const std::vector<std::string>& names = {});
