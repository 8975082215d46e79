/*
 * Scans all fields once for the smallest top-left block holding the non-zero ones, each overload
 * supplying its own test for zero.
 */
#include "answer/system_in_use.h"

#include <algorithm>

#include "grid.h"

namespace {

template <class NonZero>
system_block block_where(NonZero non_zero) {
    system_block b;
    for (std::size_t i = 0; i < field_count; ++i) {
        const grid_place at = field_place(i);
        if (!non_zero(at)) continue;
        b.equations = std::max(b.equations, at.row + 1);
        // Y raises only the equations: non-zero A[2][3] and Y[5] alone give 5 equations and 3
        // unknowns.
        if (at.column != y_column) b.unknowns = std::max(b.unknowns, at.column + 1);
    }
    return b;
}

}  // namespace

system_block system_in_use(const field_decimals& decimals) {
    return block_where([&](grid_place at) { return !decimals[field_index(at.row, at.column)].zero(); });
}

system_block system_in_use(const solve_trace& trace) {
    return block_where([&](grid_place at) {
        return (at.column == y_column ? trace.y[at.row] : trace.a[at.row][at.column]) != 0.0;
    });
}
