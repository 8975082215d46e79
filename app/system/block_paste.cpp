/*
 * Turns clipboard text into a paste action: ordinary text, a block of cells placed from a given
 * field, or a refusal with its message. The text is checked against the system's bounds, loses one
 * final line end, and is split into cells only if it holds a block mark. Input errors thrown on
 * the way become the refusal; other exceptions pass through.
 */
#include "system/block_paste.h"

#include <algorithm>

#include "system/input_error.h"
#include "system/system_format.h"
#include "system/system_order.h"
#include "system/system_text.h"

std::string_view pasted_text(std::string_view clipboard) {
    if (!clipboard.ends_with(line_end)) return clipboard;
    // Only one line end goes, and a carriage return only when it stood right before it.
    clipboard.remove_suffix(1);
    if (clipboard.ends_with(carriage_return)) clipboard.remove_suffix(1);
    return clipboard;
}

bool is_block(std::string_view pasted) {
    return pasted.find_first_of(block_marks) != std::string_view::npos;
}

std::vector<block_cell> block_cells(std::string_view block, std::size_t row, std::size_t column) {
    // Measured whole before anything is filled: a block that does not fit changes nothing.
    std::size_t height = 0;
    std::size_t width = 0;
    bounded_lines lines(block);
    while (const auto line = lines.next()) {
        ++height;
        std::size_t count = 0;
        line_fields pieces(*line);
        while (pieces.next()) ++count;
        width = std::max(width, count);
    }
    // Unsigned subtraction: the starting field must lie within the grid, or the room would wrap to
    // a huge number and the check below would pass.
    const std::size_t room_down = matrix_order - row;
    const std::size_t room_right = grid_columns - column;
    if (height > room_down || width > room_right)
        throw input_error("Блок " + std::to_string(height) + " x " + std::to_string(width) + " не помещается: от поля " +
                          grid_field_name(row, column) + " есть место для " + std::to_string(room_down) + " x " +
                          std::to_string(room_right));
    std::vector<block_cell> cells;
    text_lines again(block);  // within the bounds: measured above
    for (std::size_t r = row; const auto line = again.next(); ++r) {
        line_fields pieces(*line);
        // Lines may differ in length; a short one yields fewer cells, and none are added to fill
        // it up to the block's width.
        for (std::size_t c = column; const auto piece = pieces.next(); ++c) cells.push_back({r, c, *piece});
    }
    return cells;
}

paste_action read_paste(std::string_view clipboard, std::size_t row, std::size_t column) {
    try {
        check_system_bounds(clipboard);
        const std::string_view pasted = pasted_text(clipboard);
        if (!is_block(pasted)) return {paste_action::kind::ordinary, pasted, {}, {}};
        return {paste_action::kind::block, {}, block_cells(pasted, row, column), {}};
    } catch (const input_error& error) {
        return {paste_action::kind::refused, {}, {}, error.what()};
    }
}

std::size_t block_reach(const std::vector<block_cell>& cells) {
    // With no cells the result is the smallest order.
    std::size_t reach = smallest_order;
    for (const block_cell& cell : cells) reach = std::max(reach, order_holding({cell.row, cell.column}));
    return reach;
}
