#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "command_line.h"
#include "decimal_separator.h"
#include "error_text.h"
#include "exceptions.h"
#include "grid.h"
#include "usage_text.h"
#include "input_error.h"
#include "input_file.h"
#include "solution_report.h"
#include "solve_command.h"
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

    std::size_t failing_field = field_count;
    std::optional<result_texts> results;
    try {
        results = solve_command(fields, settings, &failing_field);
    } catch (const Exception& error) {
        const std::string place = failing_field < field_count ? field_short_name(failing_field) + ": " : "";
        // A script gets its one object even here; the line on standard error stays.
        if (options.json) write_all(stdout, solution_report_json(make_solution_report(fields, settings)) + "\n");
        return report(place + error_display_text(error.Message()));
    }
    const int status = results ? solved : no_solution;

    std::string output;
    if (options.json) {
        output = solution_report_json(make_solution_report(fields, settings)) + "\n";
    } else {
        // Without a solution the solver has already written why to standard error.
        if (results)
            for (const std::string& text : *results) {
                output += text;
                output += '\n';
            }
        if (options.report) {
            if (results) output += '\n';
            output += make_solution_report(fields, settings).text;
        }
    }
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
