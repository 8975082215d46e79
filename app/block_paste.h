#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "grid.h"

// A paste into the grid read as the augmented matrix [A | Y] (grid.h). The window and the
// web page both paste through these, so that a block means the same everywhere.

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

// The smallest order whose system holds every cell a block filled: the size a front end
// with a size choice enlarges to after the paste, so that the block shows whole.
std::size_t block_reach(const std::vector<block_cell>& cells);
