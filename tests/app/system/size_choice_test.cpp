// The rules of a front end with a size choice (the web page): which sizes there are, the
// one a visit opens at, how far a change enlarges it, and what Button1 draws at a size.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "system/block_paste.h"
#include "system/system_order.h"
#include "window/window_layout.h"
#include "window/window_texts.h"

namespace {

TEST(size_choice, reads_a_kept_size_only_when_it_names_one) {
    const std::pair<const char*, std::optional<std::size_t>> cases[] = {
        {"1", 1}, {"3", 3}, {"16", 16},
        {"0", std::nullopt}, {"17", std::nullopt}, {"016", std::nullopt}, {"3.0", std::nullopt},
        {" 3", std::nullopt}, {"3 ", std::nullopt}, {"-3", std::nullopt}, {"", std::nullopt},
        {"null", std::nullopt}, {"99999999999999999999999", std::nullopt},
    };
    for (const auto& [text, order] : cases) EXPECT_EQ(kept_system_order(text), order) << '"' << text << '"';
}

TEST(size_choice, opens_at_the_kept_or_first_size_never_hiding_a_field) {
    struct opening_case {
        std::optional<std::size_t> kept;
        bool phone;
        std::size_t needed;
        std::size_t opens_at;
    };
    const opening_case cases[] = {
        {std::nullopt, false, 1, 16},  // a first visit on a wide screen: the window's grid
        {std::nullopt, true, 1, 3},    // on a phone: the help's 3 x 3 example fits
        {std::nullopt, true, 5, 5},    // a kept field beyond 3 that is not zero
        {7, true, 1, 7},               // the kept size, wherever
        {2, false, 1, 2},
        {2, false, 9, 9},
        {16, true, 1, 16},
    };
    for (const opening_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kept " << c.kept.value_or(0) << ", phone " << c.phone
                                        << ", needed " << c.needed);
        EXPECT_EQ(opening_system_order(c.kept, c.phone, c.needed), c.opens_at);
    }
}

TEST(size_choice, a_change_enlarges_the_size_to_what_it_needs_and_never_beyond_the_grid) {
    struct fitting_case {
        std::size_t asked;
        std::size_t needed;
        std::size_t reach;
        std::size_t shown;
    };
    const fitting_case cases[] = {
        {3, 1, 0, 3},   {3, 5, 0, 5},   {3, 1, 4, 4},  {8, 5, 6, 8},
        {2, 3, 16, 16}, {0, 1, 0, 1},   {20, 1, 0, 16},
    };
    for (const fitting_case& c : cases)
        EXPECT_EQ(fitting_system_order(c.asked, c.needed, c.reach), c.shown)
            << c.asked << ", " << c.needed << ", " << c.reach;
}

TEST(size_choice, a_paste_reaches_the_order_that_holds_its_every_cell) {
    struct reach_case {
        const char* block;
        std::size_t row;
        std::size_t column;
        std::size_t reach;
    };
    const reach_case cases[] = {
        {"1;2", 0, 0, 2},                 // A[1][1], A[1][2]
        {"1\n2\n3", 0, 0, 3},             // three rows of column 1
        {"1;2", 2, 15, 16},               // A[3][16] and Y[3]: A's column 16
        {"7", 4, y_column, 5},            // Y counts by its row only
        {"1;2\n3;4", 9, 3, 11},           // rows 10-11, columns 4-5
    };
    for (const reach_case& c : cases)
        EXPECT_EQ(block_reach(block_cells(c.block, c.row, c.column)), c.reach) << c.block;
}

TEST(size_choice, button1_draws_its_caption_only_at_the_window_s_width) {
    struct caption_case {
        std::size_t order;
        bool phone;
        bool caption;
    };
    const caption_case cases[] = {{16, false, true}, {15, false, false}, {3, false, false},
                                  {16, true, false}, {3, true, false}};
    for (const caption_case& c : cases)
        EXPECT_EQ(button1_shows_caption(c.order, c.phone), c.caption) << c.order << (c.phone ? " phone" : "");
}

TEST(size_choice, the_grid_s_area_follows_the_size_and_is_the_window_s_at_16) {
    struct extent_case {
        std::size_t order;
        grid_extent extent;
    };
    // The window's content: X's right edge 2448 and A's left margin; its rows 14 to 16 of Y
    // and X stand a pixel higher, so A's last row is the lowest.
    const extent_case cases[] = {
        {16, {2464, 1029, 2217, false}}, {3, {800, 197, 553, true}}, {1, {544, 69, 297, true}}};
    for (const extent_case& c : cases) {
        const grid_extent extent = sized_grid_extent(c.order);
        EXPECT_EQ(extent.width, c.extent.width) << c.order;
        EXPECT_EQ(extent.height, c.extent.height) << c.order;
        EXPECT_EQ(extent.button1_width, c.extent.button1_width) << c.order;
        EXPECT_EQ(extent.x_widens, c.extent.x_widens) << c.order;
    }
    EXPECT_EQ(sized_grid_extent(matrix_order).button1_width, button1_bounds.width);
}

// Why the smaller sizes are not offered: the first field, in the solve's order, of those
// that need the smallest size offered; nothing when every size is.
TEST(size_choice, a_size_not_offered_names_the_field_that_keeps_it_out) {
    TFormatSettings comma;
    TFormatSettings point;
    point.DecimalSeparator = ".";
    const auto with = [](std::initializer_list<std::pair<grid_place, const char*>> given) {
        system_field_texts texts;
        texts.fill("0");
        for (const auto& [at, text] : given) texts[field_index(at.row, at.column)] = text;
        return texts;
    };
    const struct {
        const char* name;
        system_field_texts texts;
        const TFormatSettings& settings;
        std::string why;
    } cases[] = {
        {"every field zero", with({}), comma, ""},
        {"a number in the first field only", with({{{0, 0}, "5"}}), comma, ""},
        {"a row below", with({{{2, 0}, "2,5"}}), comma, "Размеры меньше 3 скрыли бы поле A [3][1], а в нём не ноль."},
        {"the first of two that need the same size",
         with({{{2, 1}, "1"}, {{1, 2}, "1"}, {{2, y_column}, "1"}}), comma,
         "Размеры меньше 3 скрыли бы поле A [2][3], а в нём не ноль."},
        {"the field of the largest size, not the first",
         with({{{0, 1}, "1"}, {{4, y_column}, "abc"}}), comma,
         "Размеры меньше 5 скрыли бы поле Y[5], а в нём не ноль."},
        {"an empty field is no zero", with({{{1, 1}, ""}}), comma,
         "Размеры меньше 2 скрыли бы поле A [2][2], а в нём не ноль."},
        {"a comma that the point does not read", with({{{15, 15}, "0,0"}}), point,
         "Размеры меньше 16 скрыли бы поле A [16][16], а в нём не ноль."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sizes_not_offered_text(c.texts, c.settings), c.why);
        EXPECT_EQ(field_needing_order(c.texts, c.settings).has_value(), !c.why.empty());
    }
}

std::vector<std::string> tab_names(std::size_t order) {
    std::vector<std::string> names;
    for (const tab_stop& stop : tab_order(order)) names.push_back(tab_stop_name(stop));
    return names;
}

// Tab's order: below 16 an equation at a time, Y after its A, X after the last; the whole
// grid as laid out.
TEST(size_choice, tab_goes_an_equation_at_a_time_below_the_whole_grid) {
    EXPECT_EQ(tab_names(1), (std::vector<std::string>{"a0101", "y01", "x01"}));
    EXPECT_EQ(tab_names(3), (std::vector<std::string>{"a0101", "a0102", "a0103", "y01", "a0201", "a0202", "a0203", "y02",
                                                      "a0301", "a0302", "a0303", "y03", "x01", "x02", "x03"}));
    const std::vector<std::string> whole = tab_names(16);
    ASSERT_EQ(whole.size(), field_count + matrix_order);
    for (std::size_t i = 0; i < field_count; ++i) EXPECT_EQ(whole[i], field_object_name(i)) << i;
    for (std::size_t r = 0; r < matrix_order; ++r) EXPECT_EQ(whole[field_count + r], result_object_name(r)) << r;
    // Every order visits each of its shown fields once, and only those.
    for (std::size_t n = smallest_order; n < largest_order; ++n) {
        const std::vector<std::string> names = tab_names(n);
        EXPECT_EQ(names.size(), n * (n + 1) + n) << n;
        for (std::size_t i = 0; i < field_count; ++i)
            EXPECT_EQ(std::count(names.begin(), names.end(), field_object_name(i)), in_system_of_order(i, n) ? 1 : 0)
                << n << " " << field_object_name(i);
    }
}

}  // namespace
