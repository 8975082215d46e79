#pragma once

#include <array>
#include <string>

#include "answer/solve_command.h"
#include "number_text.h"

// What a click on the solve button shows, as one value, for a front end that presents it
// itself (the web page, the terminal, the solution report), the solve run quietly: the 16
// X texts and X as the solve keeps it (solved); or the error display's text for an
// exception of the platform's family (the full-stop rule applied) with the field whose
// conversion threw, if one did (error); or the message the core showed:
// "Линейная система не имеет решения" (no_solution), or a failed allocation's
// (allocation_failed: the system was never judged). The core's messages are recorded, not
// shown, while the solve runs; should it ever show several, the outcome keeps the first.
struct solve_outcome {
    enum class kind { solved, error, no_solution, allocation_failed };
    kind what = kind::solved;
    result_texts x;                          // solved
    result_values x_values{};                // solved: each unknown rounded to 14 decimals
    std::string text;                        // error, no_solution, allocation_failed
    std::size_t failing_field = field_count; // error: the field, when a conversion threw
};

// solve_system with nothing shown, presented as a value; with a trace, what the same run
// read and decided (for the solution analysis). The window's button does not use it: its
// messages and errors show live (solve_command).
solve_outcome solve_quietly(const field_texts& fields, const TFormatSettings& settings, solve_trace* trace = nullptr);
