#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The grid's shape, the one place that knows it: the order of A, the augmented matrix
// [A | Y] as the fields stand on screen (16 rows of 17 columns, Y the 17th), the solve's
// order of the fields (a0101 … a1616 row by row, then y01 … y16) and every name a field
// goes by. The window, the terminal, the page, the reader and the writer all ask here.

inline constexpr std::size_t matrix_order = 16;
inline constexpr std::size_t grid_columns = matrix_order + 1;
inline constexpr std::size_t y_column = matrix_order;
inline constexpr std::size_t a_field_count = matrix_order * matrix_order;
inline constexpr std::size_t field_count = a_field_count + matrix_order;

// A field of [A | Y] by its row and column, both counted from 0; column y_column is Y.
struct grid_place {
    std::size_t row;
    std::size_t column;
    friend bool operator==(const grid_place&, const grid_place&) = default;
};

constexpr std::size_t field_index(std::size_t row, std::size_t column) {
    return column < matrix_order ? row * matrix_order + column : a_field_count + row;
}

constexpr grid_place field_place(std::size_t index) {
    if (index < a_field_count) return {index / matrix_order, index % matrix_order};
    return {index - a_field_count, y_column};
}

// The object names that the window gives its fields and the page's inputs carry as ids:
// a0101 … a1616 and y01 … y16 by the solve's index, x01 … x16 by row.
std::string field_object_name(std::size_t index);
std::string result_object_name(std::size_t row);

// A field as its label shows it: "A [2][3]", "Y[16]", "X[1]". The blank after A is the
// window's own, kept since its labels have always read so.
std::string grid_field_name(std::size_t row, std::size_t column);
std::string result_field_name(std::size_t row);

// A field as the terminal names it in an error: "A[3][12]", "Y[2]". Without the label's
// blank, so that a script can take the place as one word.
std::string field_short_name(std::size_t index);

// The texts of the 272 fields by the solve's index, as the reader, the writer and the solve
// take them. A field with no text at all (only the command-line front end has such) is the
// number 0, whatever the decimal separator.
using field_text = std::optional<std::string_view>;
using field_texts = std::array<field_text, field_count>;

// Texts as a front end holds them (every field has one) in the form the solve reads.
field_texts as_field_texts(const std::array<std::string, field_count>& texts);
