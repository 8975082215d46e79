#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "decimal_separator.h"
#include "grid.h"
#include "picture/picture_svg.h"
#include "picture/system_picture.h"
#include "practice_output.h"
#include "solve_output.h"
#include "system/equations_text.h"
#include "steps/answer_check.h"
#include "system/input_file.h"
#include "system/system_text.h"
#include "usage_text.h"
#include "window/maker.h"

namespace {

constexpr std::size_t answer_file_limit = answer_text_limit;

// The flush brings out a write error still hidden in the stream's buffer, such as a full disk,
// while the exit status can still tell of it.
bool write_all(std::FILE* stream, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

// Returns exit_failed so that a caller can report and leave in one statement; solve ignores it
// where output.status decides.
int print_error(std::string_view text) {
    std::string line(text);
    line += '\n';
    write_all(stderr, line);
    return exit_failed;
}

// The picture alone, as SVG; where there is none, its reason and no SVG. The status is the
// answer's, as with the X lines.
int plot(const field_texts& fields, const TFormatSettings& settings) {
    const system_picture picture = picture_of_system(fields, settings);
    if (!picture.drawn()) return print_error(picture.sentence);
    if (!write_all(stdout, picture_svg(picture))) return print_error("не удаётся записать рисунок в стандартный вывод");
    return picture.kind == answer_kind::none ? exit_no_solution : exit_solved;
}

// --check @FILE: the answer's text, bounded as an answer is (a file of more is no answer).
std::string read_answer_file(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error(unreadable_text(quoted_file_name(path), std::strerror(errno)));
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= answer_file_limit) text.append(buffer, got);
    const bool failed = std::ferror(file);
    std::fclose(file);
    if (failed) throw std::runtime_error(unreadable_text(quoted_file_name(path), "ошибка чтения"));
    if (text.size() > answer_file_limit)
        throw std::runtime_error(quoted_file_name(path) + ": ответ длиннее " + std::to_string(answer_file_limit) + " байт");
    return text;
}

int solve(const command_line& options) {
    const std::string input = read_input(options.file);
    TFormatSettings settings;
    settings.DecimalSeparator = options.decimal_separator ? *options.decimal_separator : system_decimal_separator();
    settings.Fractions = options.fractions;

    std::optional<equations_system> equations;
    if (options.equations) {
        equations = read_equations(input, settings);
        // Coefficients typed as fractions come into the fields as fractions.
        settings.Fractions = settings.Fractions || equations->fractions;
    }
    const field_texts fields = equations ? as_field_texts(equations->texts) : fields_from_text(input);

    if (options.plot) return plot(fields, settings);

    solve_trace trace;
    const solve_outcome outcome = solve_quietly(fields, settings, &trace);
    if (options.apply || options.hint || options.check) {
        // A verdict on the learner's work is standard output's; a refusal is standard error's alone.
        command_line practice = options;
        if (practice.check && practice.check->starts_with('@')) practice.check = read_answer_file(practice.check->substr(1));
        const solve_output output = present_practice(outcome, trace, practice, settings);
        if (!output.out.empty() && !write_all(stdout, output.out))
            return print_error("не удаётся записать ответ в стандартный вывод");
        if (!output.error_line.empty()) print_error(output.error_line);
        return output.status;
    }
    const solve_output output =
        present_solve(outcome, trace, options, settings, equations ? equations->names.all() : std::vector<std::string>{});
    // The verdict that there is no solution comes before the report on it; an error's line
    // after the object a script reads.
    const bool verdict_first = output.status == exit_no_solution;
    if (verdict_first) print_error(output.error_line);
    if (!output.out.empty() && !write_all(stdout, output.out))
        return print_error("не удаётся записать решение в стандартный вывод");
    if (!verdict_first && !output.error_line.empty()) print_error(output.error_line);
    return output.status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const command_line options = parse_command_line(argc, argv);
        switch (options.what) {
        case command_line::action::help:
            return write_all(stdout, usage_text()) ? exit_solved : exit_failed;
        case command_line::action::version:
            return write_all(stdout, "quorvatex-solve " QUORVATEX_VERSION "\n") ? exit_solved : exit_failed;
        case command_line::action::solve:
            break;
        }
        return solve(options);
    } catch (const std::exception& error) {
        // The parameters' usage_error, the reader's input_error, and anything else the
        // run meets: each says itself what went wrong, in one line.
        return print_error(error.what());
    }
}
