#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "answer/exact_answer.h"
#include "answer/exact_verdict.h"
#include "answer/solve_command.h"
#include "answer/solve_outcome.h"
#include "exact_solver.h"
#include "number_text.h"

// What one solve gives and how far to trust it, in numbers: no words. The solution report's
// text and its JSON, the step-by-step solution and the window's status line read it; none
// of them computes anything of its own.
//
// It is read off one run of the solve (solve_quietly with its trace): x_values is that run's
// X, the ranks and pivots its elimination's, and what else it computes (the null space,
// the inverse for the condition number) goes through the core's own back substitution and
// the elimination it recorded, so it can never disagree with the solve.
//
// The system in use is the smallest top-left block of the grid that holds every non-zero
// A and Y field: `equations` rows, `unknowns` columns. Rows and columns beyond it are
// unused; an unknown inside it whose column is all zero is free.
//
// Nothing is shown while it is built: the solver's own message is recorded, not shown; an
// exception that the solve would raise becomes the error status with the error display's
// text. Arithmetic trouble in a trust figure (an overflow in a norm, say) leaves that
// figure empty.
struct solution_analysis {
    // no_solution: the 64-bit solve found none; error: it threw, or an allocation failed.
    enum class status { solved, no_solution, error };

    status what = status::solved;
    // solved: empty, unique or infinite; no_solution: none; error: empty.
    answer_kind answer = answer_kind::empty;

    // error: the error display's text, and the field that could not be read, if one; or,
    // out_of_memory, a failed allocation's own text (the system was never judged).
    std::string error_text;
    std::optional<std::size_t> failing_field;
    bool out_of_memory = false;

    // solved: X as the solve keeps it, all 16 unknowns (each rounded to 14 decimals); the
    // result fields show each with result_text. Empty otherwise.
    std::vector<double> x_values;

    std::size_t equations = 0;
    std::size_t unknowns = 0;
    std::size_t rank = 0;
    std::size_t augmented_rank = 0;
    // Unknowns by index from 0, inside the system in use.
    std::vector<std::size_t> free_unknowns;
    std::vector<std::size_t> zero_columns;
    // infinite: one basis vector of A v = 0 per free unknown, over the unknowns in use, from
    // the elimination's own factors; and each value rounded to 14 decimals as X is kept,
    // the basis the report shows. Both empty when the basis overflowed.
    std::vector<std::vector<double>> null_space;
    std::vector<std::vector<double>> null_space_kept;

    // The smallest pivot magnitude used; none when no step found one.
    std::optional<double> smallest_pivot;
    // Whether the elimination stopped inside the system in use, and the largest magnitudes
    // then left in A and in Y; singular_by_tolerance when what was left in A lies well
    // above rounding noise: the absolute tolerance (solve_tolerance), not the data,
    // decided the rank.
    bool stopped = false;
    double largest_left = 0.0;
    double largest_right_left = 0.0;
    bool singular_by_tolerance = false;

    // unique, infinite: max |A X - Y| over the equations in use, in the program's
    // 64-bit-mantissa arithmetic; |A X - Y|inf / (|A|inf |X|inf + |Y|inf); and for a unique
    // square system kappa_inf(A) = |A|inf |A^-1|inf: one norm for all three, the maximum
    // norm.
    std::optional<double> residual;
    std::optional<double> backward_error;
    std::optional<double> condition_number;
    // With the condition number, its log10: about how many significant digits the data's
    // own rounding may cost X.
    std::optional<double> digits_lost;

    // The system as typed, solved exactly, whenever every field was read (an error in the
    // 64-bit arithmetic included; not after a failed allocation, no verdict on anything).
    // Its free unknowns are those of the 64-bit solve wherever the exact ranks allow.
    std::optional<exact_answer> exact;
    // Only where both answers exist: the 64-bit one (not an error) and the exact one computed.
    std::optional<exact_verdict> verdict;
};

// The analysis of a solve that has run: its outcome and the trace of the same run. The
// settings are those the run read the fields with (the shown X and basis are compared
// with the exact answer as their texts read).
solution_analysis analyse_solution(const solve_outcome& outcome, const solve_trace& trace,
                                   const TFormatSettings& settings);

// The 64-bit run's part alone, without the exact answer and its verdict: for what reads
// the run only (its replay in the steps).
solution_analysis analyse_run(const solve_outcome& outcome, const solve_trace& trace);

// Solves once (solve_quietly with a trace) and analyses that.
solution_analysis analyse_solution(const field_texts& fields, const TFormatSettings& settings);

// Kept values as the result fields show them (result_text): X, or a basis vector.
result_texts shown_x(const solution_analysis& analysis, const TFormatSettings& settings);
std::vector<std::string> shown_vector(const std::vector<double>& kept, const TFormatSettings& settings);
