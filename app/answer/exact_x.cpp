/*
 * Reduces an analysis to either the exact values of X or one line saying why there are none.
 */
#include "answer/exact_x.h"

#include "answer/answer_words.h"
#include "answer/exact_text.h"

std::string exact_x_text::lines() const {
    std::string out;
    for (const std::string& value : values) out += value + "\n";
    return out;
}

exact_x_text exact_x_of(const solution_analysis& analysis) {
    // A missing exact answer is tested after this, so an unreadable field keeps its own kind,
    // though both results carry error_text.
    if (analysis.failing_field) return {exact_x_text::kind::field_error, {}, analysis.error_text};
    if (!analysis.exact) return {exact_x_text::kind::not_computed, {}, analysis.error_text};
    const exact_answer& e = *analysis.exact;
    if (e.what == exact_answer::status::too_large)
        return {exact_x_text::kind::not_computed, {}, exact_too_large_line(e.digits)};
    if (e.answer == answer_kind::none)
        return {exact_x_text::kind::no_solution, {}, exact_no_solution_line(e.rank, e.augmented_rank)};
    // The kind keeps its default, solved; an empty system comes here too.
    exact_x_text out;
    for (const exact_fraction& value : e.x) out.values.push_back(fraction_text(value));
    return out;
}

exact_x_text exact_x_of(const field_texts& fields, const TFormatSettings& settings) {
    return exact_x_of(analyse_solution(fields, settings));
}
