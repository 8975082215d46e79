/*
 * Runs solve_system with its messages recorded and folds every ending it handles into one
 * solve_outcome.
 */
#include "answer/solve_outcome.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "answer/recorded_messages.h"
#include "error_text.h"
#include "exceptions.h"
#include "solver.h"

solve_outcome solve_quietly(const field_texts& fields, const TFormatSettings& settings, solve_trace* trace) {
    solve_outcome outcome;
    recorded_messages messages;
    std::optional<solved_x> results;
    try {
        // failing_field starts as field_count and is written only when a conversion throws, so an
        // error raised later, in the elimination or the rounding, leaves it at field_count.
        results = solve_system(fields, settings, &outcome.failing_field, trace);
    } catch (const Exception& error) {
        outcome.what = solve_outcome::kind::error;
        outcome.text = error_display_text(error.Message());
        return outcome;
    }
    if (results) {
        outcome.x = std::move(results->texts);
        outcome.x_values = results->values;
    } else {
        if (!messages.shown.empty()) outcome.text = messages.shown.front();
        // The core says that a system has no solution only by its message.
        outcome.what = outcome.text == no_solution_message ? solve_outcome::kind::no_solution
                                                           : solve_outcome::kind::allocation_failed;
    }
    return outcome;
}
