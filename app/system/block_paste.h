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
// when the block does not fit, or with the reader's when a line is beyond its bounds (the
// split stops at a 17th line or a line past max_line_bytes); then nothing is to be changed.
std::vector<block_cell> block_cells(std::string_view block, std::size_t row, std::size_t column);

// What a paste of `clipboard` into the A or Y field at (row, column) does, as every front
// end pastes: the field's ordinary paste of `text`, a block's `cells`, or a refusal with the
// `message` the user is shown, nothing being changed. The clipboard is held to the reader's
// bounds as a file is (system_text.h: a 17th line, a line past max_line_bytes), the
// ordinary paste included. The texts view into clipboard.
struct paste_action {
    enum class kind { ordinary, block, refused };
    kind what;
    std::string_view text;
    std::vector<block_cell> cells;
    std::string message;
};
paste_action read_paste(std::string_view clipboard, std::size_t row, std::size_t column);

// The smallest order whose system holds every cell a block filled: the size a front end
// with a size choice enlarges to after the paste, so that the block shows whole.
std::size_t block_reach(const std::vector<block_cell>& cells);
