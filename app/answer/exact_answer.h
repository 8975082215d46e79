#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "answer/solve_command.h"
#include "exact_solver.h"
#include "number_text.h"

// The system as typed, solved exactly: each field's text is the exact decimal or fraction it
// denotes (StrToFraction's own reading), so the answer is that of the numbers the user
// wrote, not of their nearest doubles.
//
// The system in use is the smallest top-left block that holds every A and Y field whose
// exact value is not zero. Each of its equations is multiplied by the power of ten that
// makes all its numbers integers (and by its fractions' least common denominator), which
// leaves the solutions as they are; the integers go to the fraction-free solver.
//
// Bounded: the work grows with the numbers' length, and a field may hold tens of
// thousands of digits or an exponent up to 4999. The size is measured on the texts before
// any big number is made: per equation, the digits its numbers span once they are
// integers (from the highest digit of the largest to the lowest digit of the finest),
// summed over the equations, and for fractions their denominators' digits. Beyond exact_digit_budget the answer is not computed and says
// so; that size bounds every number the elimination meets (a minor of [A | Y] has at most
// about that many digits). 4000: the largest system it admits (272 integers of 250 digits)
// takes about 0.1 s of processor time natively and under 2 s in the page's module
// (bench_solver's BM_exact_answer_largest_admitted, bench/web_solve.js); the time grows
// with the square of the size.
inline constexpr std::size_t exact_digit_budget = 4000;

// The core's solution of the system in use, and what is the answer's own: whether it was
// computed, the size measured and the system in use. x holds all 16 unknowns (0 beyond the
// system in use and at the free ones); the residual of none is in the units typed (the
// equation's power of ten undone); free_unknowns is empty without a solution.
struct exact_answer : exact_solution {
    // computed; too_large: the size above the budget, nothing computed.
    enum class status { computed, too_large };

    status what = status::computed;
    // The size measured (decimal digits), against exact_digit_budget.
    std::size_t digits = 0;
    std::size_t equations = 0;
    std::size_t unknowns = 0;
};

// Reads the fields as the solve does; throws the platform's exceptions for a field that
// StrToFraction refuses, as the solve would.
field_decimals read_decimals(const field_texts& fields, const TFormatSettings& settings);

// The size the budget measures (decimal digits, as exact_answer::digits), alone: for the
// steps, which keep their own budget and must not solve to learn it.
std::size_t exact_system_digits(const field_decimals& values);

// Solves the system the fields denote. The unknowns listed first in `preferred_unknowns`
// are the ones kept bound (pivots) wherever the exact ranks allow, so that passing those
// the 64-bit solve bound gives its free unknowns whenever the ranks agree.
exact_answer solve_decimals_exactly(const field_decimals& values, std::span<const std::size_t> preferred_unknowns = {});

// read_decimals, then solve_decimals_exactly.
exact_answer solve_fields_exactly(const field_texts& fields, const TFormatSettings& settings,
                                  std::span<const std::size_t> preferred_unknowns = {});

// The free unknowns a taught elimination takes (columns from left to right, a column free
// where it depends on the ones before it), read off the solution's own null space: per
// null vector reduced from the right, its last unknown that is not zero. Empty without
// infinitely many solutions.
std::vector<std::size_t> taught_free_unknowns(const exact_solution& solution);

// The exact value of a number text as the solve reads it (StrToFraction's refusals).
exact_fraction exact_value(std::string_view text, const TFormatSettings& settings);
