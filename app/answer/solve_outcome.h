#pragma once

#include <array>
#include <string>

#include "answer/solve_command.h"
#include "number_text.h"

// What a click on the solve button shows, as one value, for a front end that presents it
// itself (the web page, the terminal, the solution report): the 16 X texts and X as the
// solve keeps it; or the error display's text for an exception of the platform's family
// (the full-stop rule applied) with the field whose conversion threw, if one did; or the
// message the core showed: "Линейная система не имеет решения" (message), or a failed
// allocation's (failed: the system was never judged). The core's messages are recorded,
// not shown, while the solve runs; should it ever show several, the outcome keeps the
// first.
struct solve_outcome {
    enum class kind { solved, error, message, failed };
    kind what = kind::solved;
    result_texts x;                          // solved
    result_values x_values{};                // solved: each unknown rounded to 14 decimals
    std::string text;                        // error, message, failed
    std::size_t failing_field = field_count; // error: the field, when a conversion threw
};

// solve_system, presented as a value; with a trace, what the same run read and decided
// (for the solution report).
solve_outcome solve_for_display(const field_texts& fields, const TFormatSettings& settings,
                                solve_trace* trace = nullptr);
