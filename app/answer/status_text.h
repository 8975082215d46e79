#pragma once

#include <string>
#include <string_view>

#include "answer/solution_analysis.h"
#include "system/named_unknowns.h"

// The one sentence that a front end's status line shows after a solve: the kind of answer
// the analysis found (and where the exact answer says otherwise, that it does), or the field
// that failed and the error's message. `report_key` is the
// key of the solution report's command as the front end shows it ("Ctrl+I"; empty where it
// has none): the sentence of infinitely many solutions sends the reader there.
std::string status_text(const solution_analysis& analysis, std::string_view report_key);

// The same sentence for a system typed as equations with letters: it names the unknowns by
// their letters, each with its X field beside it once ("x (X[1])"), and a unique answer
// gives their values (the exact ones where the exact answer agrees, else as X shows them).
// Without names, the sentence above. `settings`: those the run read the fields with.
std::string status_text(const solution_analysis& analysis, std::string_view report_key, const named_unknowns& names,
                        const TFormatSettings& settings);

// What the status line says once a field has changed after a solve: X was not solved from
// what the fields hold now.
inline constexpr std::string_view stale_status_text =
    "Поля изменены после решения: в полях X — решение системы, какой она была.";

// After no solution or an error X keeps the texts it had, from no system now in the fields:
// a front end draws them dimmed until the next solve gives X, and says so, after the
// verdict, and alone once a field changes.
inline constexpr std::string_view dimmed_x_text = "Бледные числа в полях X — не решение этой системы.";
