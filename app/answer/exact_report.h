#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "answer/exact_answer.h"
#include "number_text.h"

struct solution_report;

// The exact answer against the 64-bit one, in the report's plain words.
struct exact_verdict {
    bool kinds_agree = false;
    bool ranks_agree = false;
    // Both with solutions: whether the 64-bit solve left free the same unknowns.
    bool same_free_unknowns = false;
    // Both unique, or both infinitely many with the same free unknowns: the largest
    // error of the shown X (and shown basis) against the exact values, at which unknown
    // (from 0), and how many of the 8 shown decimals that leaves right everywhere (the most
    // k with an error of at most half a unit in the k-th decimal).
    std::optional<exact_fraction> largest_error;
    std::optional<std::size_t> largest_error_unknown;
    std::optional<std::size_t> shown_decimals_right;
    // Both infinitely many: whether the 64-bit general solution is the exact one to all its
    // shown decimals (same free unknowns, X0 and basis right).
    std::optional<bool> general_solution_matches;
};

// The exact part of a solution report: the answer, the verdict, and the section's text.
struct exact_report {
    exact_answer answer;
    exact_verdict verdict;
    std::string text;
};

// Compares `exact` with the report's 64-bit answer (its kind, ranks, X texts and basis
// texts, which it reads with the settings' separator) and writes the section.
exact_report make_exact_report(const solution_report& report, exact_answer exact, const TFormatSettings& settings);

// The JSON object of --json's "exact" member.
std::string exact_report_json(const exact_report& exact);

// The exact X as quorvatex-solve --exact prints it, the window copies it and the page
// shows it: the 16 values one a line, "p/q" or "n" (solved); otherwise the one line that
// says why there is none: no solution with the exact ranks (no_solution), the numbers too
// long, or the report's error for a field that could not be read (failed).
struct exact_x_text {
    enum class kind { solved, no_solution, failed };
    kind what = kind::solved;
    std::string text;
};
exact_x_text exact_x_of(const solution_report& report);

// The number of decimals shown in X.
inline constexpr std::size_t shown_decimals = 8;
