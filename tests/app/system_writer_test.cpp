// The written system reads back as the very same fields, and a field that would not is
// refused by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "input_error.h"
#include "system_text.h"
#include "system_writer.h"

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

}  // namespace
