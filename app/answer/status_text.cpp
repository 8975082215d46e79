#include "answer/status_text.h"

#include <cstddef>
#include <vector>

#include "grid.h"

namespace {

std::string joined(const std::vector<std::size_t>& unknowns, std::string_view between) {
    std::string out;
    for (std::size_t i = 0; i < unknowns.size(); ++i) {
        if (i) out += between;
        out += result_field_name(unknowns[i]);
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
std::string exact_clause(const solution_report& report, std::string_view key) {
    if (!report.exact || report.exact->answer.what != exact_answer::status::computed) return {};
    const exact_verdict& v = report.exact->verdict;
    const std::string where = with_key("в сведениях о решении", key);
    if (!v.kinds_agree || !v.ranks_agree) return " Точный ответ другой — " + where + ".";
    const bool decimals_off = v.shown_decimals_right && *v.shown_decimals_right < shown_decimals;
    const bool general_off = v.general_solution_matches && !*v.general_solution_matches;
    if (decimals_off || general_off || (report.answer == solution_report::kind::infinite && !v.same_free_unknowns))
        return " Точное решение отличается от показанного — " + where + ".";
    return {};
}

}  // namespace

std::string status_text(const solution_report& report, std::string_view report_key) {
    if (report.what == solution_report::status::error) {
        if (!report.failing_field) return "Ошибка: " + report.error_text;
        const grid_place at = field_place(*report.failing_field);
        return "Ошибка в поле " + grid_field_name(at.row, at.column) + ": " + report.error_text;
    }
    std::string text;
    switch (report.answer) {
    case solution_report::kind::empty:
        text = "Все поля A и Y равны нулю: любой X — решение, показан X = 0.";
        break;
    case solution_report::kind::unique:
        text = "Решение единственное.";
        break;
    case solution_report::kind::infinite: {
        const auto& free = report.free_unknowns;
        text = "Решений бесконечно много: " + joined(free, ", ") + (free.size() == 1 ? " свободная" : " свободные") +
               ", показано решение с " + joined(free, " = ") + " = 0; общее решение — " +
               with_key("в сведениях о решении", report_key) + ".";
        break;
    }
    case solution_report::kind::none:
        text = "Линейная система не имеет решения: в полях X — прежнее решение.";
        break;
    }
    return text + exact_clause(report, report_key);
}
