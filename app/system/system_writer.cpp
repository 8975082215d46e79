#include "system/system_writer.h"

#include <string_view>

#include "grid.h"
#include "system/input_error.h"
#include "system/system_format.h"

namespace {

// The character that ends a field or a line of a system text, as a message names it:
// a tab and a line break would be invisible between quotes.
std::string character_name(char c) {
    switch (c) {
    case '\t':
        return "табуляция";
    case line_end:
    case carriage_return:
        return "конец строки";
    default:
        return std::string("'") + c + "'";
    }
}

std::string system_lines(const system_field_texts& texts, char separator, std::string_view verb) {
    refuse_unwritable_fields(texts, verb);
    std::string text;
    // The reader takes a byte-order mark at the start for no part of the text: a first
    // field that starts with one keeps it behind one of the writer's own.
    if (texts[0].starts_with(byte_order_mark)) text += byte_order_mark;
    for (std::size_t row = 0; row < matrix_order; ++row) {
        const std::size_t start = text.size();
        for (std::size_t column = 0; column < grid_columns; ++column) {
            if (column > 0) text.push_back(separator);
            text += texts[field_index(row, column)];
        }
        refuse_long_line(row, text.size() - start, verb);
        text.push_back(line_end);
    }
    return text;
}

}  // namespace

void refuse_unwritable_fields(const system_field_texts& texts, std::string_view verb) {
    // Row by row, Y last in its row: the order in which the lines name the fields.
    for (std::size_t row = 0; row < matrix_order; ++row) {
        for (std::size_t column = 0; column < grid_columns; ++column) {
            const std::string& field = texts[field_index(row, column)];
            const std::size_t bad = field.find_first_of(unwritable_characters);
            if (bad != std::string::npos)
                throw input_error("Поле " + grid_field_name(row, column) + " содержит знак, который нельзя " +
                                  std::string(verb) + ": " + character_name(field[bad]));
        }
    }
}

void refuse_long_line(std::size_t row, std::size_t bytes, std::string_view verb) {
    if (bytes > max_line_bytes)
        throw input_error("Строка " + std::to_string(row + 1) + " системы длиннее " + std::to_string(max_line_bytes) +
                          " байт: её нельзя " + std::string(verb));
}

std::string system_file_text(const system_field_texts& texts) {
    return system_lines(texts, file_field_separator, "записать в файл");
}

std::string system_clipboard_text(const system_field_texts& texts) {
    return system_lines(texts, clipboard_field_separator, "скопировать в составе системы");
}
