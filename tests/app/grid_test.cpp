// The grid's one home: the solve's order, the places, the names, and the window's pixels
// that the page draws from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "grid.h"
#include "window/window_layout.h"

namespace {

// Takes each index to its place and back, which fails as soon as two indices share a place. The
// set drops repeated names, so its size reaches field_count only if no two fields share one.
TEST(grid, every_field_has_one_place_and_back) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < field_count; ++i) {
        const grid_place at = field_place(i);
        EXPECT_EQ(field_index(at.row, at.column), i);
        names.insert(field_object_name(i));
    }
    EXPECT_EQ(names.size(), field_count);
}

struct name_case {
    std::size_t index;
    const char* object_name;
    const char* label;
    const char* short_name;
};

TEST(grid, names_a_field_as_the_window_the_label_and_the_terminal_do) {
    // The cases sit at the edges of the numbering: the first and last A fields, the first and last
    // Y, and one field inside A. Y begins at a_field_count, right after A [16][16], so an index
    // off by one there would name a field of the wrong kind.
    const name_case cases[] = {{0, "a0101", "A [1][1]", "A[1][1]"},
                               {field_index(2, 11), "a0312", "A [3][12]", "A[3][12]"},
                               {a_field_count - 1, "a1616", "A [16][16]", "A[16][16]"},
                               {a_field_count, "y01", "Y[1]", "Y[1]"},
                               {field_count - 1, "y16", "Y[16]", "Y[16]"}};
    for (const name_case& c : cases) {
        const grid_place at = field_place(c.index);
        EXPECT_EQ(field_object_name(c.index), c.object_name);
        EXPECT_EQ(grid_field_name(at.row, at.column), c.label);
        EXPECT_EQ(field_short_name(c.index), c.short_name);
    }
    // Results are numbered apart from the fields, from zero: index 8 is X[9].
    EXPECT_EQ(result_object_name(0), "x01");
    EXPECT_EQ(result_object_name(15), "x16");
    EXPECT_EQ(result_field_name(8), "X[9]");
}

struct layout_case {
    const char* name;
    field_layout place;
    field_layout expected;
};

TEST(window_layout, stands_each_field_where_the_window_has_always_had_it) {
    // The grid's pitch is 128 across and 64 down: a1616 stands at 16 + 15 · 128 = 1936 and 160 +
    // 15 · 64 = 1120. For y14 the pitch alone would give 160 + 13 · 64 = 992, and the expected top
    // is 991. Each label's top is 24 above its field's.
    const layout_case cases[] = {
        {"a0101", grid_field_layout(0, 0), {{16, 160, 97, 28}, 24, 136}},
        {"a1616", grid_field_layout(15, 15), {{1936, 1120, 97, 28}, 1944, 1096}},
        {"y13", grid_field_layout(12, y_column), {{2144, 928, 97, 28}, 2160, 904}},
        // From the 14th row Y and X stand a pixel higher than the grid's pitch.
        {"y14", grid_field_layout(13, y_column), {{2144, 991, 97, 28}, 2160, 967}},
        {"x01", result_field_layout(0), {{2351, 160, 97, 28}, 2376, 136}},
        {"x16", result_field_layout(15), {{2351, 1119, 97, 28}, 2376, 1095}},
    };
    for (const layout_case& c : cases) {
        // Adds the case's name to a failure; the six comparisons below read the same for each
        // entry.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.place.field.left, c.expected.field.left);
        EXPECT_EQ(c.place.field.top, c.expected.field.top);
        EXPECT_EQ(c.place.field.width, c.expected.field.width);
        EXPECT_EQ(c.place.field.height, c.expected.field.height);
        EXPECT_EQ(c.place.label_left, c.expected.label_left);
        EXPECT_EQ(c.place.label_top, c.expected.label_top);
    }
}

}  // namespace
