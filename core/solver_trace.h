#pragma once

#include <cstdint>
#include <vector>

#include "matrix.h"

// What one run of the solver decided, for a caller that explains the answer (the solution
// report): the same run that gives X, so the explanation can never disagree with it.
// Filled by solve_linear_system_traced; n is the order of A.
struct solver_trace {
    // The steps that found a pivot; pivot_rows[p] and pivot_columns[p] are places in the
    // working matrix at step p, before that step's exchanges.
    std::uint32_t rank = 0;
    std::vector<double> pivots;
    std::vector<std::uint32_t> pivot_rows;
    std::vector<std::uint32_t> pivot_columns;
    // The factors of step p, row i (as the rows stood at that step) at p * n + i; rows
    // up to p are 0. With pivot_rows and pivots they replay the elimination on any
    // right-hand side (eliminate_right_sides).
    std::vector<double> multipliers;
    // column_order[m] is the working column that holds unknown m at the end.
    std::vector<std::uint32_t> column_order;
    // Whether the elimination stopped before the last step (its block fell below eps),
    // and the largest magnitudes then left in A's block and in the right-hand values.
    bool stopped = false;
    double largest_left = 0.0;
    double largest_right_left = 0.0;
    bool consistent = true;
};

// solve_linear_system, recording what it decided in trace. The same code runs for both:
// X, the messages and the exceptions are exactly those of solve_linear_system. The trace
// is complete when the result is true or the system was found to have no solution.
bool solve_linear_system_traced(matrix& A, matrix& Y, matrix& X, double eps, solver_trace& trace);

// What the traced elimination did to Y, done to other right-hand sides b (n rows, k
// columns), in place: at each step the exchange of rows, the division by the pivot and
// the factors, in the solver's own order and arithmetic. With back_substitute this solves
// A v = b for another b without eliminating A again. A floating-point error raises the
// platform's exception.
void eliminate_right_sides(const solver_trace& trace, double* const* b, std::uint32_t k);
