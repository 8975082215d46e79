#pragma once

#include <algorithm>
#include <cstddef>

#include "grid.h"

// Where the main window's controls stand, in pixels of its content area: one table that the
// window builds itself from and the web page repeats through its module, so that a change of
// layout is made once.

struct pixel_rect {
    int left;
    int top;
    int width;
    int height;
};

// A field and its label, which stands above it and is as wide as its caption.
struct field_layout {
    pixel_rect field;
    int label_left;
    int label_top;
};

inline constexpr pixel_rect main_window_bounds{120, 180, 1359, 915};
inline constexpr pixel_rect button1_bounds{24, 80, 2217, 41};
inline constexpr pixel_rect button2_bounds{24, 24, 369, 41};
inline constexpr pixel_rect button3_bounds{432, 24, 401, 41};

inline constexpr int field_width = 97;
inline constexpr int field_height = 28;
inline constexpr int label_height = 20;
// The top of the first row of labels: everything above it is the buttons' strip.
inline constexpr int grid_top = 136;

namespace window_layout_detail {

inline constexpr int row_pitch = 64;
inline constexpr int column_pitch = 128;
inline constexpr int a_left = 16;
inline constexpr int y_left = 2144;
inline constexpr int x_left = 2351;
inline constexpr int first_field_top = grid_top + 24;
// How far right of its field a label starts in A, in Y and in X.
inline constexpr int a_label_indent = 8;
inline constexpr int y_label_indent = 16;
inline constexpr int x_label_indent = 25;
// The window's margin below the last row of fields.
inline constexpr int bottom_margin = 17;

constexpr field_layout at(int left, int top, int label_indent) {
    return {{left, top, field_width, field_height}, left + label_indent, top - 24};
}

// Rows 14 to 16 of Y and X stand one pixel higher than the grid's pitch.
constexpr int column_field_top(std::size_t row) {
    return first_field_top + row_pitch * int(row) - (row >= 13 ? 1 : 0);
}

}  // namespace window_layout_detail

// An A or Y field by its place in [A | Y].
constexpr field_layout grid_field_layout(std::size_t row, std::size_t column) {
    using namespace window_layout_detail;
    if (column == y_column) return at(y_left, column_field_top(row), y_label_indent);
    return at(a_left + column_pitch * int(column), first_field_top + row_pitch * int(row), a_label_indent);
}

constexpr field_layout result_field_layout(std::size_t row) {
    using namespace window_layout_detail;
    return at(x_left, column_field_top(row), x_label_indent);
}

// The grid's area at the web page's size choice, in pixels from grid_top: as wide as X's
// right edge and the margin the window keeps left of A, as high as the last shown row and
// the window's margin below it; Button1 reaches from its own left to Y's right edge, as in
// the window (at the full order exactly button1_bounds). Below the full order X's column
// may widen to show its longest text whole; at the full order it keeps the window's width.
struct grid_extent {
    int width;
    int height;
    int button1_width;
    bool x_widens;
};
constexpr grid_extent sized_grid_extent(std::size_t order);

// How far left Y and X (fields and labels) move when only a system of that order is shown
// (the web page's size choice): they stand right beside A's last shown column, as far from
// it as from A's 16th in the window.
constexpr int order_shift(std::size_t order) {
    return window_layout_detail::column_pitch * int(matrix_order - order);
}

constexpr grid_extent sized_grid_extent(std::size_t order) {
    using namespace window_layout_detail;
    const int shift = order_shift(order);
    const field_layout last_a = grid_field_layout(order - 1, order - 1);
    const field_layout last_x = result_field_layout(order - 1);
    const int bottom = std::max(last_a.field.top, last_x.field.top) + field_height;
    const int y_right = grid_field_layout(0, y_column).field.left + field_width - shift;
    return {last_x.field.left + field_width - shift + a_left, bottom - grid_top + bottom_margin,
            y_right - button1_bounds.left, order < matrix_order};
}
