/*
 * Picks the builder for a method and runs it on one solve's outcome and trace. Two checks come
 * first, fields not all read and a method that refuses the system, and each ends in a not-computed
 * result with its reason.
 */
#include "steps/solution_steps.h"

#include <utility>

#include "answer/answer_words.h"

solution_steps not_computed(solution_steps s, std::string reason) {
    s.what = solution_steps::status::not_computed;
    s.reason = std::move(reason);
    s.steps.clear();
    s.start = {};
    s.back_substitution.clear();
    s.solution.clear();
    return s;
}

solution_steps make_solution_steps(const solve_outcome& outcome, const solve_trace& trace, steps_method method,
                                   const TFormatSettings& settings, const steps_choices& choices) {
    const steps_method_entry& row = steps_method_row(method);
    solution_steps s;
    s.method = method;
    // The fields were not all read: the field and the error display's text.
    if (!trace.read) return not_computed(std::move(s), "Шаги не записаны: " + failing_field_prefix(outcome.failing_field) + outcome.text);
    // A refusal is itself the reason text; without one the builder runs.
    if (const auto refusal = steps_refusal(row, system_in_use(trace.decimals))) return not_computed(std::move(s), *refusal);
    return steps_builder_of(method)({outcome, trace, settings, choices});
}
