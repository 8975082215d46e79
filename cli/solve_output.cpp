#include "solve_output.h"

#include "answer/answer_words.h"
#include "answer/exact_x.h"
#include "answer/solution_report.h"
#include "steps/square_steps.h"
#include "steps/writers.h"
#include "grid.h"

namespace {

// The first `count` lines of X, one value a line.
std::string x_lines(const auto& values, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && i < values.size(); ++i) {
        out += values[i];
        out += '\n';
    }
    return out;
}

// --exact: the exact X instead of the 64-bit one, and the exact answer's verdict as the
// status; a field that is no number is the plain run's error.
solve_output present_exact(const solve_outcome& outcome, const solution_report& report, const command_line& options,
                           std::size_t x_count) {
    solve_output result;
    if (outcome.what == solve_outcome::kind::error && outcome.failing_field < field_count) {
        result.error_line = failing_field_prefix(outcome.failing_field) + outcome.text;
        result.status = exit_failed;
        return result;
    }
    const exact_x_text x = exact_x_of(report);
    switch (x.what) {
    case exact_x_text::kind::solved:
        result.out = x_lines(x.values, x_count);
        result.status = exit_solved;
        break;
    case exact_x_text::kind::no_solution:
        result.error_line = x.text;
        result.status = exit_no_solution;
        break;
    case exact_x_text::kind::not_computed:
    case exact_x_text::kind::field_error:
        result.error_line = x.text;
        result.status = exit_failed;
        return result;
    }
    if (options.report) {
        if (result.status == exit_solved) result.out += '\n';
        result.out += report.text;
    }
    return result;
}

// X's lines are the first x_count: all 16, or with the steps those of the unknowns the
// steps work with, so that a 3 x 3 does not bury its cards under 13 zeros. `steps`: the
// steps' JSON object, a member of the report's one object after its own.
solve_output present_without_steps(const solve_outcome& outcome, const solve_trace& trace, const command_line& options,
                                   const TFormatSettings& settings, std::size_t x_count = matrix_order,
                                   const std::string* steps = nullptr) {
    if (options.exact) return present_exact(outcome, make_solution_report(outcome, trace, settings), options, x_count);
    solve_output result;
    const auto report = [&] { return make_solution_report(outcome, trace, settings); };
    const auto json = [&] {
        json_object object = solution_report_object(report());
        if (steps) object.member("steps", *steps);
        return object.text() + "\n";
    };
    switch (outcome.what) {
    case solve_outcome::kind::solved:
        result.status = exit_solved;
        break;
    case solve_outcome::kind::error: {
        // A script gets its one object even here; the line on standard error stays.
        if (options.json) result.out = json();
        result.error_line = failing_field_prefix(outcome.failing_field) + outcome.text;
        result.status = exit_failed;
        return result;
    }
    case solve_outcome::kind::no_solution:
        result.error_line = outcome.text;
        result.status = exit_no_solution;
        break;
    case solve_outcome::kind::allocation_failed:
        // Out of memory is an error of this run, not a verdict on the system.
        result.error_line = outcome.text;
        result.status = exit_failed;
        return result;
    }

    if (options.json) {
        result.out = json();
        return result;
    }
    if (result.status == exit_solved) result.out = x_lines(outcome.x, x_count);
    // Without a solution the report stands alone.
    if (options.report) {
        if (result.status == exit_solved) result.out += '\n';
        result.out += report().text;
    }
    return result;
}

}  // namespace

solve_output present_solve(const solve_outcome& outcome, const solve_trace& trace, const command_line& options,
                           const TFormatSettings& settings, const std::vector<std::string>& names) {
    if (!options.steps) return present_without_steps(outcome, trace, options, settings);
    steps_choices choices;
    if (options.determinant_by) choices.determinant = *options.determinant_by;
    if (options.inverse_by) choices.inverse = *options.inverse_by;
    // A way that cannot take this system's order is the command line's error, as a wrong
    // option is; the window and the page say it on the steps' card.
    if (trace.read)
        if (const auto refusal = steps_way_refusal(steps_method_row(*options.steps), choices, system_in_use(trace.decimals))) {
            solve_output refused;
            refused.error_line = (refusal->inverse ? "--inverse-by=" + std::string(way_row(inverse_ways, choices.inverse).name)
                                                   : "--determinant-by=" + std::string(way_row(determinant_ways, choices.determinant).name)) +
                                 ": " + refusal->clause;
            refused.status = exit_failed;
            return refused;
        }
    solution_steps steps = make_solution_steps(outcome, trace, *options.steps, settings, choices);
    steps.unknown_names = names;
    if (options.json) {
        const std::string member = steps_json(steps);
        return present_without_steps(outcome, trace, options, settings, steps.unknowns, &member);
    }
    solve_output result = present_without_steps(outcome, trace, options, settings, steps.unknowns);
    if (options.latex) {
        result.out = steps_latex_document(steps, steps_numbers::fractions, settings);
        return result;
    }
    if (!result.out.empty()) result.out += '\n';
    result.out += steps_text(steps, steps_numbers::fractions, settings);
    return result;
}
