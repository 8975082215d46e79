#include "solve_output.h"

#include "answer/exact_x.h"
#include "answer/solution_report.h"
#include "grid.h"

namespace {

// --exact: the exact X instead of the 64-bit one, and the exact answer's verdict as the
// status; a field that is no number is the plain run's error.
solve_output present_exact(const solve_outcome& outcome, const solution_report& report, const command_line& options) {
    solve_output result;
    if (outcome.what == solve_outcome::kind::error && outcome.failing_field < field_count) {
        result.error_line = field_short_name(outcome.failing_field) + ": " + outcome.text;
        result.status = exit_failed;
        return result;
    }
    const exact_x_text x = exact_x_of(report);
    switch (x.what) {
    case exact_x_text::kind::solved:
        result.out = x.lines();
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

}  // namespace

solve_output present_solve(const solve_outcome& outcome, const solve_trace& trace, const command_line& options,
                           const TFormatSettings& settings) {
    if (options.exact) return present_exact(outcome, make_solution_report(outcome, trace, settings), options);
    solve_output result;
    const auto report = [&] { return make_solution_report(outcome, trace, settings); };
    const auto json = [&] { return solution_report_json(report()) + "\n"; };
    switch (outcome.what) {
    case solve_outcome::kind::solved:
        result.status = exit_solved;
        break;
    case solve_outcome::kind::error: {
        // A script gets its one object even here; the line on standard error stays.
        if (options.json) result.out = json();
        const std::size_t at = outcome.failing_field;
        result.error_line = (at < field_count ? field_short_name(at) + ": " : "") + outcome.text;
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
    if (result.status == exit_solved)
        for (const std::string& text : outcome.x) {
            result.out += text;
            result.out += '\n';
        }
    // Without a solution the report stands alone.
    if (options.report) {
        if (result.status == exit_solved) result.out += '\n';
        result.out += report().text;
    }
    return result;
}
