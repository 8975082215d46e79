// The paste's block split, as the window and the page both paste: which pastes are blocks,
// the cells a block fills, and the refusal of one that does not fit.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "block_paste.h"
#include "input_error.h"

namespace {

using cells = std::vector<std::string>;  // "a0203=text", in the order the block gives them

// Returns the block's cells in order, or the refusal's text when block_cells throws input_error,
// so one comparison covers both outcomes. Row and column count from zero and give the cell where
// the paste begins.
std::variant<cells, std::string> split(std::string_view clipboard, std::size_t row, std::size_t column) {
    const std::string_view pasted = pasted_text(clipboard);
    // The "ordinary=" entry also shows what pasted_text cut off: "2,5\r\n" comes back as "2,5".
    if (!is_block(pasted)) return cells{"ordinary=" + std::string(pasted)};
    try {
        cells out;
        for (const block_cell& cell : block_cells(pasted, row, column))
            out.push_back(field_object_name(field_index(cell.row, cell.column)) + "=" + std::string(cell.text));
        return out;
    } catch (const input_error& error) {
        return std::string(error.what());
    }
}

struct paste_case {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string clipboard;
    std::size_t row;
    std::size_t column;
    std::variant<cells, std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name on a failure in place of
// the object's bytes.
void PrintTo(const paste_case& c, std::ostream* os) { *os << c.name; }

class block_split : public ::testing::TestWithParam<paste_case> {};

TEST_P(block_split, fills_right_and_down_or_says_how_much_room_there_is) {
    const paste_case& c = GetParam();
    EXPECT_EQ(split(c.clipboard, c.row, c.column), c.expected);
}

// Room is counted from the starting cell to the grid's edge, rows first: from row 0, column 15
// there are 16 rows and 2 columns, the last of A and then Y, so 1 x 3 is refused. From Y[15] two
// rows remain, so three lines do not fit.
INSTANTIATE_TEST_SUITE_P(
    table, block_split,
    ::testing::Values(
        paste_case{"one_cell_less_its_line_end", "2,5\r\n", 0, 0, cells{"ordinary=2,5"}},
        paste_case{"a_lone_cr_is_no_block", "2\r5", 0, 0, cells{"ordinary=2\r5"}},
        paste_case{"two_line_ends_make_a_block", "2,5\n\n", 3, 4, cells{"a0405=2,5"}},
        paste_case{"tabs_and_semicolons_across_into_y", "1\t2\r\n3;4\n", 14, 15,
                   cells{"a1516=1", "y15=2", "a1616=3", "y16=4"}},
        paste_case{"ragged_rows_fill_what_they_give", "1;2\n\n3", 0, 0, cells{"a0101=1", "a0102=2", "a0301=3"}},
        paste_case{"too_wide", "1;2;3", 0, 15,
                   std::string("Блок 1 x 3 не помещается: от поля A [1][16] есть место для 16 x 2")},
        paste_case{"too_tall_from_y", "1\n2\n3", 14, y_column,
                   std::string("Блок 3 x 1 не помещается: от поля Y[15] есть место для 2 x 1")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
