#include "practice_output.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "answer/json_text.h"
#include "steps/answer_check.h"
#include "steps/cards.h"
#include "steps/practice_session.h"
#include "steps/writers.h"

namespace {

solve_output failed(std::string line) {
    solve_output out;
    out.error_line = std::move(line);
    out.status = exit_failed;
    return out;
}

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    return t;
}

// OPS: operations separated by ";" or new lines, each perhaps "= ROW" after it.
std::vector<std::string_view> operations_of(std::string_view ops) {
    std::vector<std::string_view> items;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= ops.size(); ++i) {
        if (i < ops.size() && ops[i] != ';' && ops[i] != '\n') continue;
        const std::string_view item = trimmed(ops.substr(from, i - from));
        if (!item.empty()) items.push_back(item);
        from = i + 1;
    }
    return items;
}

solve_output present_check(const practice_session& session, const std::string& answer, const command_line& options,
                           const TFormatSettings& settings) {
    const answer_check c = check_answer(answer, session.start(), session.unknowns(), settings);
    solve_output out;
    if (c.what == answer_check::verdict::unreadable) return failed(c.text);
    out.status = c.what == answer_check::verdict::right ? exit_solved : exit_no_solution;
    if (options.json) {
        json_object o;
        out.out = o.member("check", answer_check_json(c)).text() + "\n";
        return out;
    }
    for (const std::string& line : answer_check_lines(c)) out.out += line + "\n";
    return out;
}

}  // namespace

solve_output present_practice(const solve_outcome& outcome, const solve_trace& trace, const command_line& options,
                              const TFormatSettings& settings) {
    practice_start start = start_practice(outcome, trace, settings);
    if (!start.session) return failed(start.reason);
    practice_session& session = *start.session;
    if (options.check) return present_check(session, *options.check, options, settings);

    bool all_right = true;
    if (options.apply) {
        std::size_t number = 0;
        for (const std::string_view item : operations_of(*options.apply)) {
            ++number;
            const std::string named = "операция " + std::to_string(number) + " «" + std::string(item) + "»: ";
            if (const auto refused = apply_typed(session, item, settings)) return failed(named + *refused);
            if (session.last()->typed.empty()) continue;
            all_right = all_right && session.last()->typed_right();
        }
    }
    solve_output out;
    out.status = all_right ? exit_solved : exit_no_solution;
    std::optional<row_operation> hint;
    if (options.hint) hint = practice_hint(session, *options.hint);

    if (options.json) {
        json_object o;
        if (options.apply) o.member("steps", practice_steps_json(session));
        if (options.hint) o.member("hint", hint ? row_operation_json(*hint) : std::string("null"));
        out.out = o.text() + "\n";
        return out;
    }
    if (options.latex) {
        const std::unique_ptr<notation> f = latex_notation_for(steps_numbers::fractions, settings);
        std::vector<card> cards = practice_cards(session, *f);
        if (options.hint) cards.push_back({"Подсказка", {}, {}, {practice_hint_line(hint, *options.hint, *f)}});
        out.out = latex_document("Решение своими шагами", write_latex(cards, true));
        return out;
    }
    notation f(steps_numbers::fractions, settings);
    if (options.apply) out.out = write_text(practice_cards(session, f));
    if (options.hint) {
        if (!out.out.empty()) out.out += '\n';
        out.out += practice_hint_line(hint, *options.hint, f) + "\n";
    }
    return out;
}
