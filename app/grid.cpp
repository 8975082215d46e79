/*
 * Builds the names of fields and results from places counted from 0, printing the numbers from 1.
 */
#include "grid.h"

namespace {

// Correct only for n below 100, which holds for rows and columns up to 16.
std::string two_digits(std::size_t n) {
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::string counted(std::size_t n) {
    return "[" + std::to_string(n + 1) + "]";
}

}  // namespace

std::string field_object_name(std::size_t index) {
    const grid_place at = field_place(index);
    // Index 17 gives "a0202", index 258 gives "y03".
    if (at.column == y_column) return "y" + two_digits(at.row + 1);
    return "a" + two_digits(at.row + 1) + two_digits(at.column + 1);
}

std::string result_object_name(std::size_t row) {
    return "x" + two_digits(row + 1);
}

std::string grid_field_name(std::size_t row, std::size_t column) {
    if (column == y_column) return "Y" + counted(row);
    return "A " + counted(row) + counted(column);
}

std::string result_field_name(std::size_t row) {
    return "X" + counted(row);
}

std::string field_short_name(std::size_t index) {
    const grid_place at = field_place(index);
    if (at.column == y_column) return "Y" + counted(at.row);
    return "A" + counted(at.row) + counted(at.column);
}

// The result views into texts, which must outlive it. An empty string still becomes a present
// text, not a missing one.
field_texts as_field_texts(const std::array<std::string, field_count>& texts) {
    field_texts fields;
    for (std::size_t i = 0; i < field_count; ++i) fields[i] = texts[i];
    return fields;
}
