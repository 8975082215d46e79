#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "exact_solver.h"
#include "fraction_free_elimination.h"
#include "steps/row_operations.h"

// The values of a matrix while it is eliminated, for the determinants and for [A | E]:
// without fractions on the way (Bareiss) when every row becomes integers by a power of ten,
// as rows of typed decimals do; otherwise by the row operations themselves.
class exact_rows {
public:
    explicit exact_rows(const step_matrix& m);

    bool zero(std::size_t i, std::size_t j) const;
    void swap_rows(std::size_t i, std::size_t k);
    // The pivot (r, c) clears column c in each of `rows`; values read back with at().
    void eliminate(std::size_t r, std::size_t c, std::span<const std::size_t> rows);
    // Row r divided by its entry in column c.
    void scale_to_pivot(std::size_t r, std::size_t c);
    exact_fraction at(std::size_t i, std::size_t j);

private:
    std::optional<fraction_free_elimination> integers_;
    step_matrix values_;
};
