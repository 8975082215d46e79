/*
 * Finds the smallest system order that leaves no nonzero field out, by growing the order from 1 in
 * a single pass over the fields.
 */
#include "system_order.h"

#include <algorithm>

#include "exceptions.h"
#include "grid.h"

namespace {

bool reads_as_zero(const std::string& text, const TFormatSettings& settings) {
    try {
        return StrToFloat(text, settings) == 0.0;
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace

bool in_system_of_order(std::size_t index, std::size_t order) {
    const grid_place at = field_place(index);
    return at.row < order && (at.column < order || at.column == y_column);
}

std::size_t smallest_system_order(const system_field_texts& texts, const TFormatSettings& settings) {
    std::size_t order = 1;
    for (std::size_t i = 0; i < field_count; ++i) {
        // Fields inside the current order are skipped unparsed: once a nonzero A[2][5] has raised
        // it to 5, A[3][4] is not read.
        if (in_system_of_order(i, order)) continue;
        const grid_place at = field_place(i);
        // Only a field beyond the order found so far can raise it; most are zero.
        if (!reads_as_zero(texts[i], settings))
            order = std::max(order, 1 + std::max(at.row, at.column == y_column ? std::size_t{0} : at.column));
    }
    return order;
}
