#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "exact_answer.h"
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

// The 16 lines of quorvatex-solve --exact and of the window's copy of the exact X: one
// fraction a line, "p/q" or "n".
std::string exact_x_lines(const exact_answer& exact);

// Why the exact answer has no X: too large, or no solution with its ranks; the one line
// that the terminal prints on standard error and the window shows instead of copying.
std::string exact_refusal_line(const exact_answer& exact);

// The number of decimals shown in X.
inline constexpr std::size_t shown_decimals = 8;
