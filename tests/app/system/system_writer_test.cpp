// The written system reads back as the very same fields, and a field that would not is
// refused by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

#include "system/block_paste.h"
#include "system/input_error.h"
#include "system/system_format.h"
#include "system/system_link.h"
#include "system/system_text.h"
#include "system/system_writer.h"

namespace {

// Every kind of text a field can hold, spread over A and Y, none twice in a row.
system_field_texts every_kind_of_text() {
    const std::string kinds[] = {"1,5", "  -0,736  ", "-0", "1e-400", "", "абв ёЖ", "2,5E-3", "0,0", "x", " ", "∞"};
    system_field_texts texts;
    for (std::size_t i = 0; i < field_count; ++i) texts[i] = kinds[(i * 7) % std::size(kinds)] + std::to_string(i % 3);
    texts[0] = "\xEF\xBB\xBF" "1";  // a byte-order mark at the very start: kept, not taken for the file's
    texts[1] = "";                // an empty field
    texts[field_count - 1] = "";  // and as the last Y
    texts[3] = "-0";
    texts[256 + 4] = "1e-400";
    return texts;
}

void expect_reads_back(const std::string& written, const system_field_texts& texts) {
    const field_texts read = fields_from_text(written);
    for (std::size_t i = 0; i < field_count; ++i) {
        ASSERT_TRUE(read[i].has_value()) << i;
        EXPECT_EQ(*read[i], texts[i]) << i;
    }
}

TEST(system_writer, a_file_is_16_lines_of_17_fields_that_read_back_as_the_same_texts) {
    const system_field_texts texts = every_kind_of_text();
    const std::string written = system_file_text(texts);
    expect_reads_back(written, texts);

    // A row of A, then its Y, separated by ";", each line ending with LF only.
    std::string first_line;
    for (std::size_t c = 0; c < 16; ++c) first_line += texts[c] + ";";
    first_line += texts[256] + "\n";
    EXPECT_TRUE(written.starts_with("\xEF\xBB\xBF" + first_line)) << written.substr(0, 200);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 16);
    EXPECT_EQ(std::count(written.begin(), written.end(), ';'), 16 * 16);
    EXPECT_EQ(written.find('\r'), std::string::npos);
    EXPECT_TRUE(written.ends_with(texts[255] + ";\n"));  // the last Y is empty
}

TEST(system_writer, the_clipboard_text_is_the_same_lines_with_tabs) {
    const system_field_texts texts = every_kind_of_text();
    const std::string copied = system_clipboard_text(texts);
    expect_reads_back(copied, texts);
    std::string with_semicolons = copied;
    std::replace(with_semicolons.begin(), with_semicolons.end(), '\t', ';');
    EXPECT_EQ(with_semicolons, system_file_text(texts));
}

struct refusal_case {
    const char* name;
    std::size_t field;
    std::string text;
    const char* message;
    std::size_t later = field_count - 1;  // a later field, in the lines' order, that holds one too
};

class system_writer_refusal : public ::testing::TestWithParam<refusal_case> {};

TEST_P(system_writer_refusal, names_the_first_field_in_row_order_and_the_character) {
    const refusal_case& c = GetParam();
    system_field_texts texts;
    texts.fill("1");
    texts[c.field] = c.text;
    texts[c.later] = "9;9";
    try {
        system_file_text(texts);
        FAIL() << "written";
    } catch (const input_error& error) {
        EXPECT_EQ(std::string(error.what()), std::string("Поле ") + c.message);
    }
    try {
        system_clipboard_text(texts);
        FAIL() << "copied";
    } catch (const input_error& error) {
        std::string expected = std::string("Поле ") + c.message;
        expected.replace(expected.find("записать в файл"), std::string("записать в файл").size(),
                         "скопировать в составе системы");
        EXPECT_EQ(std::string(error.what()), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    table, system_writer_refusal,
    ::testing::Values(
        refusal_case{"semicolon", 1 * 16 + 2, "1;5", "A [2][3] содержит знак, который нельзя записать в файл: ';'"},
        refusal_case{"tab", 0, "\t", "A [1][1] содержит знак, который нельзя записать в файл: табуляция"},
        refusal_case{"line_feed", 15 * 16 + 15, "1\n", "A [16][16] содержит знак, который нельзя записать в файл: конец строки"},
        refusal_case{"carriage_return", 256 + 2, "\r1", "Y[3] содержит знак, который нельзя записать в файл: конец строки"},
        // Y[1] comes before A [2][1] in the lines, though after it in the solve's order.
        refusal_case{"y_before_the_next_row", 256, "a;b", "Y[1] содержит знак, который нельзя записать в файл: ';'", 16}),
    [](const auto& info) { return std::string(info.param.name); });

// A line of a written system too long for the reader is refused by name, on every road out.
TEST(system_writer, a_line_past_the_readers_bound_is_refused_naming_the_line_and_the_bound) {
    system_field_texts texts;
    texts.fill("1");
    // The window's own field limit is 32767 characters: 17 such fields make a line of about 557 KB.
    texts[field_index(2, 0)] = std::string(max_line_bytes - 16 - 16, '7');  // row 3 at the bound exactly
    EXPECT_NO_THROW(system_file_text(texts));
    texts[field_index(2, y_column)] = "12";
    const struct {
        const char* road;
        std::string (*write)(const system_field_texts&);
        const char* message;
    } roads[] = {
        {"file", system_file_text, "Строка 3 системы длиннее 65536 байт: её нельзя записать в файл"},
        {"clipboard", system_clipboard_text, "Строка 3 системы длиннее 65536 байт: её нельзя скопировать в составе системы"},
        {"link", system_link_fragment, "Строка 3 системы длиннее 65536 байт: её нельзя передать в ссылке"},
    };
    for (const auto& road : roads) {
        try {
            road.write(texts);
            ADD_FAILURE() << road.road << ": written";
        } catch (const input_error& error) {
            EXPECT_EQ(std::string(error.what()), road.message) << road.road;
        }
    }
}

// The property of every road out, over many systems of arbitrary texts: what is written reads
// back as the very same 272 texts, or the writer refused, for a reason that is there. The
// texts are drawn so that the reasons are common: the characters no field may hold, a byte-
// order mark, empty texts and "0" (which the link leaves out), and lines near the bound.
class system_round_trip : public ::testing::Test {
protected:
    std::mt19937 random{20261216};

    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }

    std::string short_text() {
        static const std::string kinds[] = {"0", "", "0,0", "1,5", "-0", " 2 ", "ёж∞", std::string("\0\0", 2), "%2F/", "+", "0 "};
        return kinds[below(std::size(kinds))];
    }

    system_field_texts draw() {
        system_field_texts texts;
        for (std::string& text : texts) text = short_text();
        if (below(4) == 0) texts[0] = std::string(byte_order_mark) + texts[0];
        // In every fourth system, a character that no written field may hold.
        if (below(4) == 0) {
            std::string& text = texts[below(field_count)];
            text.insert(below(text.size() + 1), 1, "\t;\n\r"[below(4)]);
        }
        // One or two rows near the bound: its file line within 40 bytes of it either way.
        for (std::size_t n = below(3); n > 0; --n) {
            const std::size_t row = below(matrix_order);
            std::size_t others = grid_columns - 1;
            const std::size_t longest = below(grid_columns);
            for (std::size_t column = 0; column < grid_columns; ++column)
                if (column != longest) others += texts[field_index(row, column)].size();
            const std::size_t target = max_line_bytes - 40 + below(81);
            texts[field_index(row, longest)] = std::string(target > others ? target - others : 0, below(2) ? '9' : 'x');
        }
        return texts;
    }
};

std::optional<std::size_t> first_unwritable_field(const system_field_texts& texts) {
    for (std::size_t row = 0; row < matrix_order; ++row)
        for (std::size_t column = 0; column < grid_columns; ++column)
            if (texts[field_index(row, column)].find_first_of("\t;\n\r") != std::string::npos) return row;
    return std::nullopt;
}

// The longest line of the file, its fields and separators.
std::size_t longest_file_line(const system_field_texts& texts) {
    std::size_t longest = 0;
    for (std::size_t row = 0; row < matrix_order; ++row) {
        std::size_t bytes = grid_columns - 1;
        for (std::size_t column = 0; column < grid_columns; ++column) bytes += texts[field_index(row, column)].size();
        longest = std::max(longest, bytes);
    }
    return longest;
}

TEST_F(system_round_trip, every_road_out_reads_back_as_the_same_texts_or_refuses_with_a_reason) {
    int written = 0;
    int refused_for_length = 0;
    for (int n = 0; n < 300; ++n) {
        const system_field_texts texts = draw();
        const bool unwritable = first_unwritable_field(texts).has_value();
        const std::size_t file_line = longest_file_line(texts);
        const std::string what = "system " + std::to_string(n);

        for (const bool file : {true, false}) {
            std::string text;
            try {
                text = file ? system_file_text(texts) : system_clipboard_text(texts);
            } catch (const input_error& error) {
                const bool for_length = std::string(error.what()).starts_with("Строка");
                EXPECT_TRUE(for_length ? !unwritable && file_line > max_line_bytes : unwritable) << what << ": " << error.what();
                refused_for_length += for_length;
                continue;
            }
            ++written;
            EXPECT_FALSE(unwritable || file_line > max_line_bytes) << what << ": written";
            const auto read = filled_fields(text);
            for (std::size_t i = 0; i < field_count; ++i) ASSERT_EQ(read[i], texts[i]) << what << ", field " << i;
            if (file) continue;
            // The copy pasted back at A [1][1], as the window and the page paste.
            const paste_action pasted = read_paste(text, 0, 0);
            ASSERT_EQ(pasted.what, paste_action::kind::block) << what << ": " << pasted.message;
            ASSERT_EQ(pasted.cells.size(), field_count) << what;
            for (const block_cell& cell : pasted.cells)
                ASSERT_EQ(cell.text, texts[field_index(cell.row, cell.column)]) << what;
        }

        // The link leaves out "0" fields at a line's end (two bytes each): its lines are up
        // to 32 bytes shorter than the file's.
        std::string fragment;
        try {
            fragment = system_link_fragment(texts);
        } catch (const input_error& error) {
            const bool for_length = std::string(error.what()).starts_with("Строка");
            EXPECT_TRUE(for_length ? !unwritable && file_line > max_line_bytes : unwritable) << what << ": " << error.what();
            continue;
        }
        EXPECT_FALSE(unwritable || file_line > max_line_bytes + 2 * matrix_order) << what << ": linked";
        const std::optional<std::string> text = system_text_from_link(fragment);
        ASSERT_TRUE(text.has_value()) << what;
        const auto read = filled_fields(*text);
        for (std::size_t i = 0; i < field_count; ++i) ASSERT_EQ(read[i], texts[i]) << what << ", link, field " << i;
    }
    // The draw reaches every outcome often.
    EXPECT_GT(written, 100);
    EXPECT_GT(refused_for_length, 50);
}

}  // namespace
