// A paste into the grid on any bytes (whatever a clipboard or a dropped text may hold): the
// place from the first two bytes, the clipboard from the rest. read_paste must refuse a
// clipboard beyond the reader's bounds with the reader's message for the first line beyond
// them, as an independent split finds it; give the field's ordinary paste of the text less
// one final line break when that holds no tab, ";" or LF; and otherwise the block's cells,
// right and down from the place, each the independent split's piece (at tabs and ";", or
// between blanks on a line with neither), or the refusal of a block that does not fit,
// with its size.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_reader.h"
#include "independent_text.h"
#include "property.h"
#include "system/block_paste.h"
#include "system/system_format.h"

namespace {

std::string expected_refusal(std::size_t line) {
    return "строка " + std::to_string(line) + (line > matrix_order ? ": больше 16 уравнений" : ": длиннее 65536 байт");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    byte_reader bytes(data, size);
    const std::size_t row = bytes.byte() % matrix_order;
    const std::size_t column = bytes.byte() % grid_columns;
    const std::string_view clipboard = bytes.rest();
    const std::string what = "at " + std::to_string(row) + "," + std::to_string(column) + ": '" + printable(clipboard) + "'";
    const paste_action action = read_paste(clipboard, row, column);

    // The reader's bounds, on the clipboard as it is, as on a file.
    const std::vector<std::string_view> lines = independent_lines(clipboard);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i < matrix_order && lines[i].size() <= max_line_bytes) continue;
        FUZZ_CHECK(action.what == paste_action::kind::refused && action.message == expected_refusal(i + 1),
                   what + ": not refused as the reader refuses line " + std::to_string(i + 1) + ": " + action.message);
        return 0;
    }

    std::string_view pasted = clipboard;
    if (pasted.ends_with('\n')) {
        pasted.remove_suffix(1);
        if (pasted.ends_with('\r')) pasted.remove_suffix(1);
    }
    if (pasted.find_first_of("\t;\n") == std::string_view::npos) {
        FUZZ_CHECK(action.what == paste_action::kind::ordinary && action.text == pasted,
                   what + ": not the field's ordinary paste");
        return 0;
    }

    const std::vector<std::string_view> block = independent_lines(pasted);
    std::size_t width = 0;
    for (const std::string_view line : block) width = std::max(width, independent_fields(line).size());
    if (block.size() > matrix_order - row || width > grid_columns - column) {
        const std::string size_text = "Блок " + std::to_string(block.size()) + " x " + std::to_string(width) + " не помещается";
        FUZZ_CHECK(action.what == paste_action::kind::refused && action.message.starts_with(size_text),
                   what + ": not refused as a block of that size: " + action.message);
        return 0;
    }
    FUZZ_CHECK(action.what == paste_action::kind::block, what + ": no block: " + action.message);
    std::size_t k = 0;
    for (std::size_t r = 0; r < block.size(); ++r) {
        const std::vector<std::string_view> cells = independent_fields(block[r]);
        for (std::size_t c = 0; c < cells.size(); ++c, ++k) {
            FUZZ_CHECK(k < action.cells.size() && action.cells[k].row == row + r && action.cells[k].column == column + c &&
                           action.cells[k].text == cells[c],
                       what + ": cell " + std::to_string(k) + " differs");
        }
    }
    FUZZ_CHECK(k == action.cells.size(), what + ": cells beyond the block");
    return 0;
}
