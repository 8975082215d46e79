#pragma once

#include <string>
#include <vector>

#include "answer/solution_analysis.h"
#include "answer/solve_command.h"
#include "number_text.h"

// The exact X as quorvatex-solve --exact prints it, "Копировать точный столбец X" copies
// it in the window and the page shows it: the 16 values, "p/q" or "n" (solved); otherwise
// the one line that says why there is none: no solution with the exact ranks
// (no_solution), the numbers too long or an allocation failed (not_computed), or, for a
// field that could not be read, the solve's own error as Button1 shows it (field_error).
struct exact_x_text {
    enum class kind { solved, no_solution, not_computed, field_error };
    kind what = kind::solved;
    // solved: the 16 values.
    std::vector<std::string> values;
    // Otherwise: the line.
    std::string text;

    // solved: the values one a line, each ending in "\n", as the terminal prints them and
    // the window copies them.
    std::string lines() const;
};

// The exact X of an analysis.
exact_x_text exact_x_of(const solution_analysis& analysis);

// The exact X of the fields as typed, for the window's and the page's copy: one solve,
// analysed.
exact_x_text exact_x_of(const field_texts& fields, const TFormatSettings& settings);
