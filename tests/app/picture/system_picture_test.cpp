/*
 * Checks what picture_of_system says and draws for systems in two and three unknowns. Rows of
 * typed numbers become the full set of field texts, the picture is made from them, and
 * check_geometry then tests the drawn lines, planes and marked points against the equations and
 * against a separate exact solve of the same fields. It runs on a table of named systems, whose
 * sentences are compared too, and on 400 random ones. The remaining tests cover number formatting
 * and axis ticks.
 */
#include "picture/system_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "answer/exact_answer.h"

namespace {

using row = std::vector<std::string>;  // A's numbers of one equation, then Y

// A system as short rows of text. Since texts() fills the rest with "0", leaving an unknown out
// and typing 0 for it give the same fields.
struct typed_system {
    std::vector<row> rows;

    std::array<std::string, field_count> texts() const {
        std::array<std::string, field_count> t;
        t.fill("0");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Written as j + 1 < size because size() - 1 would wrap round on an empty row. The
            // last entry goes to Y, so a row needs at least that one.
            for (std::size_t j = 0; j + 1 < rows[i].size(); ++j) t[field_index(i, j)] = rows[i][j];
            t[field_index(i, y_column)] = rows[i].back();
        }
        return t;
    }
};

TFormatSettings with_separator(const char* separator) {
    TFormatSettings s;
    s.DecimalSeparator = separator;
    return s;
}

// Keeps the fields beside the picture made from them, so that check_geometry can solve the same
// input again.
struct pictured {
    std::array<std::string, field_count> texts;
    field_texts fields;
    system_picture picture;
};

pictured picture_for(const typed_system& system, const TFormatSettings& settings = with_separator(".")) {
    pictured p;
    p.texts = system.texts();
    for (std::size_t i = 0; i < field_count; ++i) p.fields[i] = p.texts[i];
    p.picture = picture_of_system(p.fields, settings);
    return p;
}

using vec = std::array<double, 3>;
vec as_vec(const picture_point& p) { return {p.x, p.y, p.z}; }
double dot(const vec& a, const vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// |a·p − c| against the equation's scale at p: within 1e-9 of it.
bool satisfies(const picture_equation& e, const picture_point& p) {
    // The allowed error grows with the terms of the equation. For 1e12·x = 3e12 at x = 3 the scale
    // is 6e12, so a residual of up to 6000 passes, while an equation with coefficients near 1e-9
    // is held to a far smaller one.
    const vec v = as_vec(p);
    const double scale = std::fabs(e.a[0] * v[0]) + std::fabs(e.a[1] * v[1]) + std::fabs(e.a[2] * v[2]) + std::fabs(e.c) +
                         (std::fabs(e.a[0]) + std::fabs(e.a[1]) + std::fabs(e.a[2])) * 1e-300;
    return std::fabs(dot(e.a, v) - e.c) <= 1e-9 * scale;
}

// Bounds come in pairs of low and high, one pair for each axis, so a view of four numbers checks x
// and y and a box of six checks z too. There is no tolerance: a point on the edge is inside, one
// rounded past it is not.
bool inside(const std::span<const double> bounds, const picture_point& p) {
    const vec v = as_vec(p);
    for (std::size_t k = 0; k * 2 < bounds.size(); ++k)
        if (v[k] < bounds[2 * k] || v[k] > bounds[2 * k + 1]) return false;
    return true;
}

// Asks only whether some coordinate equals that of a face, so a point far outside the box can
// pass. Together with inside() it means the point is on the surface.
bool on_a_face(const std::array<double, 6>& box, const picture_point& p) {
    const vec v = as_vec(p);
    const double tolerance = 1e-12 * (box[1] - box[0]);
    for (std::size_t k = 0; k < 3; ++k)
        if (std::fabs(v[k] - box[2 * k]) <= tolerance || std::fabs(v[k] - box[2 * k + 1]) <= tolerance) return true;
    return false;
}

// Whether q (on the plane) lies in the convex polygon, allowing rounding at its edges.
bool in_polygon(const std::vector<picture_point>& polygon, const vec& normal, const vec& q, double size) {
    // The side on which q was seen so far, 0 until an edge decides. A convex polygon has an inner
    // point on the same side of each edge, whichever way round the vertices run, so one change of
    // sign puts q outside.
    int sign = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const vec a = as_vec(polygon[i]);
        const vec b = as_vec(polygon[(i + 1) % polygon.size()]);
        const vec ab{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const vec aq{q[0] - a[0], q[1] - a[1], q[2] - a[2]};
        // The cross product of the edge with the way from its start to q. Along the plane's normal
        // its length is the edge's length times q's distance from the edge, and its sign tells the
        // side.
        const vec c{ab[1] * aq[2] - ab[2] * aq[1], ab[2] * aq[0] - ab[0] * aq[2], ab[0] * aq[1] - ab[1] * aq[0]};
        const double side = dot(c, normal) / std::sqrt(dot(normal, normal));
        // That product is an area, hence the tolerance with size squared. A q this close to the
        // edge's line counts for neither side.
        if (std::fabs(side) <= 1e-9 * size * size) continue;
        const int s = side > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// Every promise of the picture's geometry, whatever the system: the ends and vertices on
// their equations and inside the view or box, each polygon the plane's whole section, the
// marked point or line on every equation, and the view holding it.
void check_geometry(const pictured& p, std::mt19937& random) {
    // The texts must use a point as separator, because the exact solve below reads them that way.
    // A picture with nothing drawn passes unchecked, so callers test its sentence themselves.
    const system_picture& g = p.picture;
    if (!g.drawn()) return;
    std::size_t drawn = 0;
    // Adds true as 1. An equation without unknowns, such as 0 = 5, is not drawn and must have no
    // line or plane.
    for (const picture_equation& e : g.equations) drawn += e.drawn;
    if (g.unknowns == 2) {
        EXPECT_LT(g.view[0], g.view[1]);
        // The view is as high as it is wide, so one length can stand for its size in the checks
        // that follow.
        EXPECT_NEAR(g.view[1] - g.view[0], g.view[3] - g.view[2], 1e-12 * (g.view[1] - g.view[0]));
        EXPECT_EQ(g.lines.size(), drawn);
        for (const picture_line& l : g.lines) {
            const picture_equation& e = g.equations[l.equation];
            for (const picture_point& end : {l.ends.from, l.ends.to}) {
                EXPECT_TRUE(satisfies(e, end)) << e.text << " at " << end.x << " " << end.y;
                EXPECT_TRUE(inside(g.view, end)) << e.text;
            }
            // A stretch of it, not a corner touched.
            const double length = std::hypot(l.ends.to.x - l.ends.from.x, l.ends.to.y - l.ends.from.y);
            // On a view 8 wide the line must run for more than 0.4.
            EXPECT_GT(length, 0.05 * (g.view[1] - g.view[0])) << e.text;
        }
        for (const picture_point& c : g.crossings) EXPECT_TRUE(inside(g.view, c));
        if (g.point) { EXPECT_TRUE(inside(g.view, *g.point)); }
    } else {
        const double size = g.box[1] - g.box[0];
        EXPECT_GT(size, 0);
        EXPECT_NEAR(size, g.box[3] - g.box[2], 1e-12 * size);
        EXPECT_NEAR(size, g.box[5] - g.box[4], 1e-12 * size);
        EXPECT_EQ(g.planes.size(), drawn);
        for (const picture_polygon& polygon : g.planes) {
            const picture_equation& e = g.equations[polygon.equation];
            EXPECT_GE(polygon.vertices.size(), 3U) << e.text;
            // A plane meets each of the cube's six faces in at most one side of the section, so
            // six corners are the most there can be, and three the fewest that enclose an area.
            EXPECT_LE(polygon.vertices.size(), 6U) << e.text;
            for (const picture_point& v : polygon.vertices) {
                EXPECT_TRUE(satisfies(e, v)) << e.text;
                EXPECT_TRUE(inside(g.box, v)) << e.text;
                EXPECT_TRUE(on_a_face(g.box, v)) << e.text;
            }
            // The whole section: points of the plane anywhere in the box lie in the polygon.
            std::uniform_real_distribution<double> any(0.0, 1.0);
            // The earlier checks would also pass a polygon with a corner missing. Random points of
            // the plane find the piece cut off.
            for (int k = 0; k < 200; ++k) {
                vec q{g.box[0] + size * any(random), g.box[2] + size * any(random), g.box[4] + size * any(random)};
                // Drops q onto the plane along its normal. For x + y + z = 6 and q at the origin,
                // t = (0 - 6) / 3 = -2, and taking t·a away moves q to (2; 2; 2).
                const double t = (dot(e.a, q) - e.c) / dot(e.a, e.a);
                for (std::size_t j = 0; j < 3; ++j) q[j] -= t * e.a[j];
                // The foot of the perpendicular can fall outside the box, where the polygon
                // promises nothing.
                if (!inside(g.box, {q[0], q[1], q[2]})) continue;
                EXPECT_TRUE(in_polygon(polygon.vertices, e.a, q, size)) << e.text;
            }
        }
        // Where two planes meet, both ends must satisfy both equations and lie on the box's
        // surface, so the line crosses the whole box.
        for (const picture_pair_line& l : g.pair_lines)
            for (const picture_point& end : {l.ends.from, l.ends.to}) {
                EXPECT_TRUE(satisfies(g.equations[l.first], end));
                EXPECT_TRUE(satisfies(g.equations[l.second], end));
                EXPECT_TRUE(inside(g.box, end));
                EXPECT_TRUE(on_a_face(g.box, end));
            }
        if (g.point) { EXPECT_TRUE(inside(g.box, *g.point)); }
        if (g.common_line)
            for (const picture_point& end : {g.common_line->from, g.common_line->to}) {
                // Reads as "if drawn, then satisfied", so rows without unknowns are passed over.
                for (const picture_equation& e : g.equations) EXPECT_TRUE(!e.drawn || satisfies(e, end)) << e.text;
                EXPECT_TRUE(inside(g.box, end));
                EXPECT_TRUE(on_a_face(g.box, end));
            }
    }
    // The marked point is the exact answer, and on every equation.
    const exact_answer exact = solve_fields_exactly(p.fields, with_separator("."));
    // Leaves this function alone when it fails, since the lines below read the exact result; the
    // calling test goes on.
    ASSERT_EQ(exact.what, exact_answer::status::computed);
    EXPECT_EQ(g.kind, exact.answer);
    EXPECT_EQ(g.point.has_value(), exact.answer == answer_kind::unique);
    if (g.point) {
        const vec x = as_vec(*g.point);
        // Exact equality on purpose: the marked coordinate is the double nearest to the exact
        // fraction, and a value a bit or two off, as from an ordinary 64-bit solve, would fail.
        for (std::size_t k = 0; k < g.unknowns; ++k) EXPECT_EQ(x[k], nearest_double(exact.x[k]));
        for (const picture_equation& e : g.equations)
            if (e.drawn) { EXPECT_TRUE(satisfies(e, *g.point)) << e.text; }
    }
    // Three unknowns at rank 2 leave one free, which makes a line. At rank 1 the solutions fill a
    // plane, and with two unknowns the line is already one of those drawn, so neither has a
    // common_line.
    EXPECT_EQ(g.common_line.has_value(), g.unknowns == 3 && exact.answer == answer_kind::infinite && exact.rank == 2);
}

struct picture_case {
    const char* name;
    typed_system system;
    // Counts up to the last unknown that has a coefficient, so a_zero_column still has 3 although
    // y is absent. It is 0 where no picture can be drawn, whatever number the sentence gives.
    std::size_t unknowns;
    std::string sentence;
    // Left empty, the case requires that no point is marked. In two unknowns z is given as 0.
    std::optional<picture_point> point = std::nullopt;
    // The rows whose coefficients are all zero, named with what they come to, whether they hold (0
    // = 0) or not (0 = 5).
    std::string undrawn = {};
    // Expected where the 64-bit solve gives another kind of answer than the exact one. In x + y =
    // 1 and x + 1.000000001y = 2, subtracting leaves 1e-9·y = 1, so exactly y = 1000000000 and x =
    // -999999999, but the 64-bit solve calls the rank 1.
    std::string kind_note = {};
};

// The cases go by the words they need: a plain crossing, parallels, one line or plane given
// several times, a contradictory row, and systems that cannot be drawn. In planes_in_a_prism the
// left side of the third equation is the sum of the first two while its right side is 1 and not 0,
// so each pair meets but all three do not. In fractions, 13/7 has no finite decimal form and stays
// a fraction, while 1/2 is shown as 0.5.
const picture_case cases[] = {
    {"crossing_lines", {{{"1", "1", "5"}, {"1", "-1", "-1"}}}, 2, "Прямые пересекаются в точке (2; 3)", picture_point{2, 3, 0}},
    {"parallel_lines", {{{"1", "1", "1"}, {"1", "1", "3"}}}, 2, "Прямые параллельны: решений нет"},
    {"one_line_twice", {{{"1", "1", "1"}, {"2", "2", "2"}}}, 2, "Прямые совпадают: решений бесконечно много"},
    {"one_line", {{{"1", "-2", "4"}}}, 2, "Все точки прямой — решения: решений бесконечно много"},
    {"three_lines_through_a_point", {{{"1", "1", "5"}, {"1", "-1", "-1"}, {"2", "1", "7"}}}, 2,
     "Прямые пересекаются в точке (2; 3)", picture_point{2, 3, 0}},
    {"three_lines_no_common_point", {{{"1", "1", "5"}, {"1", "-1", "-1"}, {"1", "2", "0"}}}, 2,
     "Прямые не проходят через одну точку: решений нет"},
    {"two_parallel_and_a_third", {{{"1", "1", "5"}, {"1", "1", "-1"}, {"1", "-2", "0"}}}, 2,
     "Среди прямых есть параллельные: решений нет"},
    {"horizontal_and_vertical", {{{"0", "2", "6"}, {"4", "0", "-8"}}}, 2, "Прямые пересекаются в точке (-2; 3)",
     picture_point{-2, 3, 0}},
    {"fractions", {{{"7", "0", "13"}, {"0", "2", "1"}}}, 2, "Прямые пересекаются в точке (13/7; 0.5)",
     picture_point{13.0 / 7.0, 0.5, 0}},
    {"a_row_of_zeros_that_cannot_hold", {{{"1", "1", "5"}, {"1", "-1", "-1"}, {"0", "0", "5"}}}, 2,
     "Уравнение 3 сводится к 0 = 5: решений нет", std::nullopt, "Без прямой: уравнение 3: 0 = 5"},
    {"rows_of_zeros_that_hold", {{{"1", "1", "5"}, {"0", "0", "0"}, {"0", "0", "0"}, {"1", "-1", "-1"}}}, 2,
     "Прямые пересекаются в точке (2; 3)", picture_point{2, 3, 0}, "Без прямых: уравнение 2: 0 = 0; уравнение 3: 0 = 0"},
    {"large_coefficients", {{{"1e8", "2e8", "5e8"}, {"3e8", "-1e8", "1e8"}}}, 2, "Прямые пересекаются в точке (1; 2)",
     picture_point{1, 2, 0}},
    {"tiny_coefficients", {{{"1e-9", "1e-9", "3e-9"}, {"1e-9", "-1e-9", "1e-9"}}}, 2,
     "Прямые пересекаются в точке (2; 1)", picture_point{2, 1, 0}, "",
     "В 64-битной арифметике ответ другой: решений бесконечно много (ранг A равен 0 при 2 неизвестных)"},
    {"far_point", {{{"1", "1", "2000000"}, {"1", "-1", "0"}}}, 2, "Прямые пересекаются в точке (1000000; 1000000)",
     picture_point{1e6, 1e6, 0}},
    {"tiny_point", {{{"1", "1", "3e-12"}, {"1", "-1", "1e-12"}}}, 2, "Прямые пересекаются в точке (0.000000000002; 0.000000000001)",
     picture_point{2e-12, 1e-12, 0}},
    {"the_64_bit_kind_differs", {{{"1", "1", "1"}, {"1", "1.000000001", "2"}}}, 2,
     "Прямые пересекаются в точке (-999999999; 1000000000)", picture_point{-999999999, 1e9, 0}, "",
     "В 64-битной арифметике ответ другой: решений нет (ранг A равен 1, ранг [A | Y] — 2)"},
    {"planes_through_a_point", {{{"1", "1", "1", "6"}, {"1", "-1", "0", "-1"}, {"0", "1", "1", "5"}}}, 3,
     "Плоскости пересекаются в точке (1; 2; 3)", picture_point{1, 2, 3}},
    {"planes_through_a_line", {{{"1", "1", "1", "6"}, {"1", "-1", "1", "2"}, {"2", "0", "2", "8"}}}, 3,
     "Плоскости пересекаются по прямой: решений бесконечно много"},
    {"two_parallel_planes", {{{"1", "1", "1", "1"}, {"2", "2", "2", "8"}}}, 3, "Плоскости параллельны: решений нет"},
    {"two_parallel_planes_and_a_third", {{{"1", "1", "1", "1"}, {"1", "1", "1", "4"}, {"1", "0", "-1", "0"}}}, 3,
     "Среди плоскостей есть параллельные: решений нет"},
    {"planes_in_a_prism", {{{"1", "0", "1", "0"}, {"0", "1", "1", "0"}, {"1", "1", "2", "1"}}}, 3,
     "Плоскости попарно пересекаются по параллельным прямым: решений нет"},
    {"planes_with_zero_coefficients", {{{"1", "0", "1", "4"}, {"0", "1", "0", "2"}, {"0", "0", "1", "3"}}}, 3,
     "Плоскости пересекаются в точке (1; 2; 3)", picture_point{1, 2, 3}},
    {"a_zero_column", {{{"1", "0", "1", "2"}, {"1", "0", "-1", "0"}}}, 3,
     "Плоскости пересекаются по прямой: решений бесконечно много"},
    {"one_plane", {{{"0", "0", "2", "1"}}}, 3, "Все точки плоскости — решения: решений бесконечно много"},
    {"one_plane_three_times", {{{"1", "2", "3", "1"}, {"2", "4", "6", "2"}, {"-1", "-2", "-3", "-1"}}}, 3,
     "Плоскости совпадают: решений бесконечно много"},
    {"four_planes_apart", {{{"1", "0", "0", "0"}, {"0", "1", "0", "0"}, {"0", "0", "1", "0"}, {"1", "1", "1", "1"}}}, 3,
     "Плоскости не имеют общей точки: решений нет"},
    {"large_planes", {{{"1e12", "0", "0", "3e12"}, {"0", "2e12", "0", "-4e12"}, {"1e12", "1e12", "1e12", "1e12"}}}, 3,
     "Плоскости пересекаются в точке (3; -2; 0)", picture_point{3, -2, 0}},
    {"a_plane_without_unknowns", {{{"1", "1", "1", "6"}, {"0", "0", "0", "-2.5"}}}, 3,
     "Уравнение 2 сводится к 0 = -2.5: решений нет", std::nullopt, "Без плоскости: уравнение 2: 0 = -2.5"},
    {"one_unknown", {{{"2", "4"}}}, 0, "Рисунок строится для системы с 2 или 3 неизвестными, а в этой системе 1 неизвестная"},
    {"four_unknowns", {{{"1", "1", "1", "1", "4"}}}, 0,
     "Рисунок строится для системы с 2 или 3 неизвестными, а в этой системе 4 неизвестные"},
    {"sixteen_unknowns", {{row(17, "1")}}, 0,
     "Рисунок строится для системы с 2 или 3 неизвестными, а в этой системе 16 неизвестных"},
    {"nothing_typed", {{}}, 0, "Рисунок строится для системы с 2 или 3 неизвестными, а в этой системе все коэффициенты A равны нулю"},
    {"a_field_not_a_number", {{{"1", "x", "1"}}}, 0, "Поле A [1][2] не прочитано: 'x' is not a valid floating point value."},
};

// Makes GoogleTest print the name of a failing case and not the bytes of the struct.
void PrintTo(const picture_case& c, std::ostream* out) { *out << c.name; }

class picture_cases : public testing::TestWithParam<picture_case> {};

TEST_P(picture_cases, say_and_draw_what_the_system_is) {
    const picture_case& c = GetParam();
    const pictured p = picture_for(c.system);
    const system_picture& g = p.picture;
    EXPECT_EQ(g.sentence, c.sentence);
    EXPECT_EQ(g.unknowns, c.unknowns);
    EXPECT_EQ(g.undrawn, c.undrawn);
    EXPECT_EQ(g.kind_note, c.kind_note);
    // Stops the test here when only one side has a point, since the lines below dereference both.
    ASSERT_EQ(g.point.has_value(), c.point.has_value());
    if (c.point) {
        // Allows a few units in the last place for the expected literals; check_geometry compares
        // with the exact answer without any.
        EXPECT_DOUBLE_EQ(g.point->x, c.point->x);
        EXPECT_DOUBLE_EQ(g.point->y, c.point->y);
        EXPECT_DOUBLE_EQ(g.point->z, c.point->z);
    }
    // A fixed seed, so a failing case picks the same sample points when it is run again.
    std::mt19937 random(46);
    check_geometry(p, random);
}

INSTANTIATE_TEST_SUITE_P(table, picture_cases, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<picture_case>& info) { return std::string(info.param.name); });

// Random small integer systems, and ones made dependent on purpose (a row a combination of
// others, with or without a shifted right side), in 2 and 3 unknowns.
TEST(picture_random, every_system_keeps_the_promises) {
    // The generator's sequence is fixed by the standard, but the distributions' is not, so another
    // standard library may test other systems. A failure is therefore identified by the printed
    // rows and not by k.
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> digit(-9, 9);
    std::uniform_int_distribution<int> equations(1, 5);
    std::uniform_int_distribution<int> coin(0, 3);
    for (int k = 0; k < 400; ++k) {
        const std::size_t n = k % 2 ? 3 : 2;
        const std::size_t m = static_cast<std::size_t>(equations(random));
        std::vector<std::vector<int>> rows;
        for (std::size_t i = 0; i < m; ++i) {
            std::vector<int> r(n + 1);
            // The first row has no earlier one to build on, and random() % i would divide by zero
            // for i = 0.
            if (i >= 1 && coin(random) == 0) {
                // A multiple or a sum of earlier rows, its right side kept or moved.
                const std::vector<int>& a = rows[static_cast<std::size_t>(random() % i)];
                const std::vector<int>& b = rows[static_cast<std::size_t>(random() % i)];
                // The remainder keeps the sign, so digit % 3 is -2 to 2 and f is 0 to 4. A row is
                // then at most five times the largest earlier entry plus 9, which over five rows
                // stays below 7100, far from overflowing an int.
                const int f = digit(random) % 3 + 2;
                for (std::size_t j = 0; j <= n; ++j) r[j] = a[j] * f + (coin(random) ? b[j] : 0);
                // Moving just the right side is what turns a dependent row into a parallel or
                // contradictory one.
                if (coin(random) == 0) r[n] += digit(random);
            } else {
                // A quarter of the numbers are forced to zero, besides the zeros digit gives
                // itself, so that missing unknowns and rows like 0 = 5 turn up often.
                for (int& v : r) v = coin(random) == 0 ? 0 : digit(random);
            }
            rows.push_back(r);
        }
        typed_system system;
        for (const auto& r : rows) {
            row texts;
            for (int v : r) texts.push_back(std::to_string(v));
            system.rows.push_back(texts);
        }
        const pictured p = picture_for(system);
        // Writes the system out as "1 1 5 | 1 -1 -1 | " for the trace, so that a failure can be
        // copied into the table above.
        std::ostringstream shown;
        for (const auto& r : system.rows) {
            for (const auto& t : r) shown << t << ' ';
            shown << "| ";
        }
        SCOPED_TRACE(shown.str());
        // A random system may have too few unknowns to draw: "2 0 | 4" gives the same fields as a
        // system in x alone. Its sentence must then say what a picture needs.
        if (p.picture.drawn()) check_geometry(p, random);
        else EXPECT_NE(p.picture.sentence.find("Рисунок строится"), std::string::npos) << p.picture.sentence;
    }
}

TEST(picture_texts, legend_and_ticks_with_the_settings_separator) {
    // Commas in the input and in the output come from the same settings. The legend drops a
    // coefficient of 1 and a term of 0: "-1" gives "- y", and the second row has no x at all.
    const pictured p = picture_for({{{"1,5", "-1", "2"}, {"0", "-2,25", "1"}}}, with_separator(","));
    ASSERT_EQ(p.picture.equations.size(), 2U);
    EXPECT_EQ(p.picture.equations[0].text, "1,5x - y = 2");
    EXPECT_EQ(p.picture.equations[1].text, "-2,25y = 1");
    // Round ticks: 1, 2 or 5 times a power of ten, their texts with the separator.
    const double step = p.picture.tick_step;
    // Splits the step into a leading digit and a power of ten: 0.5 has log10 of about -0.3, whose
    // floor is -1, so the power is 0.1 and the leading part 5.
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    const double leading = step / power;
    EXPECT_TRUE(std::fabs(leading - 1) < 1e-9 || std::fabs(leading - 2) < 1e-9 || std::fabs(leading - 5) < 1e-9) << step;
    for (std::size_t axis = 0; axis < 2; ++axis) {
        // Without this the loop below would pass on an axis that has no ticks.
        ASSERT_FALSE(p.picture.ticks[axis].empty());
        for (std::size_t i = 0; i < p.picture.ticks[axis].size(); ++i) {
            const double t = p.picture.ticks[axis][i];
            EXPECT_GE(t, p.picture.view[2 * axis]);
            EXPECT_LE(t, p.picture.view[2 * axis + 1]);
            // Ticks lie on whole multiples of the step, not at steps counted from the view's edge.
            // With a step of 0.5, 1.5 passes as 3 and 1.7 fails as 3.4.
            EXPECT_NEAR(t / step, std::round(t / step), 1e-9);
            EXPECT_EQ(p.picture.tick_texts[axis][i].find('.'), std::string::npos);
        }
    }
}

TEST(picture_texts, numbers_of_the_prose) {
    const TFormatSettings comma = with_separator(",");
    // A fraction whose decimal form ends is written as a decimal, and others stay as a ratio in
    // lowest terms. A double has no ratio to show and is cut to six digits.
    EXPECT_EQ(picture_number(exact_fraction{2, 1}, comma), "2");
    EXPECT_EQ(picture_number(exact_fraction{-1, 2}, comma), "-0,5");
    EXPECT_EQ(picture_number(exact_fraction{13, 7}, comma), "13/7");
    EXPECT_EQ(picture_number(exact_fraction{1, 3}, comma), "1/3");
    EXPECT_EQ(picture_number(1.0 / 3.0, comma), "0,333333");
    // Compared exactly: one division of two small whole numbers is correctly rounded, so 1.0 / 3.0
    // is itself the nearest double to one third.
    EXPECT_EQ(nearest_double(exact_fraction{1, 3}), 1.0 / 3.0);
    EXPECT_EQ(nearest_double(exact_fraction{-13, 7}), -13.0 / 7.0);
    // 10^30 does not fit in 64 bits, so these two show that a large numerator or denominator is
    // still rounded to the same double as the literal.
    EXPECT_EQ(nearest_double(exact_fraction{power_of_ten(30), 1}), 1e30);
    EXPECT_EQ(nearest_double(exact_fraction{1, power_of_ten(30)}), 1e-30);
}

}  // namespace
