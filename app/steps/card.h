#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One card of the steps, its texts already in a writer's notation: a title, the row
// operations of the step, one or more matrices, and lines of words. A writer draws what the
// card says: every matrix by its own shape, never by the size of the system.

// How a matrix is enclosed: [A | Y], (A), or a determinant's |A|.
enum class matrix_brackets { square, round, vertical };

struct card_matrix {
    // What the matrix is ("[A | Y]", "A", "Δ₂", "A⁻¹"); written above it where a card
    // holds more than one.
    std::string label;
    std::size_t rows = 0;
    std::size_t columns = 0;
    // The columns a vertical bar stands before: Y's in [A | Y], E's in [A | E]; none.
    std::vector<std::size_t> bars;
    matrix_brackets brackets = matrix_brackets::square;
    // The unknowns of the columns left of the first bar, by name (X[1] … by default).
    std::vector<std::string> unknowns;
    // rows x columns texts, row by row.
    std::vector<std::string> cells;
    std::size_t pivot_row = SIZE_MAX;
    std::size_t pivot_column = SIZE_MAX;
    std::vector<bool> changed_rows;
    // A column set apart: Y in Cramer's Δᵢ, where it replaced column i.
    std::size_t marked_column = SIZE_MAX;

    const std::string& cell(std::size_t i, std::size_t j) const { return cells[i * columns + j]; }
    bool bar_before(std::size_t j) const {
        for (const std::size_t b : bars)
            if (b == j) return true;
        return false;
    }
    bool changed(std::size_t i) const { return i < changed_rows.size() && changed_rows[i]; }
    bool pivot(std::size_t i, std::size_t j) const { return i == pivot_row && j == pivot_column; }
    bool marked(std::size_t j) const { return j == marked_column; }
    // Nothing left of its first bar (a system without unknowns: Y alone): the typeset forms
    // leave such a matrix out, the text shows its one column.
    bool only_right_part() const { return !bars.empty() && bars.front() == 0; }
};

struct card {
    std::string title;
    std::vector<std::string> operations;
    std::vector<card_matrix> matrices;
    std::vector<std::string> lines;
};
