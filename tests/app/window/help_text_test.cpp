// The help text checked against what is known of it independently of its one copy:
// its line count, which lines are empty, the blanks at either end, the quotation marks,
// dashes and letters, and line 41's form. A second copy of the text would only repeat
// whatever slip the first one has.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "window/help_text.h"
#include "window/maker.h"

namespace {

// The text's characters; a malformed sequence gives U+FFFD, which no line may hold.
std::u32string decoded(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A length of 0 marks a byte that cannot start a character: a continuation byte (0x80 …
        // 0xBF), or 0xC0 and 0xC1, which could only begin an overlong form.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        // The lead byte's marker bits are masked off, and each continuation byte then adds six
        // bits. For "Ф", bytes D0 A4: 0xD0 & 0x1F = 0x10, then (0x10 << 6) | 0x24 = 0x424.
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // A sequence cut off by the end of the text is caught here, before the loop would read
        // past it.
        bool ok = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : U'\uFFFD');
        // After a malformed sequence decoding goes on at the very next byte, so a sound character
        // behind a bad byte is still read, and a length of 0 cannot stall the loop.
        i += ok ? length : 1;
    }
    return out;
}

std::vector<std::u32string> help_lines() {
    // Starting with one empty line keeps back() valid and makes a text with n line feeds give n +
    // 1 lines; a line feed at the very end would give one more, empty line.
    std::vector<std::u32string> lines{{}};
    for (const char32_t c : decoded(help_text())) {
        if (c == U'\n') lines.emplace_back();
        else lines.back().push_back(c);
    }
    return lines;
}

// The way back from decoded(), for messages and for comparing with plain literals. It writes one
// to three bytes, which covers code points up to U+FFFF: U+0424 becomes 0xC0 | 0x10 = D0 and 0x80
// | 0x24 = A4.
std::string utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool contains(const std::u32string& line, std::u32string_view part) {
    return line.find(part) != std::u32string::npos;
}

// An empty line counts as blank too; the test of truly empty lines asks empty() instead.
bool is_blank_line(const std::u32string& line) {
    return line.find_first_not_of(U' ') == std::u32string::npos;
}

// Line numbers counted from 1, as in the text's description.
std::set<int> lines_where(bool (*predicate)(const std::u32string&)) {
    // The predicate is a plain function pointer, so a lambda passed here must capture nothing.
    std::set<int> numbers;
    const auto lines = help_lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (predicate(lines[i])) numbers.insert(int(i) + 1);
    return numbers;
}

// A line of blanks alone counts in full here, and likewise in trailing_blanks().
int leading_blanks(const std::u32string& line) {
    const std::size_t first = line.find_first_not_of(U' ');
    return int(first == std::u32string::npos ? line.size() : first);
}

int trailing_blanks(const std::u32string& line) {
    const std::size_t last = line.find_last_not_of(U' ');
    // For "ab " the size is 3 and the last other character stands at 1, which gives 3 - 1 - 1 = 1.
    return int(last == std::u32string::npos ? line.size() : line.size() - 1 - last);
}

bool is_latin_letter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// The Cyrillic block's letters (its signs and marks, U+0482 … U+0489, are none).
bool is_cyrillic_letter(char32_t c) {
    return c >= 0x0400 && c <= 0x04FF && !(c >= 0x0482 && c <= 0x0489);
}

bool is_letter(char32_t c) {
    return is_latin_letter(c) || is_cyrillic_letter(c);
}

constexpr std::u32string_view em_dash = U"\u2014";

}  // namespace

TEST(HelpText, IsValidUtf8InFortyFourLinesJoinedByLineFeeds) {
    const std::string text(help_text());
    EXPECT_EQ(decoded(text).find(U'\uFFFD'), std::u32string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('\t'), std::string::npos);
    EXPECT_EQ(help_lines().size(), 44u);
}

TEST(HelpText, EmptyLinesAreTwoSixteenTwentyThreeThirtyOneFortyAndFortyTwo) {
    EXPECT_EQ(lines_where([](const std::u32string& line) { return line.empty(); }), (std::set<int>{2, 16, 23, 31, 40, 42}));
}

TEST(HelpText, LinesFortyThreeAndFortyFourAreOneBlankEach) {
    const auto lines = help_lines();
    // The size is asserted first, because lines[43] on a shorter text would read out of range.
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[42], U" ");
    EXPECT_EQ(lines[43], U" ");
}

TEST(HelpText, OnlyTheHeadingsAndTheFirstParagraphAreIndented) {
    const std::vector<std::pair<int, int>> indented = {{1, 11}, {3, 4}, {17, 4}, {24, 29}};
    const auto lines = help_lines();
    ASSERT_EQ(lines.size(), 44u);
    for (const auto& [number, blanks] : indented) EXPECT_EQ(leading_blanks(lines[number - 1]), blanks) << "line " << number;
    EXPECT_EQ(lines_where([](const std::u32string& line) { return !is_blank_line(line) && line.starts_with(U' '); }),
              (std::set<int>{1, 3, 17, 24}));
}

TEST(HelpText, LinesTwelveToFourteenEndInOneBlankAndNoOtherTextLineDoes) {
    const auto lines = help_lines();
    ASSERT_EQ(lines.size(), 44u);
    for (int number : {12, 13, 14}) EXPECT_EQ(trailing_blanks(lines[number - 1]), 1) << "line " << number;
    EXPECT_EQ(lines_where([](const std::u32string& line) { return !is_blank_line(line) && line.ends_with(U' '); }),
              (std::set<int>{12, 13, 14}));
}

TEST(HelpText, HeadingIsTheWindowCaption) {
    EXPECT_EQ(utf8(help_lines().front()), std::string(11, ' ') + "Справка о программе \"quorvatex\" (кворватекс)");
}

TEST(HelpText, LineFourteenOpensWithAStraightQuoteAndClosesWithAnAngleQuote) {
    const auto lines = help_lines();
    ASSERT_EQ(lines.size(), 44u);
    const std::u32string& line = lines[13];
    EXPECT_TRUE(line.starts_with(U'"')) << utf8(line);
    // One straight quote in the line, and it stands first, so the closing mark cannot be a
    // straight one.
    EXPECT_EQ(std::count(line.begin(), line.end(), U'"'), 1);
    EXPECT_EQ(std::count(line.begin(), line.end(), U'\u00BB'), 1);
    // The line ends in one blank, so blanks are cut off before its end is compared.
    EXPECT_TRUE(line.substr(0, line.find_last_not_of(U' ') + 1).ends_with(U"»."));
    EXPECT_EQ(lines_where([](const std::u32string& l) { return contains(l, U"\u00BB") || contains(l, U"\u00AB"); }),
              (std::set<int>{14}));
}

TEST(HelpText, DashesOfLinesFiveSixAndTenAreEmDashesAndNoOtherDashIsUsedAsOne) {
    EXPECT_EQ(lines_where([](const std::u32string& line) { return contains(line, em_dash); }), (std::set<int>{5, 6, 10}));
    // An en dash, a minus sign, or a hyphen between two blanks would be standing in for the em
    // dash; a hyphen inside a word passes.
    EXPECT_EQ(lines_where([](const std::u32string& line) {
                  return contains(line, U"\u2013") || contains(line, U"\u2212") || contains(line, U" - ");
              }),
              std::set<int>{});
}

TEST(HelpText, YoAppearsInLinesTwelveAndThirteenOnly) {
    EXPECT_EQ(lines_where([](const std::u32string& line) { return contains(line, U"ё"); }), (std::set<int>{12, 13}));
}

// Outside the program's name (line 1) and the web address (line 41), the Latin letters are
// the names A, X, Y, m and n, and no word mixes Latin and Cyrillic letters (a Cyrillic А
// or Х in a formula looks the same and would go unnoticed).
TEST(HelpText, LatinLettersAreOnlyTheNamesAndNoWordMixesScripts) {
    const auto lines = help_lines();
    ASSERT_EQ(lines.size(), 44u);
    const std::u32string_view names = U"AXYmn";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0 || i == 40) continue;
        const std::u32string& line = lines[i];
        for (std::size_t c = 0; c < line.size(); ++c) {
            if (is_latin_letter(line[c])) {
                EXPECT_NE(names.find(line[c]), std::u32string_view::npos) << "line " << i + 1 << ": " << utf8(line);
            }
            // Comparing neighbours is enough: a word with both scripts has at least one place
            // where they meet. A digit, a blank or a sign between two letters ends the word.
            if (c > 0 && is_letter(line[c]) && is_letter(line[c - 1])) {
                EXPECT_EQ(is_cyrillic_letter(line[c]), is_cyrillic_letter(line[c - 1])) << "line " << i + 1 << ": " << utf8(line);
            }
        }
    }
}

TEST(HelpText, LineFortyOneQuotesTheMakersWebAddress) {
    const auto lines = help_lines();
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(utf8(lines[40]), std::string("Сайт автора и программы \"") + maker_web_address + "\".");
}
