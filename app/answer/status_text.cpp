/*
 * Builds the status sentence from a finished solution_analysis. An error returns early with its
 * own sentence; otherwise the kind of answer picks the wording, and exact_clause adds a remark
 * where the exact verdict disagrees with the 64-bit answer. Names change how the unknowns are
 * written and let a unique answer list its values; the shorter overload passes none.
 */
#include "answer/status_text.h"

#include <cstddef>
#include <vector>

#include "answer/answer_words.h"
#include "answer/exact_text.h"
#include "grid.h"

namespace {

// An unknown by its letter with its X field, where the system has names; else its field.
std::string named(std::size_t index, const named_unknowns& names) {
    const std::string letter = names.name(index);
    return letter.empty() ? unknown_name(index) : letter + " (" + unknown_name(index) + ")";
}

// An unknown without a letter still appears by its field: with the letter x for index 0 and none
// for index 1, the list reads "x (X[1]), X[2]".
std::string named_list(const std::vector<std::size_t>& unknowns, const named_unknowns& names) {
    if (names.empty()) return unknown_names(unknowns);
    std::string out;
    for (std::size_t i = 0; i < unknowns.size(); ++i) out += (i ? ", " : "") + named(unknowns[i], names);
    return out;
}

// "X[2] = X[3]": the free unknowns as the shown solution sets them, all alike.
std::string equal_chain(const std::vector<std::size_t>& unknowns, const named_unknowns& names) {
    std::string out;
    for (std::size_t i = 0; i < unknowns.size(); ++i) {
        // The letter stands alone here because named_list has already put the X field beside it in
        // the same sentence.
        const std::string letter = names.name(unknowns[i]);
        out += (i ? " = " : "") + (letter.empty() ? unknown_name(unknowns[i]) : letter);
    }
    return out;
}

// "x = 8/5 (X[1]), y = 3/5 (X[2])": exact where the exact answer is the same unique one.
std::string named_values(const solution_analysis& analysis, const named_unknowns& names, const TFormatSettings& settings) {
    // One decision covers the whole list, so fractions and decimals never mix in a sentence. The
    // size test also keeps exact->x[i] in range in the loop below.
    const bool exact = analysis.exact && analysis.exact->what == exact_answer::status::computed &&
                       analysis.exact->answer == answer_kind::unique && analysis.exact->x.size() >= names.size();
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < analysis.x_values.size(); ++i) {
        const std::string value =
            exact ? fraction_text(analysis.exact->x[i]) : result_text(analysis.x_values[i], settings);
        out += (i ? ", " : "") + names.name(i) + " = " + value + " (" + unknown_name(i) + ")";
    }
    return out;
}

std::string with_key(std::string_view where, std::string_view key) {
    std::string out(where);
    if (!key.empty()) out.append(" (").append(key).append(")");
    return out;
}

// Where the exact answer of the fields as typed tells another story than the 64-bit solve
// shown: its kind, or the shown decimals. Nothing when the exact answer was not computed.
std::string exact_clause(const solution_analysis& analysis, std::string_view key) {
    if (!analysis.verdict) return {};
    const exact_verdict& v = *analysis.verdict;
    const std::string where = with_key("в сведениях о решении", key);
    // Checked first because a different kind or rank outweighs differing decimals, and the
    // function returns only one remark.
    if (!v.kinds_agree || !v.ranks_agree) return " Точный ответ другой — " + where + ".";
    // An unset count means that no error could be compared and is not held against the answer.
    // With 7 of the 8 decimals right the remark appears, with all 8 it does not.
    const bool decimals_off = v.shown_decimals_right && *v.shown_decimals_right < shown_decimals;
    const bool general_off = v.general_solution_matches && !*v.general_solution_matches;
    // same_free_unknowns counts only for infinitely many solutions; for other kinds a false value
    // there adds no remark.
    if (decimals_off || general_off || (analysis.answer == answer_kind::infinite && !v.same_free_unknowns))
        return " Точное решение отличается от показанного — " + where + ".";
    return {};
}

}  // namespace

std::string status_text(const solution_analysis& analysis, std::string_view report_key) {
    return status_text(analysis, report_key, named_unknowns(), TFormatSettings());
}

std::string status_text(const solution_analysis& analysis, std::string_view report_key, const named_unknowns& names,
                        const TFormatSettings& settings) {
    if (analysis.what == solution_analysis::status::error) {
        const std::string x = " " + std::string(dimmed_x_text);
        if (!analysis.failing_field) return "Ошибка: " + analysis.error_text + x;
        // The solve's index becomes a place on the grid: field 17 is row 1, column 1 from 0 and
        // reads "A [2][2]", field 258 reads "Y[3]".
        const grid_place at = field_place(*analysis.failing_field);
        return "Ошибка в поле " + grid_field_name(at.row, at.column) + ": " + analysis.error_text + x;
    }
    std::string text;
    switch (analysis.answer) {
    case answer_kind::empty:
        text = "Все поля A и Y равны нулю: " + std::string(any_x_solves) + ", показан X = 0.";
        break;
    case answer_kind::unique:
        text = names.empty() ? "Решение единственное." : "Решение единственное: " + named_values(analysis, names, settings) + ".";
        break;
    case answer_kind::infinite: {
        const auto& free = analysis.free_unknowns;
        // The adjective agrees in number with the list. Free unknowns 1 and 2, without names, are
        // listed as "X[2], X[3]" and then set as "X[2] = X[3] = 0".
        text = "Решений бесконечно много: " + named_list(free, names) + (free.size() == 1 ? " свободная" : " свободные") +
               ", показано решение с " + equal_chain(free, names) + " = 0; общее решение — " +
               with_key("в сведениях о решении", report_key) + ".";
        break;
    }
    case answer_kind::none:
        text = "Линейная система не имеет решения. " + std::string(dimmed_x_text);
        break;
    }
    // The clause may follow any kind of answer, no solution included, and brings its own leading
    // blank.
    return text + exact_clause(analysis, report_key);
}
