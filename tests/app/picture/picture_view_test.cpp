/*
 * Checks the arithmetic behind moving about in a picture. In the plane, zoomed and moved take a
 * view box and return a new one; in space, turned changes the two angles, project maps a point to
 * the screen with a depth, and painting_order sorts the planes by it. The functions get hand-made
 * views and pictures, so no system has to be solved first.
 */
#include "picture/picture_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(picture_view, zooms_about_a_point_that_stays_put_and_stops_at_the_doubles_limits) {
    const picture_view_box first{-2, 6, -1, 7};
    const struct {
        const char* name;
        picture_view_box view;
        // A factor above 1 zooms in and divides the view's width; x and y are the point that must
        // stay put.
        double factor, x, y;
        bool changes;
    } cases[] = {
        {"in_about_the_middle", first, 1.25, 2, 3, true},
        {"out_about_a_corner", first, 1 / 1.25, -2, -1, true},
        {"in_about_a_point_off_centre", {10, 20, 30, 50}, 2, 12, 45, true},
        {"in_beyond_the_digits_of_the_numbers", {1e6, 1e6 + 1e-6, 1e6, 1e6 + 1e-6}, 100, 1e6, 1e6, false},
        {"out_beyond_a_trillion_first_views", {-4e12, 4e12, -4e12, 4e12}, 1 / 1.25, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const picture_view_box v = zoomed(c.view, c.factor, c.x, c.y, first);
        // A refused zoom returns the very view it was given, so the comparison is exact. The
        // inward case would leave a width of 1e-8 near 1e6, where neighbouring doubles are about
        // 1.2e-10 apart. The outward one starts at 8e12, already a trillion times the first width
        // of 8.
        if (!c.changes) {
            EXPECT_EQ(v, c.view);
            continue;
        }
        const double width = c.view[1] - c.view[0];
        EXPECT_NEAR(v[1] - v[0], width / c.factor, 1e-12 * width);
        EXPECT_NEAR(v[3] - v[2], (c.view[3] - c.view[2]) / c.factor, 1e-12 * width);
        // The point keeps its place in the view, as fractions of the width and the height.
        EXPECT_NEAR((c.x - v[0]) / (v[1] - v[0]), (c.x - c.view[0]) / width, 1e-12);
        EXPECT_NEAR((c.y - v[2]) / (v[3] - v[2]), (c.y - c.view[2]) / (c.view[3] - c.view[2]), 1e-12);
    }
}

TEST(picture_view, moves_by_fractions_of_the_view) {
    // The fractions are of the view's own width and height: 0.1 of 10 moves x by 1, and -0.5 of 20
    // moves y by -10.
    EXPECT_EQ(moved({0, 10, 0, 20}, 0.1, 0), (picture_view_box{1, 11, 0, 20}));
    EXPECT_EQ(moved({0, 10, 0, 20}, 0, -0.5), (picture_view_box{0, 10, -10, 10}));
}

TEST(picture_view, turns_round_and_never_past_the_poles) {
    // The azimuth wraps, so 175 + 10 = 185 becomes -175, and 540 becomes 180, not -180. The
    // elevation is held instead: 85 + 10 stops at 89.
    const struct {
        picture_turn from;
        double azimuth, elevation;
        picture_turn to;
    } cases[] = {
        {first_turn, turn_step, 0, {first_turn.azimuth + turn_step, first_turn.elevation}},
        {{175, 0}, 10, 0, {-175, 0}},
        {{-175, 0}, -10, 0, {175, 0}},
        {{0, 0}, 540, 0, {180, 0}},
        {{0, 85}, 0, 10, {0, 89}},
        {{0, -85}, 0, -10, {0, -89}},
    };
    for (const auto& c : cases) {
        const picture_turn t = turned(c.from, c.azimuth, c.elevation);
        EXPECT_DOUBLE_EQ(t.azimuth, c.to.azimuth) << c.from.azimuth << " + " << c.azimuth;
        EXPECT_DOUBLE_EQ(t.elevation, c.to.elevation) << c.from.elevation << " + " << c.elevation;
    }
}

TEST(picture_view, the_box_stays_within_its_circle_whatever_the_turn_and_z_is_up) {
    system_picture p;
    p.unknowns = 3;
    // A cube of side 6 about (1; 2; 3). The checks below take half a side as one unit on the
    // screen, which puts the corners at most √3 from the middle.
    p.box = {-2, 4, -1, 5, 0, 6};
    for (double azimuth = -180; azimuth < 180; azimuth += 15)
        for (double elevation = -89; elevation <= 89; elevation += 17)
            for (const picture_point& corner : box_corners(p)) {
                const seen_point s = project(p, corner, {azimuth, elevation});
                EXPECT_LE(std::hypot(s.u, s.v), std::sqrt(3.0) + 1e-12);
                EXPECT_LE(std::fabs(s.depth), std::sqrt(3.0) + 1e-12);
            }
    // Seen from the side, the top of the box is up and its middle in the middle.
    EXPECT_NEAR(project(p, {1, 2, 6}, {0, 0}).v, 1, 1e-12);
    EXPECT_NEAR(project(p, {1, 2, 3}, {0, 0}).u, 0, 1e-12);
    // From above, the far side (y max at azimuth 0) is higher on the screen and farther.
    const seen_point near_side = project(p, {1, -1, 3}, {0, 30});
    const seen_point far_side = project(p, {1, 5, 3}, {0, 30});
    EXPECT_GT(far_side.v, near_side.v);
    EXPECT_GT(far_side.depth, near_side.depth);
}

// The plane at y = -0.5 is pushed first and gets index 0, the one at y = 0.5 index 1. Half a turn
// swaps near and far, so the order must swap with it.
TEST(picture_view, paints_the_farthest_plane_first) {
    system_picture p;
    p.unknowns = 3;
    p.box = {-1, 1, -1, 1, -1, 1};
    // Two planes y = 0.5 (far at azimuth 0) and y = -0.5 (near), as squares.
    for (const double y : {-0.5, 0.5})
        p.planes.push_back({p.planes.size(), {{-1, y, -1}, {1, y, -1}, {1, y, 1}, {-1, y, 1}}});
    EXPECT_EQ(painting_order(p, {0, 0}), (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(painting_order(p, {180, 0}), (std::vector<std::size_t>{0, 1}));
}

}  // namespace
