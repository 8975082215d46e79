#include "command_line.h"

#include <string_view>

namespace {

constexpr std::string_view separator_option = "--decimal-separator";

// The length of the one well-formed UTF-8 character at the start of text, or 0.
std::size_t utf8_character_length(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

std::string checked_separator(std::string_view argument, std::string_view value) {
    if (value.empty() || utf8_character_length(value) != value.size())
        throw usage_error(std::string(argument) + ": десятичный разделитель должен быть одним символом");
    // These end a field or a line of the input, so no number could contain them.
    if (value == ";" || value == "\t" || value == "\n" || value == "\r")
        throw usage_error(std::string(argument) +
                          ": десятичным разделителем не может быть \";\", табуляция или конец строки");
    return std::string(value);
}

}  // namespace

command_line parse_command_line(int argc, const char* const* argv) {
    command_line result;
    bool file_given = false;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool option = !options_ended && argument.size() > 1 && argument.starts_with('-');
        if (option) {
            if (argument == "--") {
                options_ended = true;
            } else if (argument == "--help") {
                result.what = command_line::action::help;
                return result;
            } else if (argument == "--version") {
                result.what = command_line::action::version;
                return result;
            } else if (argument.starts_with(separator_option) && argument.size() > separator_option.size() &&
                       argument[separator_option.size()] == '=') {
                result.decimal_separator =
                    checked_separator(argument, argument.substr(separator_option.size() + 1));
            } else if (argument == separator_option) {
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
    return result;
}
