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
// X, the messages and the exceptions are exactly those of solve_linear_system.
//
// A      (input/output) n x n. On entry, the coefficients. On exit, as the elimination left
//        it, its columns in the working order (trace.column_order): rows 0 .. rank-1 hold
//        the unit upper triangular factor (1 on the diagonal, 0 below it, the multiples of
//        the later working columns to its right), on which back_substitute works; rows
//        rank .. n-1 hold zeros before column rank and, from it on, the block left, every
//        magnitude below eps. After a false result, or an exception, partly eliminated.
// Y      (input/output) n x k, the right-hand sides. On exit, they as the same steps left
//        them: rows 0 .. rank-1 the right-hand side of back_substitute; rows rank .. n-1
//        what is left, every magnitude at most eps when there is a solution. After a false
//        result, or an exception, partly eliminated.
// X      (output) at least n x k: a larger X is accepted, a smaller one refused with false
//        and no message. On exit with true, rows 0 .. n-1 and columns 0 .. k-1 hold the
//        solution, the unknowns the system leaves free 0; every other element, and all of
//        X after false or an exception, is unchanged.
// eps    (input) the absolute tolerance for the rank decision, above 0 (else false, no
//        message).
// trace  (output) left as it was when the shapes are refused, n is 0 or the permuter
//        cannot be allocated; otherwise overwritten, and complete when the result is true
//        or the system was found to have no solution (consistent false), partial after any
//        other false or an exception.
bool solve_linear_system_traced(matrix& A, matrix& Y, matrix& X, double eps, solver_trace& trace);

// What the traced elimination did to Y, done to other right-hand sides b, in place: at each
// step the exchange of rows, the division by the pivot and the factors, in the solver's own
// order and arithmetic. With back_substitute this solves A v = b for another b without
// eliminating A again.
//
// trace  (input) a complete trace of solve_linear_system_traced, of order n (the size of
//        its column_order).
// b      (input/output) n row pointers, each to k values. On entry, the right-hand sides in
//        the equations' order; on exit, transformed as Y was: rows 0 .. rank-1 the
//        right-hand side of back_substitute, rows rank .. n-1 what is left. A
//        floating-point error raises the platform's exception with b partly transformed.
// k      (input) the number of right-hand sides (columns of b).
void eliminate_right_sides(const solver_trace& trace, double* const* b, std::uint32_t k);
