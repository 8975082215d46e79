// The paste's block split, as the window and the page both paste: which pastes are blocks,
// the cells a block fills, and the refusal of one that does not fit.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "system/block_paste.h"
#include "system/input_error.h"
#include "system/system_format.h"

namespace {

using cells = std::vector<std::string>;  // "a0203=text", in the order the block gives them

// Gives either the cells with their field names or the text of the refusal. A paste that is no
// block comes back as one entry marked "ordinary=", so a case can tell it from a block of a single
// cell.
std::variant<cells, std::string> split(std::string_view clipboard, std::size_t row, std::size_t column) {
    const std::string_view pasted = pasted_text(clipboard);
    if (!is_block(pasted)) return cells{"ordinary=" + std::string(pasted)};
    try {
        // The cells are views of text, so each is copied into a string before it leaves the
        // function.
        cells out;
        for (const block_cell& cell : block_cells(pasted, row, column))
            out.push_back(field_object_name(field_index(cell.row, cell.column)) + "=" + std::string(cell.text));
        return out;
    } catch (const input_error& error) {
        return std::string(error.what());
    }
}

// In the parameterised suite the name becomes part of the test's name, so there it must be unique
// and made of letters, digits and underscores only.
struct paste_case {
    const char* name;
    std::string clipboard;
    std::size_t row;
    std::size_t column;
    std::variant<cells, std::string> expected;
};

// GoogleTest finds this by the type's namespace and prints the case by its name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const paste_case& c, std::ostream* os) { *os << c.name; }

class block_split : public ::testing::TestWithParam<paste_case> {};

TEST_P(block_split, fills_right_and_down_or_says_how_much_room_there_is) {
    const paste_case& c = GetParam();
    // Variants are equal only when they hold the same alternative, so a refusal can never pass for
    // a list of cells.
    EXPECT_EQ(split(c.clipboard, c.row, c.column), c.expected);
}

// Places count from zero and names from one: row 14, column 15 is a1516, and the next cell to the
// right is y15. Only one line end is dropped from the end, so a second one still makes a block.
// Blanks part the cells only in a row with no tab or semicolon. From A[1][16] there is room for 2
// columns, the last of A and Y.
INSTANTIATE_TEST_SUITE_P(
    table, block_split,
    ::testing::Values(
        paste_case{"one_cell_less_its_line_end", "2,5\r\n", 0, 0, cells{"ordinary=2,5"}},
        paste_case{"a_lone_cr_is_no_block", "2\r5", 0, 0, cells{"ordinary=2\r5"}},
        paste_case{"two_line_ends_make_a_block", "2,5\n\n", 3, 4, cells{"a0405=2,5"}},
        paste_case{"tabs_and_semicolons_across_into_y", "1\t2\r\n3;4\n", 14, 15,
                   cells{"a1516=1", "y15=2", "a1616=3", "y16=4"}},
        paste_case{"rows_of_numbers_between_blanks", "2 1 -1 8\n  -3   -1 2 -11 \n", 0, 0,
                   cells{"a0101=2", "a0102=1", "a0103=-1", "a0104=8", "a0201=-3", "a0202=-1", "a0203=2", "a0204=-11"}},
        paste_case{"a_row_with_a_tab_keeps_its_blanks", "2 1\t8\n3 4", 0, 0, cells{"a0101=2 1", "a0102=8", "a0201=3", "a0202=4"}},
        paste_case{"blanks_alone_are_an_empty_row", "1 2\n   \n3", 0, 0, cells{"a0101=1", "a0102=2", "a0301=3"}},
        paste_case{"a_single_line_with_blanks_is_the_fields_own_paste", "2 1 -1 8", 0, 0, cells{"ordinary=2 1 -1 8"}},
        paste_case{"too_wide_between_blanks", "1 2 3\n4", 0, 15,
                   std::string("Блок 2 x 3 не помещается: от поля A [1][16] есть место для 16 x 2")},
        paste_case{"ragged_rows_fill_what_they_give", "1;2\n\n3", 0, 0, cells{"a0101=1", "a0102=2", "a0301=3"}},
        paste_case{"too_wide", "1;2;3", 0, 15,
                   std::string("Блок 1 x 3 не помещается: от поля A [1][16] есть место для 16 x 2")},
        paste_case{"too_tall_from_y", "1\n2\n3", 14, y_column,
                   std::string("Блок 3 x 1 не помещается: от поля Y[15] есть место для 2 x 1")}),
    [](const auto& info) { return std::string(info.param.name); });

// A paste as every front end makes it: held to the reader's bounds like a file, the
// field's ordinary paste included, then split as above.
std::variant<cells, std::string> paste(std::string_view clipboard, std::size_t row, std::size_t column) {
    // Unlike the split above, this call reports a refusal in its result instead of throwing, so
    // nothing is caught here.
    const paste_action action = read_paste(clipboard, row, column);
    switch (action.what) {
    case paste_action::kind::ordinary:
        return cells{"ordinary=" + std::string(action.text)};
    case paste_action::kind::refused:
        return action.message;
    case paste_action::kind::block:
        break;
    }
    // Only a block comes this far; its cells are named as in the split above, so the expected
    // lists of both tests read alike.
    cells out;
    for (const block_cell& cell : action.cells)
        out.push_back(field_object_name(field_index(cell.row, cell.column)) + "=" + std::string(cell.text));
    return out;
}

// Each line has its own line end, the last one too, so the text for 16 holds 16 rows and no empty
// 17th.
std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "1\n";
    return text;
}

// One cell of exactly the permitted length and one a single byte longer, to show on which side of
// the bound the refusal begins.
const std::string at_the_bound(max_line_bytes, '7');
const std::string past_the_bound(max_line_bytes + 1, '7');

TEST(bounded_paste, is_refused_past_the_readers_bounds_with_its_message) {
    // The line end does not count towards the length, so a cell at the bound passes with CR LF
    // after it. The line count is held to 16 even when the 17th is empty. The last case is within
    // both bounds and fails only by its place: from row 15 there are 2 rows left, and 17 columns
    // with Y.
    const paste_case cases[] = {
        {"a_cell_at_the_bound_with_crlf", at_the_bound + "\r\n", 0, 0, cells{"ordinary=" + at_the_bound}},
        {"an_ordinary_paste_past_the_bound", past_the_bound, 0, 0, std::string("строка 1: длиннее 65536 байт")},
        {"a_two_line_block_with_a_long_cell", "1;2\n" + past_the_bound + ";3", 0, 0,
         std::string("строка 2: длиннее 65536 байт")},
        {"sixteen_lines_and_a_line_end", lines(16), 0, 0,
         [] {
             cells out;
             // Row numbers take two digits in a field's name, hence the added zero below 10: a0101
             // to a1601.
             for (int r = 1; r <= 16; ++r) out.push_back((r < 10 ? "a0" : "a") + std::to_string(r) + "01=1");
             return out;
         }()},
        // Measured no further than the 17th line: not "Блок 17 x 1".
        {"a_seventeenth_line", lines(17), 0, 0, std::string("строка 17: больше 16 уравнений")},
        {"an_empty_seventeenth_line_as_in_a_file", lines(16) + "\n", 0, 0, std::string("строка 17: больше 16 уравнений")},
        {"a_block_that_fits_its_bounds_but_not_its_place", lines(3), 14, 0,
         std::string("Блок 3 x 1 не помещается: от поля A [15][1] есть место для 2 x 17")},
    };
    for (const paste_case& c : cases) EXPECT_EQ(paste(c.clipboard, c.row, c.column), c.expected) << c.name;
}

}  // namespace
