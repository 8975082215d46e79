#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "answer/exact_report.h"
#include "answer/solve_command.h"
#include "answer/solve_outcome.h"
#include "number_text.h"

// What kind of answer the solve gives and how far to trust it, for the window's report,
// quorvatex-solve --report and --json, and the page. It is read off one run of the solve
// (solve_system with its trace): X0 is that run's X, the ranks and pivots its
// elimination's, and what else it computes (the null space, the inverse for the
// condition number) goes through the core's own back substitution and the elimination
// it recorded, so the report can never disagree with the solve.
//
// The system in use is the smallest top-left block of the grid that holds every non-zero
// A and Y field: `equations` rows, `unknowns` columns. Rows and columns beyond it are
// unused; an unknown inside it whose column is all zero is free.
//
// Nothing is shown while it is built: the solver's own message is recorded, not shown;
// an exception that the solve would raise becomes the error status with the error
// display's text. Arithmetic trouble in the trust figures (an overflow in a norm, say)
// leaves that figure empty and the report says so.
struct solution_report {
    enum class status { solved, no_solution, error };
    // empty: every A and Y field is zero; none: no solution.
    enum class kind { empty, unique, infinite, none };

    status what = status::solved;
    kind answer = kind::empty;

    // error: the error display's text, and the field that could not be read, if one.
    std::string error_text;
    std::optional<std::size_t> failing_field;

    // solved: the 16 X texts the solve shows, and X as the solve stores it before
    // formatting (rounded to 14 decimals).
    result_texts x;
    std::vector<double> x_values;

    std::size_t equations = 0;
    std::size_t unknowns = 0;
    std::size_t rank = 0;
    std::size_t augmented_rank = 0;
    // Unknowns by index from 0, inside the system in use.
    std::vector<std::size_t> free_unknowns;
    std::vector<std::size_t> zero_columns;
    // One basis vector of A v = 0 per free unknown, over the unknowns in use, from the
    // elimination's own factors; and as shown, with 8 decimals like X.
    std::vector<std::vector<double>> null_space;
    std::vector<std::vector<std::string>> null_space_texts;

    double tolerance = solve_tolerance;
    // The smallest pivot magnitude used; none when no step found one.
    std::optional<double> smallest_pivot;
    // Whether the elimination stopped inside the system in use, and the largest magnitudes
    // then left in A and in Y; singular_by_tolerance when what was left in A lies well
    // above rounding noise: the absolute tolerance, not the data, decided the rank.
    bool stopped = false;
    double largest_left = 0.0;
    double largest_right_left = 0.0;
    bool singular_by_tolerance = false;

    // max |A X - Y| over the equations in use, in the program's 64-bit-mantissa arithmetic;
    // |A X - Y|inf / (|A|inf |X|inf + |Y|inf); kappa_inf(A) = |A|inf |A^-1|inf for a
    // unique square system: one norm for all three, the maximum norm.
    std::optional<double> residual;
    std::optional<double> backward_error;
    std::optional<double> condition_number;

    // The system as typed, solved exactly, and its verdict on the above; none when a field
    // could not be read.
    std::optional<exact_report> exact;

    // The report in the program's words, the same in every front end.
    std::string text;
};

// The report on a solve that has run: its outcome and the trace of the same run.
solution_report make_solution_report(const solve_outcome& outcome, const solve_trace& trace,
                                     const TFormatSettings& settings);

// Solves once (solve_for_display with a trace) and reports on that.
solution_report make_solution_report(const field_texts& fields, const TFormatSettings& settings);

// The report for scripts: one JSON object on one line, numbers as plain JSON numbers.
// The schema is documented with quorvatex-solve --json.
std::string solution_report_json(const solution_report& report);
