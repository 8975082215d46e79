#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "command_line.h"
#include "decimal_separator.h"
#include "grid.h"
#include "usage_text.h"
#include "input_error.h"
#include "input_file.h"
#include "maker.h"
#include "solution_report.h"
#include "solve_outcome.h"
#include "system_text.h"

namespace {

constexpr int solved = 0;
constexpr int no_solution = 1;
constexpr int failed = 2;

bool write_all(std::FILE* stream, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

int report(std::string_view text) {
    std::string line(text);
    line += '\n';
    write_all(stderr, line);
    return failed;
}

int solve(const command_line& options) {
    const std::string input = read_input(options.file);
    const field_texts fields = fields_from_text(input);

    TFormatSettings settings;
    settings.DecimalSeparator = options.decimal_separator ? *options.decimal_separator : system_decimal_separator();

    const solve_outcome outcome = solve_for_display(fields, settings);
    int status = solved;
    switch (outcome.what) {
    case solve_outcome::kind::solved:
        break;
    case solve_outcome::kind::error: {
        // A script gets its one object even here; the line on standard error stays.
        if (options.json) write_all(stdout, solution_report_json(make_solution_report(fields, settings)) + "\n");
        const std::size_t at = outcome.failing_field;
        return report((at < field_count ? field_short_name(at) + ": " : "") + outcome.text);
    }
    case solve_outcome::kind::message:
        report(outcome.text);
        status = no_solution;
        break;
    case solve_outcome::kind::failed:
        // Out of memory is an error of this run, not a verdict on the system.
        return report(outcome.text);
    }

    std::string output;
    if (options.json) {
        output = solution_report_json(make_solution_report(fields, settings)) + "\n";
    } else {
        if (status == solved)
            for (const std::string& text : outcome.x) {
                output += text;
                output += '\n';
            }
        // Without a solution the report stands alone.
        if (options.report) {
            if (status == solved) output += '\n';
            output += make_solution_report(fields, settings).text;
        }
    }
    if (output.empty()) return status;
    if (!write_all(stdout, output)) return report("не удаётся записать решение в стандартный вывод");
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const command_line options = parse_command_line(argc, argv);
        switch (options.what) {
        case command_line::action::help:
            return write_all(stdout, usage_text) ? solved : failed;
        case command_line::action::version:
            return write_all(stdout, "quorvatex-solve " QUORVATEX_VERSION "\n") ? solved : failed;
        case command_line::action::solve:
            break;
        }
        return solve(options);
    } catch (const usage_error& error) {
        return report(error.what());
    } catch (const input_error& error) {
        return report(error.what());
    } catch (const std::exception& error) {
        return report(error.what());
    }
}
