/*
 * Carries out one row operation on a matrix in place, entry by entry across the full row or
 * column, so Y's column changes along with the rest.
 */
#include "steps/row_operations.h"

#include <utility>

void apply(const row_operation& op, step_matrix& m) {
    switch (op.what) {
    case row_operation::kind::swap:
        for (std::size_t j = 0; j < m.columns; ++j) std::swap(m.at(op.row, j), m.at(op.other, j));
        return;
    // Here row and other hold column indices.
    case row_operation::kind::swap_columns:
        for (std::size_t i = 0; i < m.rows; ++i) std::swap(m.at(i, op.row), m.at(i, op.other));
        return;
    case row_operation::kind::scale:
        for (std::size_t j = 0; j < m.columns; ++j) m.at(op.row, j) = op.factor * m.at(op.row, j);
        return;
    case row_operation::kind::add:
        for (std::size_t j = 0; j < m.columns; ++j) m.at(op.row, j) = m.at(op.row, j) + op.factor * m.at(op.other, j);
        return;
    }
}
