/*
 * Cuts the input into lines and each line into fields, stored as views in one flat array: A row by
 * row, then Y. A line's position alone decides its equation, so an empty line uses up a row and
 * leaves it absent. Both limits are checked before anything is stored past them.
 */
#include "system_text.h"

#include <string>

#include "input_error.h"

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::size_t fields_per_line = matrix_order + 1;

std::string line_place(std::size_t line_number) {
    return "строка " + std::to_string(line_number);
}

void fill_equation(std::size_t row, std::string_view line, field_texts& fields) {
    if (line.empty()) return;
    std::array<std::string_view, fields_per_line> texts;
    std::size_t count = 0;
    for (;;) {
        if (count == fields_per_line)
            throw input_error(line_place(row + 1) + ": больше 17 полей (16 элементов A и Y)");
        const std::size_t end = line.find_first_of("\t;");
        texts[count++] = line.substr(0, end);
        if (end == std::string_view::npos) break;
        line.remove_prefix(end + 1);
    }
    for (std::size_t column = 0; column + 1 < count; ++column) fields[row * matrix_order + column] = texts[column];
    fields[matrix_order * matrix_order + row] = texts[count - 1];
}

}  // namespace

field_texts fields_from_text(std::string_view text) {
    field_texts fields{};
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    std::size_t row = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without the npos case end + 1 would wrap to 0, and an unterminated last line would
        // repeat until the row limit throws.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (row == matrix_order) throw input_error(line_place(row + 1) + ": больше 16 уравнений");
        if (line.ends_with('\r')) line.remove_suffix(1);
        fill_equation(row++, line, fields);
    }
    return fields;
}
