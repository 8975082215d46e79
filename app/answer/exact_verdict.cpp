/*
 * Measures how far the 64-bit answer, as its texts show it, lies from the exact one. Kinds, ranks
 * and free unknowns are compared first; when they allow a comparison value by value, one running
 * maximum takes in the errors of X and of the basis vectors, and the number of right decimals is
 * derived from it in exact arithmetic.
 */
#include "answer/exact_verdict.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "answer/solution_analysis.h"
#include "grid.h"

namespace {

// The most k (0 to shown_decimals) with |error| <= 1/2 x 10^-k.
std::size_t decimals_right(const exact_fraction& error) {
    // Counts down from shown_decimals, so the first k that fits is the largest. An error of 1/200
    // gives 2, since 1·2·100 <= 200 but 1·2·1000 is more. An error above 1/2 also ends at 0.
    std::size_t k = shown_decimals + 1;
    while (k-- > 0)
        if (abs(error.numerator) * 2 * power_of_ten(k) <= error.denominator) return k;
    return 0;
}

struct largest_error {
    exact_fraction error;
    std::size_t unknown = 0;

    // Shown texts against exact values, unknown by unknown; a missing value is 0.
    void take(const std::vector<std::string>& shown, const std::vector<exact_fraction>& exact, std::size_t count,
              const TFormatSettings& settings) {
        for (std::size_t j = 0; j < count; ++j) {
            const exact_fraction s = j < shown.size() ? exact_value(shown[j], settings) : exact_fraction{0, 1};
            const exact_fraction x = j < exact.size() ? exact[j] : exact_fraction{0, 1};
            exact_fraction e = s - x;
            e.numerator = abs(e.numerator);
            // Strict, so on a tie the earlier unknown stays, and with no error at all unknown
            // stays 0.
            if (error < e) {
                error = std::move(e);
                unknown = j;
            }
        }
    }
};

}  // namespace

exact_verdict judge_against_exact(const solution_analysis& r, const exact_answer& e, const TFormatSettings& settings) {
    exact_verdict v;
    v.kinds_agree = r.answer == e.answer;
    v.ranks_agree = r.rank == e.rank && r.augmented_rank == e.augmented_rank;
    const bool both_solved = r.what == solution_analysis::status::solved && e.answer != answer_kind::none;
    v.same_free_unknowns = both_solved && r.free_unknowns == e.free_unknowns;
    if (!v.kinds_agree) return v;
    // Two general solutions can be compared term by term only with the same free unknowns. The
    // size test also covers a basis dropped on overflow, and keeps the index k below inside
    // null_space_kept.
    if (e.answer == answer_kind::unique ||
        (e.answer == answer_kind::infinite && v.same_free_unknowns && v.ranks_agree &&
         r.null_space_kept.size() == e.null_space.size())) {
        largest_error worst;
        const result_texts x = shown_x(r, settings);
        worst.take(std::vector<std::string>(x.begin(), x.end()), e.x, matrix_order, settings);
        for (std::size_t k = 0; k < e.null_space.size(); ++k)
            worst.take(shown_vector(r.null_space_kept[k], settings), e.null_space[k], std::max(r.unknowns, e.unknowns),
                       settings);
        // Must run before worst.error is moved away on the next line.
        v.shown_decimals_right = decimals_right(worst.error);
        v.largest_error = std::move(worst.error);
        v.largest_error_unknown = worst.unknown;
        if (e.answer == answer_kind::infinite) v.general_solution_matches = *v.shown_decimals_right == shown_decimals;
    }
    return v;
}
