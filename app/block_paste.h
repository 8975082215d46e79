#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A paste into the grid read as the augmented matrix [A | Y]: 16 rows of 17 columns, Y
// being the 17th, as the fields stand on screen. The window and the web page both paste
// through these, so that a block means the same everywhere.

inline constexpr std::size_t grid_rows = 16;
inline constexpr std::size_t grid_columns = 17;

// The field's name as its label shows it: "A [2][3]", "Y[16]" (column 16 is Y).
std::string grid_field_name(std::size_t row, std::size_t column);

// What a paste works with: the pasted text less one final line break, since a spreadsheet
// copies even a single cell with one.
std::string_view pasted_text(std::string_view clipboard);

// Whether a pasted text (less its final line break) fills a block rather than being the
// field's ordinary paste: it holds a tab, a ";" or a line break.
bool is_block(std::string_view pasted);

struct block_cell {
    std::size_t row;
    std::size_t column;
    std::string_view text;  // views into the block
};

// The cells a block fills from (row, column), right and down, line by line as the
// system-text reader splits them. Throws input_error with the message the user is shown
// when the block does not fit; then nothing is to be changed.
std::vector<block_cell> block_cells(std::string_view block, std::size_t row, std::size_t column);
