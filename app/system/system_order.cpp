/*
 * Works out how large a system to show, from order 1 to 16, and which fields belong to it. The
 * fields' texts are parsed to find the smallest order that hides nothing nonzero;
 * opening_system_order and fitting_system_order take such an order as needed, a floor under the
 * kept or chosen size. tab_order lists the stops for a given size. No state is held between calls.
 */
#include "system/system_order.h"

#include <algorithm>
#include <charconv>

#include "exceptions.h"
#include "fraction_text.h"
#include "grid.h"

namespace {

bool reads_as_zero(const std::string& text, const TFormatSettings& settings) {
    try {
        return StrToFraction(text, settings) == 0.0;
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace

bool in_system_of_order(std::size_t index, std::size_t order) {
    const grid_place at = field_place(index);
    return at.row < order && (at.column < order || at.column == y_column);
}

std::size_t order_holding(grid_place at) {
    // Places count from 0, hence the 1 added: A at row 1, column 4 needs order 5. Y is shown at
    // every order, so only its row counts.
    return 1 + std::max(at.row, at.column == y_column ? std::size_t{0} : at.column);
}

std::size_t smallest_system_order(const system_field_texts& texts, const TFormatSettings& settings) {
    std::size_t order = 1;
    for (std::size_t i = 0; i < field_count; ++i) {
        if (in_system_of_order(i, order)) continue;
        // Only a field beyond the order found so far can raise it; most are zero.
        if (!reads_as_zero(texts[i], settings)) order = std::max(order, order_holding(field_place(i)));
    }
    return order;
}

std::optional<std::size_t> field_needing_order(const system_field_texts& texts, const TFormatSettings& settings) {
    const std::size_t order = smallest_system_order(texts, settings);
    if (order == smallest_order) return std::nullopt;
    // Above order 1 this search finds a field, since the order was raised to exactly what one
    // nonzero field needs.
    for (std::size_t i = 0; i < field_count; ++i)
        if (order_holding(field_place(i)) == order && !reads_as_zero(texts[i], settings)) return i;
    return std::nullopt;
}

std::string tab_stop_name(const tab_stop& stop) {
    return stop.column ? field_object_name(field_index(stop.row, *stop.column)) : result_object_name(stop.row);
}

std::vector<tab_stop> tab_order(std::size_t order) {
    std::vector<tab_stop> stops;
    if (order >= matrix_order) {
        for (std::size_t i = 0; i < field_count; ++i) stops.push_back({field_place(i).row, field_place(i).column});
    } else {
        for (std::size_t row = 0; row < order; ++row) {
            for (std::size_t column = 0; column < order; ++column) stops.push_back({row, column});
            stops.push_back({row, y_column});
        }
    }
    for (std::size_t row = 0; row < std::min(order, matrix_order); ++row) stops.push_back({row, std::nullopt});
    return stops;
}

std::optional<std::size_t> kept_system_order(std::string_view text) {
    std::size_t order = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, order);
    // from_chars stops at the first character that is no digit, so "3.0" fails on stop != end; an
    // empty or overflowing text sets error.
    if (error != std::errc{} || stop != end || text.starts_with('0')) return std::nullopt;
    if (order < smallest_order || order > largest_order) return std::nullopt;
    return order;
}

std::size_t first_system_order(bool phone) {
    return phone ? 3 : largest_order;
}

std::size_t opening_system_order(std::optional<std::size_t> kept, bool phone, std::size_t needed) {
    return fitting_system_order(kept.value_or(first_system_order(phone)), needed);
}

std::size_t fitting_system_order(std::size_t asked, std::size_t needed, std::size_t reach) {
    // The upper limit is applied last and so wins: asked 3, needed 5, reach 4 gives 5, while reach
    // 20 gives 16.
    return std::min(largest_order, std::max({asked, needed, reach, smallest_order}));
}
