// The help text checked against what is known of it independently of its one copy:
// its line count, which lines are empty, the blanks at either end, the quotation marks,
// dashes and letters, and line 41's form. A second copy of the text would only repeat
// whatever slip the first one has.
#include <gtest/gtest.h>

#include <QChar>
#include <QString>
#include <QStringList>

#include <set>
#include <string>
#include <vector>

#include "maker.h"
#include "help_text.h"

namespace {

std::vector<QString> help_lines() {
    const std::string_view text = help_text();
    std::vector<QString> lines;
    for (const QString& line : QString::fromUtf8(text.data(), qsizetype(text.size())).split(QLatin1Char('\n')))
        lines.push_back(line);
    return lines;
}

// Line numbers counted from 1, as in the text's description.
std::set<int> lines_where(bool (*predicate)(const QString&)) {
    std::set<int> numbers;
    const auto lines = help_lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (predicate(lines[i])) numbers.insert(int(i) + 1);
    return numbers;
}

int leading_blanks(const QString& line) {
    int n = 0;
    while (n < line.size() && line[n] == QLatin1Char(' ')) ++n;
    return n;
}

int trailing_blanks(const QString& line) {
    int n = 0;
    while (n < line.size() && line[line.size() - 1 - n] == QLatin1Char(' ')) ++n;
    return n;
}

bool is_latin_letter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool is_cyrillic_letter(QChar c) {
    return c.isLetter() && c.script() == QChar::Script_Cyrillic;
}

const QString em_dash(QChar(0x2014));

}  // namespace

TEST(HelpText, IsValidUtf8InFortyFourLinesJoinedByLineFeeds) {
    const std::string text(help_text());
    EXPECT_EQ(QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString(), text);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('\t'), std::string::npos);
    EXPECT_EQ(help_lines().size(), 44u);
}

TEST(HelpText, EmptyLinesAreTwoSixteenTwentyThreeThirtyOneFortyAndFortyTwo) {
    EXPECT_EQ(lines_where([](const QString& line) { return line.isEmpty(); }), (std::set<int>{2, 16, 23, 31, 40, 42}));
}

TEST(HelpText, LinesFortyThreeAndFortyFourAreOneBlankEach) {
    const auto lines = help_lines();
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[42], QStringLiteral(" "));
    EXPECT_EQ(lines[43], QStringLiteral(" "));
}

TEST(HelpText, OnlyTheHeadingsAndTheFirstParagraphAreIndented) {
    const std::vector<std::pair<int, int>> indented = {{1, 11}, {3, 4}, {17, 4}, {24, 29}};
    const auto lines = help_lines();
    ASSERT_EQ(lines.size(), 44u);
    for (const auto& [number, blanks] : indented) EXPECT_EQ(leading_blanks(lines[number - 1]), blanks) << "line " << number;
    EXPECT_EQ(lines_where([](const QString& line) { return !line.trimmed().isEmpty() && line.startsWith(QLatin1Char(' ')); }),
              (std::set<int>{1, 3, 17, 24}));
}

TEST(HelpText, LinesTwelveToFourteenEndInOneBlankAndNoOtherTextLineDoes) {
    const auto lines = help_lines();
    ASSERT_EQ(lines.size(), 44u);
    for (int number : {12, 13, 14}) EXPECT_EQ(trailing_blanks(lines[number - 1]), 1) << "line " << number;
    EXPECT_EQ(lines_where([](const QString& line) { return !line.trimmed().isEmpty() && line.endsWith(QLatin1Char(' ')); }),
              (std::set<int>{12, 13, 14}));
}

TEST(HelpText, HeadingIsTheWindowCaption) {
    EXPECT_EQ(help_lines().front(), QString(11, QLatin1Char(' ')) + QStringLiteral("Справка о программе \"quorvatex\" (кворватекс)"));
}

TEST(HelpText, LineFourteenOpensWithAStraightQuoteAndClosesWithAnAngleQuote) {
    const auto lines = help_lines();
    ASSERT_EQ(lines.size(), 44u);
    const QString& line = lines[13];
    EXPECT_TRUE(line.startsWith(QLatin1Char('"'))) << line.toStdString();
    EXPECT_EQ(line.count(QLatin1Char('"')), 1);
    EXPECT_EQ(line.count(QChar(0x00BB)), 1);
    EXPECT_TRUE(line.trimmed().endsWith(QStringLiteral("».")));
    EXPECT_EQ(lines_where([](const QString& l) { return l.contains(QChar(0x00BB)) || l.contains(QChar(0x00AB)); }),
              (std::set<int>{14}));
}

TEST(HelpText, DashesOfLinesFiveSixAndTenAreEmDashesAndNoOtherDashIsUsedAsOne) {
    EXPECT_EQ(lines_where([](const QString& line) { return line.contains(em_dash); }), (std::set<int>{5, 6, 10}));
    EXPECT_EQ(lines_where([](const QString& line) {
                  return line.contains(QChar(0x2013)) || line.contains(QChar(0x2212)) || line.contains(QStringLiteral(" - "));
              }),
              std::set<int>{});
}

TEST(HelpText, YoAppearsInLinesTwelveAndThirteenOnly) {
    EXPECT_EQ(lines_where([](const QString& line) { return line.contains(QStringLiteral("ё")); }), (std::set<int>{12, 13}));
}

// Outside the program's name (line 1) and the web address (line 41), the Latin letters are
// the names A, X, Y, m and n, and no word mixes Latin and Cyrillic letters (a Cyrillic А
// or Х in a formula looks the same and would go unnoticed).
TEST(HelpText, LatinLettersAreOnlyTheNamesAndNoWordMixesScripts) {
    const auto lines = help_lines();
    ASSERT_EQ(lines.size(), 44u);
    const QString names = QStringLiteral("AXYmn");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0 || i == 40) continue;
        const QString& line = lines[i];
        for (qsizetype c = 0; c < line.size(); ++c) {
            if (is_latin_letter(line[c])) {
                EXPECT_TRUE(names.contains(line[c])) << "line " << i + 1 << ": " << line.toStdString();
            }
            if (c > 0 && line[c].isLetter() && line[c - 1].isLetter()) {
                EXPECT_EQ(is_cyrillic_letter(line[c]), is_cyrillic_letter(line[c - 1])) << "line " << i + 1 << ": " << line.toStdString();
            }
        }
    }
}

TEST(HelpText, LineFortyOneQuotesTheMakersWebAddress) {
    const auto lines = help_lines();
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[40].toStdString(), std::string("Сайт автора и программы \"") + maker_web_address + "\".");
}
