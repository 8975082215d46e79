#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "answer/solve_command.h"
#include "answer/solve_outcome.h"
#include "exact_solver.h"
#include "number_text.h"
#include "steps/methods.h"
#include "steps/row_operations.h"

// The solution step by step, as data: the operations on the rows of [A | Y], the matrix
// after each step, and the answer read off the last one. The window, the page and the
// terminal only render it (steps/writers.h). The methods and their builders are the table
// of methods' (steps/methods.h).
//
// Gauss–Jordan and Gauss work exactly, on the system in use as the exact answer defines it
// (the smallest top-left block holding every field that is not zero), each field the exact
// decimal it denotes. The pivot rule is the one taught: columns from left to right; in
// each the first row at or below the current one that is not zero, exchanged up when it is
// not the current row; no column exchanges; a column with nothing left is passed over and
// its unknown is free. Gauss–Jordan scales each pivot to 1 and clears its column above and
// below; Gauss clears below only, then back substitution from the last equation.
//
// "program" is the 64-bit run itself, replayed from its trace in its own arithmetic:
// complete pivoting, the row and column exchanges it made, the pivot row divided by the
// pivot, the rows below cleared; its values are doubles.
//
// Bounded: fractions grow in elimination. Before any big number is made the size of the
// system is measured as the exact answer measures it, against steps_digit_budget; while the
// steps are built, the digits of the matrices written so far are counted against
// steps_text_budget. Beyond either the steps are not written and `reason` says why.
// The figures come from bench_solver's BM_solution_steps_*: the largest system admitted
// (272 integers of 25 digits) takes about 50 ms natively and writes some 860 KB of text,
// what the window still lays out in a moment; more digits give text no one reads. The text
// budget stops what the measure lets through (short digits of very different exponents),
// at a few seconds of work at most.
inline constexpr std::size_t steps_digit_budget = 400;
inline constexpr std::size_t steps_text_budget = 4'000'000;

struct square_work;

struct solution_step {
    // The pivot's place in the matrix after the step's exchanges, and its value before the
    // step scales it.
    std::size_t pivot_row = 0;
    std::size_t pivot_column = 0;
    exact_fraction pivot;
    double run_pivot = 0.0;
    std::vector<row_operation> operations;
    step_matrix after;
    std::vector<bool> changed_rows;
};

// One equation of Gauss's back substitution, from the last: the echelon row `row` solved
// for the unknown of its pivot column.
struct back_substitution_step {
    std::size_t row = 0;
    std::size_t unknown = 0;
};

// An unknown of the general solution: constant + sum of coefficient[k] * t(k+1), one
// coefficient per free unknown in order.
struct affine_value {
    exact_fraction constant;
    std::vector<exact_fraction> coefficients;
};

struct solution_steps {
    enum class status { computed, not_computed };

    status what = status::computed;
    std::string reason;  // not_computed: why, in the program's words
    steps_method method = steps_methods().front().id;
    // The values are the run's doubles (its replay), not exact ones.
    bool run = false;

    std::size_t equations = 0;
    std::size_t unknowns = 0;
    // The unknowns by name, X[1] … where there are none.
    std::vector<std::string> unknown_names;
    step_matrix start;
    std::vector<solution_step> steps;
    std::vector<back_substitution_step> back_substitution;  // gauss

    std::size_t rank = 0;
    std::size_t augmented_rank = 0;
    // The one kind of an answer; program: the run's verdict.
    answer_kind answer = answer_kind::empty;
    // Exact methods: unknowns from 0 that are free (t1, t2, … in this order); per unknown in
    // use its value (unique, infinite); none: the equation (from 0) of the last matrix that
    // reads 0 = residual.
    std::vector<std::size_t> free_unknowns;
    // Exact methods with infinitely many solutions: the free unknowns of the shown X (the
    // run's), where the run found as many; empty otherwise.
    std::vector<std::size_t> shown_free_unknowns;
    std::vector<affine_value> solution;
    std::size_t inconsistent_row = 0;
    exact_fraction residual;
    // A square A: from the pivots and the exchanges; 0 where it is singular.
    std::optional<exact_fraction> determinant;

    // program: the unknown each working column holds at the end (column_unknowns[c]), the
    // tolerance's stop and what it left, the run's X texts when it solved, its determinant,
    // and the error that ended it (e.g. "Floating point overflow.") after the last step.
    std::vector<std::size_t> column_unknowns;
    bool stopped = false;
    double largest_left = 0.0;
    double largest_right_left = 0.0;
    std::vector<std::string> run_x;
    std::optional<double> run_determinant;
    std::string run_error;

    // cramer, inverse, determinant: the square block and what was worked out on it
    // (steps/square_steps.h).
    std::shared_ptr<const square_work> square;
};

// The steps of a method, from one run of the solve (its outcome and trace, the settings
// that run read the fields with); not computed when the fields were not all read, nor
// where the method cannot take the system (steps_refusal).
solution_steps make_solution_steps(const solve_outcome& outcome, const solve_trace& trace, steps_method method,
                                   const TFormatSettings& settings, const steps_choices& choices = {});

// Why the steps were not written: the system's numbers too long by the digit budget (their
// size), or the matrices' text beyond the text budget.
std::string too_large_reason(std::size_t digits);
// The digits a value takes to write, roughly: the text budget's measure.
std::size_t digits_of(const exact_fraction& value);
std::string text_too_large_reason();

// The taught elimination (gauss_jordan or gauss) from a matrix of one's own, [A | Y] of
// `unknowns` unknowns: what a learner asks for as a hint or the rest of the solution. The
// pivot rule and the answer read off are the same as from the fields.
solution_steps taught_steps_from(const step_matrix& start, std::size_t unknowns, steps_method method);

// The decimal digits a value takes to write, roughly (the budgets' measure).
std::size_t fraction_digits(const exact_fraction& value);

// A not-computed result with its reason, nothing else kept.
solution_steps not_computed(solution_steps steps, std::string reason);
