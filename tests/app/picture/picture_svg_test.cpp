/*
 * Draws small systems as SVG and reads the document back to see that its data- attributes hold the
 * same geometry as the system_picture it was made from. Typed rows become field texts,
 * picture_of_system makes the picture, and picture_svg writes it; a small regex reader then lists
 * the elements, from which the tests look up attributes and parse their numbers. The geometry
 * tests run with both a point and a comma as the decimal separator. Further tests cover the words
 * shown, the breaking of long sentences and the form of the numbers.
 */
#include "picture/picture_svg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// Sets the decimal separator alone; the other settings keep their defaults.
TFormatSettings with_separator(const char* separator) {
    TFormatSettings s;
    s.DecimalSeparator = separator;
    return s;
}

// Each row holds the coefficients of one equation and then its right side, so {"1", "1", "5"} is x
// + y = 5. Fields not given stay "0", which is how a short row leaves the later unknowns out. A
// row must hold at least its right side, because back() on an empty vector is undefined.
system_picture picture_for(const std::vector<std::vector<std::string>>& rows, const char* separator) {
    std::array<std::string, field_count> texts;
    texts.fill("0");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j + 1 < rows[i].size(); ++j) texts[field_index(i, j)] = rows[i][j];
        texts[field_index(i, y_column)] = rows[i].back();
    }
    field_texts fields;
    for (std::size_t i = 0; i < field_count; ++i) fields[i] = texts[i];
    return picture_of_system(fields, with_separator(separator));
}

// One element of the document: its name and its attributes.
struct element {
    std::string name;
    std::map<std::string, std::string> attributes;
};

// Lists the opening and self-closing tags in document order, so the root comes first. Closing tags
// do not match, since a slash follows their "<", and the text between tags is passed over. Nesting
// is lost, which the lookups by attribute do not need.
std::vector<element> elements(const std::string& svg) {
    std::vector<element> out;
    const std::regex tag(R"(<([a-z]+)((?:\s+[a-zA-Z0-9-]+="[^"]*")*)\s*/?>)");
    const std::regex attribute(R"x(([a-zA-Z0-9-]+)="([^"]*)")x");
    // A default-constructed iterator is the end of any regex search, so the one "end" serves the
    // inner loop over attributes too.
    for (std::sregex_iterator t(svg.begin(), svg.end(), tag), end; t != end; ++t) {
        element e{(*t)[1], {}};
        const std::string list = (*t)[2];
        for (std::sregex_iterator a(list.begin(), list.end(), attribute); a != end; ++a) e.attributes[(*a)[1]] = (*a)[2];
        out.push_back(e);
    }
    return out;
}

// The numbers of an attribute ("1 2; 3 4" reads as 1 2 3 4), each the whole of its word.
std::vector<double> numbers(std::string text) {
    for (char& c : text)
        if (c == ';') c = ' ';
    std::vector<double> out;
    const std::regex word(R"(\S+)");
    for (std::sregex_iterator w(text.begin(), text.end(), word), end; w != end; ++w) {
        const std::string s = w->str();
        char* stop = nullptr;
        out.push_back(std::strtod(s.c_str(), &stop));
        // strtod stops at the first character it cannot use, so a word such as "0,5" or "12px"
        // leaves stop short of the terminator and fails here.
        EXPECT_EQ(*stop, '\0') << s;
        EXPECT_EQ(s.find(','), std::string::npos) << s;
    }
    return out;
}

// Gives the first element that has the attribute, with an empty value meaning that whatever it
// holds will do. The pointer goes into the caller's vector and lasts only as long as that does;
// null means nothing matched.
const element* with(const std::vector<element>& all, const std::string& attribute, const std::string& value = {}) {
    for (const element& e : all) {
        const auto found = e.attributes.find(attribute);
        if (found != e.attributes.end() && (value.empty() || found->second == value)) return &e;
    }
    return nullptr;
}

std::size_t count_with(const std::vector<element>& all, const std::string& attribute) {
    std::size_t n = 0;
    // An element's attributes are a map, so each element adds 0 or 1 to the count.
    for (const element& e : all) n += e.attributes.count(attribute);
    return n;
}

// The separator of the settings never reaches the machine-readable numbers, and every
// number reads back as the picture's very double.
class svg_separators : public testing::TestWithParam<const char*> {};

TEST_P(svg_separators, lines_carry_their_geometry) {
    // x + y = 5, x - y = -1 and x + 2y = 8 all pass through (2; 3), the point expected at the end.
    // With three lines, a mix-up between equations shows in their ends.
    const system_picture p = picture_for({{"1", "1", "5"}, {"1", "-1", "-1"}, {"1", "2", "8"}}, GetParam());
    ASSERT_EQ(p.unknowns, 2U);
    const std::vector<element> all = elements(picture_svg(p));
    ASSERT_FALSE(all.empty());
    const element& root = all.front();
    EXPECT_EQ(root.name, "svg");
    EXPECT_EQ(root.attributes.at("data-unknowns"), "2");
    const std::vector<double> area = numbers(root.attributes.at("data-area"));
    ASSERT_EQ(area.size(), 4U);
    EXPECT_GT(area[2], 0);
    EXPECT_EQ(numbers(root.attributes.at("data-view")), std::vector<double>(p.view.begin(), p.view.end()));
    EXPECT_EQ(count_with(all, "data-equation"), p.lines.size());
    for (const picture_line& l : p.lines) {
        // The attribute counts equations from one, by their row in the typed system, while
        // l.equation is an index into p.equations.
        const element* e = with(all, "data-equation", std::to_string(p.equations[l.equation].row + 1));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(numbers(e->attributes.at("data-ends")),
                  (std::vector<double>{l.ends.from.x, l.ends.from.y, l.ends.to.x, l.ends.to.y}));
        // The drawn end sits where data-area and data-view put it.
        const double x1 = std::strtod(e->attributes.at("x1").c_str(), nullptr);
        // The area is left, top, width, height, and the view is x from, x to, y from, y to. An end
        // in the middle of the view must land at left + width / 2. The 0.01 leaves room for
        // rounded drawing coordinates, while data-ends has to be exact.
        EXPECT_NEAR(x1, area[0] + (l.ends.from.x - p.view[0]) / (p.view[1] - p.view[0]) * area[2], 0.01);
        const double y1 = std::strtod(e->attributes.at("y1").c_str(), nullptr);
        // Measured down from the view's top, because y grows downwards in SVG and upwards in the
        // picture.
        EXPECT_NEAR(y1, area[1] + (p.view[3] - l.ends.from.y) / (p.view[3] - p.view[2]) * area[3], 0.01);
    }
    const element* point = with(all, "data-point");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(numbers(point->attributes.at("data-point")), (std::vector<double>{2, 3}));
}

TEST_P(svg_separators, planes_carry_their_geometry) {
    // The third equation is the sum of the first two, 2x + 2z = 8, so the rank is 2 and the planes
    // share a line, not a point.
    const system_picture p = picture_for({{"1", "1", "1", "6"}, {"1", "-1", "1", "2"}, {"2", "0", "2", "8"}}, GetParam());
    ASSERT_EQ(p.unknowns, 3U);
    ASSERT_TRUE(p.common_line);
    const std::vector<element> all = elements(picture_svg(p, {-60, 35}));
    const element& root = all.front();
    EXPECT_EQ(root.attributes.at("data-unknowns"), "3");
    EXPECT_EQ(numbers(root.attributes.at("data-box")), std::vector<double>(p.box.begin(), p.box.end()));
    EXPECT_EQ(numbers(root.attributes.at("data-turn")), (std::vector<double>{-60, 35}));
    EXPECT_EQ(count_with(all, "data-equation"), p.planes.size());
    for (const picture_polygon& polygon : p.planes) {
        const element* e = with(all, "data-equation", std::to_string(p.equations[polygon.equation].row + 1));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->name, "polygon");
        std::vector<double> expected;
        for (const picture_point& v : polygon.vertices) expected.insert(expected.end(), {v.x, v.y, v.z});
        EXPECT_EQ(numbers(e->attributes.at("data-vertices")), expected);
    }
    const element* line = with(all, "data-line");
    ASSERT_NE(line, nullptr);
    const picture_segment& s = *p.common_line;
    EXPECT_EQ(numbers(line->attributes.at("data-line")), (std::vector<double>{s.from.x, s.from.y, s.from.z, s.to.x, s.to.y, s.to.z}));
    EXPECT_EQ(with(all, "data-point"), nullptr);
    EXPECT_EQ(count_with(all, "data-crossing"), p.pair_lines.size());
}

INSTANTIATE_TEST_SUITE_P(separators, svg_separators, testing::Values(".", ","));

TEST(svg_texts, say_the_answer_and_the_legend_in_words) {
    // From y + z = 5 and the first equation x = 1; then x - y = -1 gives y = 2, and z = 3.
    const system_picture p = picture_for({{"1", "1", "1", "6"}, {"1", "-1", "0", "-1"}, {"0", "1", "1", "5"}}, ",");
    const std::string svg = picture_svg(p);
    EXPECT_NE(svg.find("<title id=\"picture-title\">Плоскости пересекаются в точке (1; 2; 3)</title>"), std::string::npos);
    EXPECT_NE(svg.find(">1: x + y + z = 6</text>"), std::string::npos);
    EXPECT_NE(svg.find(">2: x - y = -1</text>"), std::string::npos);
    const std::vector<element> all = elements(svg);
    const element* point = with(all, "data-point");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(numbers(point->attributes.at("data-point")), (std::vector<double>{1, 2, 3}));
}

TEST(svg_texts, a_system_without_a_picture_gives_its_reason_and_no_geometry) {
    // This is x = 2, a system of one unknown, for which there is nothing to draw.
    const system_picture p = picture_for({{"1", "2"}}, ",");
    const std::string svg = picture_svg(p);
    EXPECT_EQ(svg.find("data-unknowns"), std::string::npos);
    EXPECT_NE(svg.find(p.sentence), std::string::npos);
}

TEST(svg_texts, a_long_sentence_is_broken_into_lines_within_the_width) {
    const system_picture p = picture_for({{"1", "1", "1"}, {"1", "1,000000001", "2"}}, ",");
    ASSERT_FALSE(p.kind_note.empty());
    const std::string svg = picture_svg(p);
    // The whole note must not stand in a single text element; the next check finds its first words
    // opening a line of their own.
    EXPECT_EQ(svg.find(">" + p.kind_note + "<"), std::string::npos);
    EXPECT_NE(svg.find(">В 64-битной арифметике ответ другой: решений нет (ранг A равен 1,"), std::string::npos);
}

// The numbers are written alike by every build (the page's module has only printf's digits),
// the shortest that read back as the double.
TEST(svg_numbers, read_back_exactly_in_one_form) {
    // The points show where the form changes: 0.000001 and 30 are written plainly, 1e-7 and 1e20
    // with an exponent that has no plus sign or padding. One third needs 16 digits to read back,
    // and 123456789012345678 becomes the 17 digits of its nearest double.
    const struct {
        std::vector<std::vector<std::string>> rows;
        std::string point;
    } cases[] = {
        {{{"1", "1", "5"}, {"1", "-1", "-1"}}, "2 3"},
        {{{"1", "0", "30"}, {"0", "1", "-0.5"}}, "30 -0.5"},
        {{{"1", "0", "0.000001"}, {"0", "1", "1e20"}}, "0.000001 1e20"},
        {{{"1", "0", "1e-7"}, {"0", "1", "123456789012345678"}}, "1e-7 1.2345678901234568e17"},
        {{{"3", "0", "1"}, {"0", "1", "0.1"}}, "0.3333333333333333 0.1"},
    };
    for (const auto& c : cases) {
        const system_picture p = picture_for(c.rows, ".");
        ASSERT_TRUE(p.point) << c.point;
        const std::vector<element> all = elements(picture_svg(p));
        const element* point = with(all, "data-point");
        ASSERT_NE(point, nullptr);
        // Compares the text as well as the value, since several spellings would read back as the
        // same double.
        EXPECT_EQ(point->attributes.at("data-point"), c.point);
        EXPECT_EQ(numbers(point->attributes.at("data-point")), (std::vector<double>{p.point->x, p.point->y}));
    }
}

}  // namespace
