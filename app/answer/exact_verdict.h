#pragma once

#include <cstddef>
#include <optional>

#include "answer/exact_answer.h"
#include "number_text.h"

// The exact answer against the 64-bit one.
struct exact_verdict {
    bool kinds_agree = false;
    bool ranks_agree = false;
    // Both with solutions: whether the 64-bit solve left free the same unknowns.
    bool same_free_unknowns = false;
    // Both unique, or both infinitely many with the same free unknowns: the largest
    // error of the shown X (and shown basis) against the exact values, at which unknown
    // (from 0), and how many of the shown_decimals decimals that leaves right everywhere
    // (the most k with an error of at most half a unit in the k-th decimal).
    std::optional<exact_fraction> largest_error;
    std::optional<std::size_t> largest_error_unknown;
    std::optional<std::size_t> shown_decimals_right;
    // Both infinitely many: whether the 64-bit general solution is the exact one to all its
    // shown decimals (same free unknowns, X0 and basis right).
    std::optional<bool> general_solution_matches;
};

struct solution_analysis;

// The verdict on the analysis's 64-bit answer (its kind, ranks, free unknowns, and X and
// basis as shown, read with the settings' separator) against the exact answer computed;
// the analysis is not an error.
exact_verdict judge_against_exact(const solution_analysis& analysis, const exact_answer& exact,
                                  const TFormatSettings& settings);
