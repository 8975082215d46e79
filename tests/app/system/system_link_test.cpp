// A system as a link's fragment: what it looks like, that the reader gets the very same
// 272 texts back from it, how an address that is no system or too long is taken, and the
// order of the system a page shows.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "system/input_error.h"
#include "system/system_format.h"
#include "system/system_link.h"
#include "system/system_order.h"
#include "system/system_text.h"

namespace {

// Every one of the 272 fields starts with the same text, so a table entry need only name the
// fields that differ.
system_field_texts all(const std::string& text) {
    system_field_texts texts;
    texts.fill(text);
    return texts;
}

// "a0203" / "y02" style names, as the page's ids, for short tables.
std::size_t index_of(const std::string& name) {
    // Two digits counted from 1 become an index from 0: "a0203" gives row 1 and column 2.
    // std::stoul reads base 10, so the leading zero does not make the number octal.
    const std::size_t row = std::stoul(name.substr(1, 2)) - 1;
    // A Y name ends after its row, so its column has to come from y_column: for "y02" the substr
    // at 3 is empty and std::stoul would throw.
    return name[0] == 'y' ? field_index(row, y_column) : field_index(row, std::stoul(name.substr(3, 2)) - 1);
}

// Fields not named hold rest, "0" by default, which is the text the link leaves out. A name given
// twice keeps its later text.
system_field_texts with(std::initializer_list<std::pair<const char*, const char*>> given,
                        const std::string& rest = "0") {
    system_field_texts texts = all(rest);
    for (const auto& [name, text] : given) texts[index_of(name)] = text;
    return texts;
}

system_field_texts read_back(const std::string& fragment) {
    const auto text = system_text_from_link(fragment);
    // This helper returns a value, so an ASSERT, which returns nothing, would not compile here.
    // After a failure the empty text is read instead and the caller's comparison goes on.
    EXPECT_TRUE(text.has_value()) << fragment;
    return filled_fields(text.value_or(""));
}

TEST(system_link, fragments_as_written_and_read_back) {
    // In the expected fragments "/" parts rows, ";" parts fields, and a row's last field is its Y.
    // So "1,5;-0,736;1;0" has to end in the zero Y: without it the 1 of A [1][3] would be read as
    // Y[1]. Zeros between the last A written and Y are dropped, and so are zero rows at the end.
    const struct {
        const char* name;
        system_field_texts texts;
        std::string fragment;
    } cases[] = {
        {"all zero", all("0"), "system="},
        {"the help's example",
         with({{"a0101", "1,5"}, {"a0102", "-0,736"}, {"a0103", "1"}, {"a0203", "-1"}, {"y02", "1,37011"}}),
         "system=1,5;-0,736;1;0/0;0;-1;1,37011"},
        {"a Y alone, after empty lines", with({{"y03", "7"}}), "system=//7"},
        {"an empty Y needs an A before it", with({{"y01", ""}}), "system=0;"},
        {"so does a Y alone with a blank in it, which would read as fields between blanks",
         with({{"y02", "1 2"}}), "system=/0;1%202"},
        {"the window's start: every field 0,0", all("0,0"),
         "system=" + [] {
             // Only the exact text "0" is left out, so "0,0" is written in full: 17 fields and 16
             // separators make 67 characters a row, and 16 rows with 15 slashes make 1087 after
             // "system=".
             std::string line;
             for (int c = 0; c < 17; ++c) line += c ? ";0,0" : "0,0";
             std::string body;
             for (int r = 0; r < 16; ++r) body += (r ? "/" : "") + line;
             return body;
         }()},
        {"blanks, a slash, a per cent sign, letters beyond ASCII, an exponent",
         with({{"a0101", " 2/3 "}, {"a0102", "50%"}, {"y01", "ёж"}, {"a0201", "1e+5"}}),
         "system=%202%2F3%20;50%25;%D1%91%D0%B6/1e+5;0"},
        {"a byte-order mark that starts the first field is kept", with({{"a0101", "\xEF\xBB\xBF" "1"}}),
         "system=%EF%BB%BF%EF%BB%BF1;0"},
        {"the last field", with({{"a1616", "-1"}, {"y16", "0"}}), "system=///////////////0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;-1;0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(system_link_fragment(c.texts), c.fragment);
        // Reading starts from the expected fragment, not from the writer's output, so an error
        // shared by writer and reader does not cancel out. The byte-order mark case needs two
        // marks in the link because the reader drops one at the start of a text.
        EXPECT_EQ(read_back(c.fragment), c.texts);
        // The compressed form carries the very text the plain one decodes to.
        EXPECT_EQ(system_text_from_link(c.fragment), system_link_text(c.texts));
        // Building the text first and escaping it afterwards must give the same link as
        // system_link_fragment does in one call.
        EXPECT_EQ(escaped_system_link(system_link_text(c.texts)), c.fragment);
    }
}

TEST(system_link, the_plain_link_wherever_every_engine_opens_it_else_the_shorter_compressed_one) {
    const struct {
        // Up to max_link_length the plain form wins whatever the compressed length is; past it the
        // compressed length is held to the same bound, inclusive. The fixed numbers in the table
        // also tie the constant down: it has to be at least 700000 and below 3145728, or those
        // rows expect the wrong form.
        std::size_t plain;
        std::optional<std::size_t> compressed;
        link_form form;
    } cases[] = {
        {50, std::nullopt, link_form::plain},
        {50, 20, link_form::plain},  // a short link stays readable, even where compression would shorten it
        {max_link_length, std::nullopt, link_form::plain},
        {max_link_length + 1, std::nullopt, link_form::compressed},  // to be made, then asked again
        {3 * 1024 * 1024, 700000, link_form::compressed},
        {3 * 1024 * 1024, max_link_length, link_form::compressed},
        {3 * 1024 * 1024, max_link_length + 1, link_form::none},
        {max_link_length + 1, max_link_length + 1, link_form::none},  // never longer than the plain one
        {max_link_length + 10, max_link_length + 20, link_form::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shared_link_form(c.plain, c.compressed), c.form)
            << c.plain << ", " << c.compressed.value_or(0);
    // The message has to quote the bound in plain digits, so a changed constant must show up in
    // the text as well.
    EXPECT_NE(too_long_link_text().find(std::to_string(max_link_length)), std::string::npos);
}

TEST(system_link, a_dense_system_of_8_digit_numbers_is_a_few_kilobytes) {
    system_field_texts texts;
    // Signed, with a decimal comma: "-1234,5678" and the like.
    for (std::size_t i = 0; i < field_count; ++i) {
        // The largest i, 271, gives 14491727, so the number keeps eight digits and the split after
        // four holds: i = 1 gives 12353597 and the text "-1235,3597".
        const std::string digits = std::to_string(12345678 + i * 7919);
        texts[i] = "-" + digits.substr(0, 4) + "," + digits.substr(4);
    }
    const std::string fragment = system_link_fragment(texts);
    // No field is "0", so nothing is left out: 272 texts of 10 characters, 256 semicolons, 15
    // slashes and the 7 characters of "system=" make 2998.
    EXPECT_LE(fragment.size(), 3072u);
    EXPECT_EQ(shared_link_form(fragment.size(), std::nullopt), link_form::plain);
    EXPECT_EQ(read_back(fragment), texts);
}

TEST(system_link, fields_no_system_text_can_hold_are_refused_as_the_writer_refuses_them) {
    // When two fields are at fault, the first in row order is named: A [16][16] comes before
    // Y[16], although the table lists Y first. A lone CR is reported as a line end, just like LF.
    const struct {
        system_field_texts texts;
        const char* message;
    } cases[] = {
        {with({{"a0203", "1;2"}}), "Поле A [2][3] содержит знак, который нельзя передать в ссылке: ';'"},
        {with({{"y16", "1\t2"}, {"a1616", "\n"}}), "Поле A [16][16] содержит знак, который нельзя передать в ссылке: конец строки"},
        {with({{"y02", "\r"}}), "Поле Y[2] содержит знак, который нельзя передать в ссылке: конец строки"},
    };
    for (const auto& c : cases) {
        try {
            system_link_fragment(c.texts);
            // Reached only when nothing was thrown. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.message;
        } catch (const input_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(system_link, addresses_read_as_the_reader_reads_them) {
    // What the reader then makes of the text: the fields, or its message.
    const auto read = [](std::string_view fragment) -> std::string {
        const auto text = system_text_from_link(fragment);
        if (!text) return "no system";
        try {
            const auto fields = filled_fields(*text);
            // Four fields are enough to show where the separators put a text: "1;2/3;4" gives
            // "1|0|2|4", as 2 and 4 end their rows and are Y, while A [1][2] is filled with "0".
            return fields[index_of("a0101")] + "|" + fields[index_of("a0102")] + "|" + fields[index_of("y01")] + "|" +
                   fields[index_of("y02")];
        } catch (const input_error& error) {
            // A refusal comes back as a string too, so one column of the table can expect either
            // fields or a message.
            return error.what();
        }
    };
    const std::string too_long_line(max_line_bytes + 1, '1');
    const struct {
        std::string fragment;
        std::string read;
    } cases[] = {
        {"", "no system"},
        {"top", "no system"},
        {"System=1", "no system"},
        {"system=1;2/3;4", "1|0|2|4"},
        {"system=1%3B2/3%0A4", "1|0|2|3"},        // escaped separators are the reader's separators
        {"system=%2;%zz;%", "%2|%zz|%|0"},        // a stray per cent sign stands for itself
        {"system=%e2%80%93", "0|0|–|0"},          // lower-case hex
        {"system=2%201%20%208/%20-3", "2|1|8|-3"},  // a line with no ";" is fields between blanks
        {"system=1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18", "строка 1: больше 17 полей (16 элементов A и Y)"},
        {"system=" + std::string(16, '/') + "1", "строка 17: больше 16 уравнений"},
        {"system=" + too_long_line, "строка 1: длиннее 65536 байт"},
        {"system=" + std::string(3 * max_system_bytes, '/'), "строка 17: больше 16 уравнений"},
    };
    // Some fragments run to several times max_system_bytes, so a failure prints only their first
    // 60 characters.
    for (const auto& c : cases) EXPECT_EQ(read(c.fragment), c.read) << c.fragment.substr(0, 60);
    // However long the address, no more than the reader's bound is decoded.
    EXPECT_LE(system_text_from_link("system=" + std::string(3 * max_system_bytes, '1'))->size(), max_system_bytes);
}

TEST(system_order, the_smallest_order_that_holds_every_field_not_zero) {
    TFormatSettings comma;
    TFormatSettings point;
    point.DecimalSeparator = ".";
    const struct {
        const char* name;
        system_field_texts texts;
        // The table holds references, so comma and point must be declared before it and outlive
        // it.
        const TFormatSettings& settings;
        std::size_t order;
    } cases[] = {
        {"all 0", all("0"), comma, 1},
        {"the window's start with the comma", all("0,0"), comma, 1},
        {"the window's start with the point: no number", all("0,0"), point, 16},
        {"zeros in every form", with({{"a1616", "-0"}, {"y16", " 0,000E5 "}, {"a0916", "1e-400"}}), comma, 1},
        {"the help's example", with({{"a0101", "1,5"}, {"a0102", "-0,736"}, {"a0103", "1"}, {"a0203", "-1"}, {"y02", "1,37011"}}),
         comma, 3},
        {"a row below", with({{"a0501", "2"}}), comma, 5},
        {"a column to the right", with({{"a0107", "2"}}), comma, 7},
        {"Y only", with({{"y04", "2"}}), comma, 4},
        {"an empty field", with({{"a0302", ""}}), comma, 3},
        {"a text that is no number", with({{"y02", "abc"}}), comma, 2},
        {"an overflow", with({{"a0909", "1e400"}}), comma, 9},
        {"the last A field", with({{"a1616", "1"}}), point, 16},
    };
    // The order is the largest row or A column holding a text that does not read as zero; Y counts
    // by its row. A [2][3] = "-1" needs 3, and Y[4] needs 4. Empty, unreadable and overflowing
    // texts count as not zero, while "1e-400" counts as zero.
    for (const auto& c : cases) EXPECT_EQ(smallest_system_order(c.texts, c.settings), c.order) << c.name;
}

TEST(system_order, the_fields_of_an_order) {
    EXPECT_TRUE(in_system_of_order(index_of("a0101"), 1));
    EXPECT_TRUE(in_system_of_order(index_of("y01"), 1));
    EXPECT_FALSE(in_system_of_order(index_of("a0102"), 1));
    EXPECT_FALSE(in_system_of_order(index_of("y02"), 1));
    EXPECT_TRUE(in_system_of_order(index_of("a0303"), 3));
    EXPECT_FALSE(in_system_of_order(index_of("a0304"), 3));
    EXPECT_FALSE(in_system_of_order(index_of("a0403"), 3));
    std::size_t in_16 = 0;
    // The bool adds 0 or 1, so the sum is the number of fields that belong to order 16.
    for (std::size_t i = 0; i < field_count; ++i) in_16 += in_system_of_order(i, 16);
    EXPECT_EQ(in_16, field_count);
}

}  // namespace
