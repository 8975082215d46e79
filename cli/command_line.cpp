/*
 * Turns the argument vector into one options record in two passes. The first walks the arguments
 * from left to right, matches each against the known options and looks up method and way names in
 * the tables of the steps code. The second checks combinations once everything has been read, so
 * the order in which options are typed doesn't affect which pairs are refused. Either pass stops
 * at the first mistake by throwing, so a caller gets a complete, consistent record or none. No
 * input is opened here; the file name and the texts of the learner's options are passed on unread.
 */
#include "command_line.h"

#include <optional>
#include <string_view>
#include <utility>

#include "system/system_format.h"

namespace {

constexpr std::string_view separator_option = "--decimal-separator";
constexpr std::string_view steps_option = "--steps";
constexpr std::string_view plot_option = "--plot";
constexpr std::string_view determinant_option = "--determinant-by";
constexpr std::string_view inverse_option = "--inverse-by";

// OPTION=VALUE's value, or nothing when the argument is another option.
std::optional<std::string_view> value_of(std::string_view argument, std::string_view option) {
    // The size test comes first because it keeps the index in range: "--determinant-by" has 16
    // characters, so an argument needs at least 17 before position 16 can be compared with '='.
    if (argument.size() <= option.size() || !argument.starts_with(option) || argument[option.size()] != '=') return std::nullopt;
    // An empty value, as in "--inverse-by=", is returned as an empty view, not as nothing, so the
    // caller still treats the option as given. The view points into argv and copies no text.
    return argument.substr(option.size() + 1);
}

constexpr std::string_view apply_option = "--apply";
constexpr std::string_view hint_option = "--hint";
constexpr std::string_view check_option = "--check";

// "--name=value", or "--name value" taking the next argument.
bool valued(std::string_view name, std::string_view argument, int& i, int argc, const char* const* argv, std::string& value) {
    // With "--apply=R1 <-> R3" the name has 7 characters, position 7 holds '=' and the value
    // starts at 8. A longer name that merely begins the same way fails the '=' test and also the
    // equality below.
    if (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=') {
        value = std::string(argument.substr(name.size() + 1));
        return true;
    }
    if (argument != name) return false;
    if (i + 1 >= argc) throw usage_error(std::string(name) + ": нужно значение после параметра");
    // Moving the caller's index on keeps the loop from reading the value again as an option or a
    // file. The value is taken whatever it looks like, so "--check -1" passes "-1".
    value = argv[++i];
    return true;
}

std::string checked_separator(std::string_view argument, std::string_view value) {
    if (!is_one_character(value))
        throw usage_error(std::string(argument) + ": десятичный разделитель должен быть одним символом");
    // These end a field or a line of the input, so no number could contain them.
    if (value.size() == 1 && unwritable_characters.find(value[0]) != std::string_view::npos)
        throw usage_error(std::string(argument) +
                          ": десятичным разделителем не может быть \";\", табуляция или конец строки");
    // The copy lets the result outlive the view it came from.
    return std::string(value);
}

}  // namespace

command_line parse_command_line(int argc, const char* const* argv) {
    command_line result;
    // Kept apart from result.file because an empty file name is also a valid argument, and a
    // second file must be refused after it too.
    bool file_given = false;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" fails the size test and so goes on as the file argument. After "--" a name
        // such as "-a.txt" does too.
        const bool option = !options_ended && argument.size() > 1 && argument.starts_with('-');
        if (option) {
            if (argument == "--") {
                options_ended = true;
            } else if (argument == "--help") {
                // Returning at once leaves later arguments unread and skips the combination
                // checks; a mistake before this argument has already been thrown.
                result.what = command_line::action::help;
                return result;
            } else if (argument == "--version") {
                result.what = command_line::action::version;
                return result;
            } else if (argument == "--report") {
                result.report = true;
            } else if (argument == "--json") {
                result.json = true;
            } else if (argument == "--exact") {
                result.exact = true;
            } else if (argument == "--fractions") {
                result.fractions = true;
            } else if (argument == "--equations") {
                result.equations = true;
            } else if (argument == steps_option) {
                // The first row of the method table is the default, so reordering that table
                // changes what a bare --steps does. A repeated option overwrites the earlier
                // choice.
                result.steps = steps_methods().front().id;
            } else if (argument.starts_with(steps_option) && argument.size() > steps_option.size() &&
                       argument[steps_option.size()] == '=') {
                const steps_method_entry* method = steps_method_named(argument.substr(steps_option.size() + 1));
                if (!method) throw usage_error(std::string(argument) + ": метод — " + steps_method_names());
                // Only the row's id is kept, so the record holds no pointer into the table.
                result.steps = method->id;
            } else if (argument == plot_option || argument == "--plot=svg") {
                // "--plot=svg" has to be matched before the general "--plot=" prefix below, which
                // refuses every value that reaches it.
                result.plot = true;
            } else if (argument.starts_with("--plot=")) {
                throw usage_error(std::string(argument) + ": рисунок пишется только в формате svg");
            } else if (const auto way = value_of(argument, determinant_option)) {
                const auto* row = way_named(determinant_ways, *way);
                if (!row) throw usage_error(std::string(argument) + ": способ — " + way_names(determinant_ways));
                result.determinant_by = row->id;
            } else if (const auto way = value_of(argument, inverse_option)) {
                const auto* row = way_named(inverse_ways, *way);
                if (!row) throw usage_error(std::string(argument) + ": способ — " + way_names(inverse_ways));
                result.inverse_by = row->id;
            } else if (std::string value; valued(apply_option, argument, i, argc, argv, value)) {
                result.apply = std::move(value);
            } else if (std::string text; valued(check_option, argument, i, argc, argv, text)) {
                result.check = std::move(text);
            } else if (argument == hint_option) {
                result.hint = steps_methods().front().id;
            } else if (argument.starts_with(hint_option) && argument.size() > hint_option.size() &&
                       argument[hint_option.size()] == '=') {
                const steps_method_entry* method = steps_method_named(argument.substr(hint_option.size() + 1));
                // The null test must stay first, since an unknown name gives no row to read an id
                // from.
                if (!method || (method->id != steps_method::gauss_jordan && method->id != steps_method::gauss))
                    throw usage_error(std::string(argument) + ": подсказку даёт метод " +
                                      std::string(steps_method_row(steps_method::gauss_jordan).name) + " или " +
                                      std::string(steps_method_row(steps_method::gauss).name));
                result.hint = method->id;
            } else if (argument == "--latex") {
                result.latex = true;
            } else if (argument.starts_with(separator_option) && argument.size() > separator_option.size() &&
                       argument[separator_option.size()] == '=') {
                result.decimal_separator =
                    checked_separator(argument, argument.substr(separator_option.size() + 1));
            } else if (argument == separator_option) {
                // The separator is accepted only after '='; unlike --apply and --check, the next
                // argument is not taken as its value.
                throw usage_error(std::string(argument) + ": нужно значение, например --decimal-separator=,");
            } else {
                throw usage_error(std::string(argument) +
                                  ": неизвестный параметр (справка: quorvatex-solve --help)");
            }
            continue;
        }
        if (file_given)
            throw usage_error(std::string(argument) + ": лишний аргумент, читается только один файл");
        result.file = argument;
        file_given = true;
    }
    // An unset separator compares unequal to "/", so only one typed on the command line is caught
    // here.
    if (result.fractions && result.decimal_separator == "/")
        throw usage_error("--fractions и --decimal-separator=/: \"/\" не может быть и разделителем, и чертой дроби");
    if (result.report && result.json)
        throw usage_error("--report и --json: выберите одно — текст для человека или JSON для программы");
    if (result.exact && result.json)
        throw usage_error("--exact и --json: точный ответ уже есть в JSON, в его поле exact");
    // Without --steps the ways are none, so the two checks below also refuse --determinant-by and
    // --inverse-by given alone. The first accepts a method with any ways; the second needs the one
    // value that includes the inverse.
    const steps_ways ways = result.steps ? steps_method_row(*result.steps).ways : steps_ways::none;
    if (result.determinant_by && ways == steps_ways::none)
        throw usage_error(std::string(determinant_option) + ": определители пишут только методы " + steps_method_names(steps_ways::determinant) +
                          " (--steps=МЕТОД)");
    if (result.inverse_by && ways != steps_ways::determinant_and_inverse)
        throw usage_error(std::string(inverse_option) + ": обратную матрицу пишет только метод " + steps_method_names(steps_ways::determinant_and_inverse) +
                          " (--steps=МЕТОД)");
    // An option given with empty text still counts, because the optionals are tested for being set
    // and not for their content.
    const bool practice = result.apply || result.hint || result.check;
    if (practice && (result.steps || result.report || result.exact))
        throw usage_error("--apply, --hint и --check печатают свои шаги и проверку: без --steps, --report и --exact");
    if (result.check && (result.apply || result.hint))
        throw usage_error("--check проверяет ответ по системе: без --apply и --hint");
    // --hint alone doesn't satisfy this: a LaTeX document needs --steps or --apply.
    if (result.latex && !result.steps && !result.apply)
        throw usage_error("--latex: LaTeX пишется только для шагов, вместе с --steps или --apply");
    if (result.latex && (result.json || result.report || result.exact))
        throw usage_error("--latex печатает только документ LaTeX: без --report, --json и --exact");
    if (result.plot && (result.json || result.report || result.exact || result.steps))
        throw usage_error("--plot печатает только рисунок SVG: без --report, --json, --exact и --steps");
    return result;
}
