#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid.h"
#include "number_text.h"
#include "system/system_writer.h"

// The order of the system a front end shows: at order n only A[1..n][1..n] and Y[1..n]
// are shown and every other field of A and Y holds zero. The web page lets a phone show a
// small system whole; the window always shows order 16.

// The orders a front end may show: 1 to the grid's.
inline constexpr std::size_t smallest_order = 1;
inline constexpr std::size_t largest_order = matrix_order;

// Whether the field of the solve's index belongs to the system of that order.
bool in_system_of_order(std::size_t index, std::size_t order);

// The smallest order whose system holds the field at that place of [A | Y].
std::size_t order_holding(grid_place at);

// The smallest order (1 to 16) whose system holds every A and Y field that does not read
// as zero, read as the solve reads it with these settings: a text that is no number (also
// an empty one) is not zero, so that nothing a person typed is ever left out of sight.
std::size_t smallest_system_order(const system_field_texts& texts, const TFormatSettings& settings);

// The field that keeps every smaller size from being offered: of the fields that do not read
// as zero and need smallest_system_order's order, the first in the solve's order; none at
// order 1, where every size is offered.
std::optional<std::size_t> field_needing_order(const system_field_texts& texts, const TFormatSettings& settings);

// A field that Tab visits: an A or Y field (column y_column is Y), or X[row] (no column).
struct tab_stop {
    std::size_t row;
    std::optional<std::size_t> column;
    friend bool operator==(const tab_stop&, const tab_stop&) = default;
};
// Its object name: "a0203", "y02", "x02".
std::string tab_stop_name(const tab_stop& stop);

// The shown fields in the order Tab (and Enter on the page) visits them. The whole grid of
// 16 keeps the window's fixed order: A row by row, then Y, then X. A smaller system is
// typed as it is read, an equation at a time: A[i][1] … A[i][n], then Y[i], then the next
// equation; X follows the last.
std::vector<tab_stop> tab_order(std::size_t order);

// A size kept from an earlier visit, as the page stores it (its decimal text): the order
// it names, or none for anything else ("016", "3.0", "17" or a text that is no number).
std::optional<std::size_t> kept_system_order(std::string_view text);

// The size a first visit shows: the window's on a wide screen; 3 on a phone, since the
// help's example is a 3 x 3 system, most systems typed by hand are that small, and three
// columns of A, then Y and X, fit the narrowest phone (360 px) with X readable whole and
// fields big enough to touch. A larger size is one choice away, and kept.
std::size_t first_system_order(bool phone);

// The size the page opens at: the kept one when the typed work came back with it, else
// the first; never below needed, the smallest order that shows every field not zero.
std::size_t opening_system_order(std::optional<std::size_t> kept, bool phone, std::size_t needed);

// The size after a change (a choice, a paste, a drop, an undo, a separator): the one asked
// for, enlarged so that nothing needed is out of sight: every field not zero (needed) and
// every cell a paste filled (reach, block_reach's).
std::size_t fitting_system_order(std::size_t asked, std::size_t needed, std::size_t reach = 0);
