#pragma once

#include <cstddef>
#include <vector>

#include "exact_solver.h"

// The three row operations, each with its exact factor, on a matrix of any shape: [A | Y],
// [A | E], a determinant's square. The run's replay writes its own with its doubles
// (run_factor), and its column exchanges.

// A matrix of `rows` x `columns` values, row by row: exact ones, or the run's doubles.
struct step_matrix {
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::vector<exact_fraction> exact;
    std::vector<double> run;

    exact_fraction& at(std::size_t i, std::size_t j) { return exact[i * columns + j]; }
    const exact_fraction& at(std::size_t i, std::size_t j) const { return exact[i * columns + j]; }
};

// Rows and columns count from 0.
struct row_operation {
    // swap: Rrow <-> Rother; scale: Rrow <- factor * Rrow; add: Rrow <- Rrow + factor * Rother;
    // swap_columns (the run's): columns row and other exchanged.
    enum class kind { swap, scale, add, swap_columns };
    kind what = kind::swap;
    std::size_t row = 0;
    std::size_t other = 0;
    exact_fraction factor;
    double run_factor = 0.0;
};

// The operation applied to the exact values of m.
void apply(const row_operation& operation, step_matrix& m);
