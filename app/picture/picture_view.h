#pragma once

#include <array>
#include <string_view>

#include "picture/system_picture.h"

// How a picture is looked at, shared by the window, the page and the terminal: the colour
// of each equation, and for 3 unknowns the program's own small projection (orthographic,
// z up), turned by two angles.

// The equations' colours by row, distinct on white and from each other; semi-transparent
// planes keep them apart where they overlap.
inline constexpr std::array<std::string_view, 16> equation_colours{
    "#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2", "#17becf",
    "#bcbd22", "#393b79", "#ad494a", "#637939", "#843c39", "#7b4173", "#3182bd", "#636363",
};
constexpr std::string_view equation_colour(std::size_t row) { return equation_colours[row % equation_colours.size()]; }

// The angles the viewer looks from, in degrees: around the z axis, and above the x–y plane.
struct picture_turn {
    double azimuth = 30.0;
    double elevation = 20.0;
    friend bool operator==(const picture_turn&, const picture_turn&) = default;
};

// The first view, and the terminal's one view: azimuth 30°, elevation 20°.
inline constexpr picture_turn first_turn{};

// One arrow key's turn, in degrees; a drag across the whole drawing turns it half round.
inline constexpr double turn_step = 5.0;
inline constexpr double drag_turn = 180.0;

// A view of 2 unknowns (xmin xmax ymin ymax, system units), zoomed and moved. One "+" or
// wheel notch zooms by zoom_step; one arrow moves by move_step of the view.
using picture_view_box = std::array<double, 4>;
inline constexpr double zoom_step = 1.25;
inline constexpr double move_step = 0.1;

// The view zoomed in by `factor` (below 1: out) about the point (x, y), which stays where it
// is in the view; as it was where the new view would lie beyond the doubles' precision (a
// side below 1e-12 of the numbers) or 1e12 times wider than `first`.
picture_view_box zoomed(const picture_view_box& view, double factor, double x, double y, const picture_view_box& first);

// The view moved by `right` and `up`, in fractions of its width and height.
picture_view_box moved(const picture_view_box& view, double right, double up);

// The turn by the given degrees: the azimuth kept within (-180, 180], the elevation within
// [-89, 89] so that z never points at the viewer.
picture_turn turned(const picture_turn& turn, double azimuth_by, double elevation_by);

// A point as seen: u to the right and v up in units of half the box's side about its
// centre (the whole box within √3 of the centre whatever the turn); depth away from the
// viewer in the same units.
struct seen_point {
    double u = 0.0;
    double v = 0.0;
    double depth = 0.0;
};
seen_point project(const system_picture& picture, const picture_point& point, const picture_turn& turn);

// The box's 8 corners (bit 0: x max, bit 1: y max, bit 2: z max) and its 12 edges as pairs
// of corners.
std::array<picture_point, 8> box_corners(const system_picture& picture);
inline constexpr std::array<std::array<int, 2>, 12> box_edges{{
    {0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7},
}};

// The planes' polygons in the order to paint them, the farthest first (by their centres'
// depth).
std::vector<std::size_t> painting_order(const system_picture& picture, const picture_turn& turn);
