#include "solve_output.h"

#include "grid.h"
#include "solution_report.h"

solve_output present_solve(const solve_outcome& outcome, const solve_trace& trace, const command_line& options,
                           const TFormatSettings& settings) {
    solve_output result;
    const auto report = [&] { return make_solution_report(outcome, trace, settings); };
    switch (outcome.what) {
    case solve_outcome::kind::solved:
        result.status = exit_solved;
        break;
    case solve_outcome::kind::error: {
        // A script gets its one object even here; the line on standard error stays.
        if (options.json) result.out = solution_report_json(report()) + "\n";
        const std::size_t at = outcome.failing_field;
        result.error_line = (at < field_count ? field_short_name(at) + ": " : "") + outcome.text;
        result.status = exit_failed;
        return result;
    }
    case solve_outcome::kind::message:
        result.error_line = outcome.text;
        result.status = exit_no_solution;
        break;
    case solve_outcome::kind::failed:
        // Out of memory is an error of this run, not a verdict on the system.
        result.error_line = outcome.text;
        result.status = exit_failed;
        return result;
    }

    if (options.json) {
        result.out = solution_report_json(report()) + "\n";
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
