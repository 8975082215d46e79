#include "answer/status_text.h"

#include <cstddef>
#include <vector>

#include "answer/answer_words.h"
#include "grid.h"

namespace {

// "X[2] = X[3]": the free unknowns as the shown solution sets them, all alike.
std::string equal_chain(const std::vector<std::size_t>& unknowns) {
    std::string out;
    for (std::size_t i = 0; i < unknowns.size(); ++i) out += (i ? " = " : "") + unknown_name(unknowns[i]);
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
    if (!v.kinds_agree || !v.ranks_agree) return " Точный ответ другой — " + where + ".";
    const bool decimals_off = v.shown_decimals_right && *v.shown_decimals_right < shown_decimals;
    const bool general_off = v.general_solution_matches && !*v.general_solution_matches;
    if (decimals_off || general_off || (analysis.answer == answer_kind::infinite && !v.same_free_unknowns))
        return " Точное решение отличается от показанного — " + where + ".";
    return {};
}

}  // namespace

std::string status_text(const solution_analysis& analysis, std::string_view report_key) {
    if (analysis.what == solution_analysis::status::error) {
        const std::string x = " " + std::string(dimmed_x_text);
        if (!analysis.failing_field) return "Ошибка: " + analysis.error_text + x;
        const grid_place at = field_place(*analysis.failing_field);
        return "Ошибка в поле " + grid_field_name(at.row, at.column) + ": " + analysis.error_text + x;
    }
    std::string text;
    switch (analysis.answer) {
    case answer_kind::empty:
        text = "Все поля A и Y равны нулю: " + std::string(any_x_solves) + ", показан X = 0.";
        break;
    case answer_kind::unique:
        text = "Решение единственное.";
        break;
    case answer_kind::infinite: {
        const auto& free = analysis.free_unknowns;
        text = "Решений бесконечно много: " + unknown_names(free) + (free.size() == 1 ? " свободная" : " свободные") +
               ", показано решение с " + equal_chain(free) + " = 0; общее решение — " +
               with_key("в сведениях о решении", report_key) + ".";
        break;
    }
    case answer_kind::none:
        text = "Линейная система не имеет решения. " + std::string(dimmed_x_text);
        break;
    }
    return text + exact_clause(analysis, report_key);
}
