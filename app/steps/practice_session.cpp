/*
 * Runs an exercise in which the learner solves a system by row operations of their own. The
 * session holds the start matrix, the steps with the matrix after each, and a position; steps past
 * the position stay until the next operation or drop_redo cuts them off. An operation goes through
 * apply, and then the changed row can be typed by type_row or given by fill_in. The functions
 * after the class read the session without changing it, except apply_typed: they solve from the
 * current matrix for hints and standing, and lay the steps out as cards.
 */
#include "steps/practice_session.h"

#include <algorithm>
#include <utility>

#include "steps/cards.h"
#include "steps/practice_texts.h"

namespace {

bool is_zero(const exact_fraction& f) { return f.numerator == 0; }

// The size of a matrix as text, used to hold the whole exercise within its budget.
std::size_t matrix_digits(const step_matrix& m) {
    std::size_t digits = 0;
    for (const exact_fraction& f : m.exact) digits += fraction_digits(f);
    return digits;
}

}  // namespace

std::string_view practice_form_name(practice_form form) {
    switch (form) {
    case practice_form::reduced:
        return "reduced";
    case practice_form::echelon:
        return "echelon";
    case practice_form::none:
        break;
    }
    return "none";
}

// Looks for each row's leading entry among the unknowns only, so a row 0 0 | 5 counts as a zero
// row. With rows 1 2 | 3 and 0 1 | 4 the leading entries stand in columns 0 and 1, which is
// echelon; the 2 above the second one keeps it from being reduced. A matrix without rows comes out
// as reduced.
practice_form form_of(const step_matrix& m, std::size_t unknowns) {
    bool reduced = true;
    std::size_t previous = 0;  // the column after the last leading entry
    bool zero_row_seen = false;
    for (std::size_t i = 0; i < m.rows; ++i) {
        std::size_t lead = 0;
        while (lead < unknowns && is_zero(m.at(i, lead))) ++lead;
        if (lead == unknowns) {
            zero_row_seen = true;
            continue;
        }
        // A nonzero row below a zero row, or a leading entry not to the right of the one above,
        // rules out both forms at once.
        if (zero_row_seen || lead < previous) return practice_form::none;
        previous = lead + 1;
        if (m.at(i, lead) != exact_fraction{1, 1}) reduced = false;
        for (std::size_t k = 0; k < m.rows && reduced; ++k)
            if (k != i && !is_zero(m.at(k, lead))) reduced = false;
    }
    return reduced ? practice_form::reduced : practice_form::echelon;
}

practice_session::practice_session(step_matrix start, std::size_t unknowns, std::vector<std::string> unknown_names)
    : start_(std::move(start)), unknowns_(unknowns), names_(std::move(unknown_names)) {}

// Works on a copy of the current matrix and touches the session only after the last check, so a
// refused operation leaves the steps, and those still to be redone, as they were.
std::optional<std::string> practice_session::apply(const std::vector<row_operation>& operations) {
    // Counts the steps up to the position, so going back makes room for new ones.
    if (position_ >= practice_step_limit)
        return "шаг не сделан: в упражнении не больше " + std::to_string(practice_step_limit) + " шагов";
    // Refers to a matrix inside the session. It must not be used after steps_ is resized below,
    // which may move or destroy it.
    const step_matrix& from = current();
    practice_step step;
    step.after = from;
    step.changed_rows.assign(from.rows, false);
    for (const row_operation& op : operations) {
        // Both indexes are checked for each kind of operation, before the global apply uses them.
        // They count from 0; the message counts from 1.
        if (op.row >= from.rows || op.other >= from.rows) return "строки " + std::to_string(std::max(op.row, op.other) + 1) + " нет";
        ::apply(op, step.after);
        step.changed_rows[op.row] = true;
        // Other kinds write to op.row alone; an exchange changes both rows.
        if (op.what == row_operation::kind::swap) step.changed_rows[op.other] = true;
    }
    // Must stand before the call of front() below, which needs at least one operation.
    if (operations.empty()) return "операция не введена";
    step.operations = operations;
    // The row the learner is asked to work out. A scale followed by an addition has the same
    // target in both; for an exchange it is the first row named.
    step.row = operations.front().row;
    for (std::size_t i = 0; i < step.after.rows; ++i) {
        // The other rows are plain copies of the previous matrix, so only new numbers need
        // measuring.
        if (!step.changed_rows[i]) continue;
        for (std::size_t j = 0; j < step.after.columns; ++j)
            if (fraction_digits(step.after.at(i, j)) > practice_entry_digits)
                return "шаг не сделан: в строке " + std::to_string(i + 1) + " получилось бы число длиннее " +
                       std::to_string(practice_entry_digits) + " цифр";
    }
    // Adds up the start, the steps that stay and the new one. Steps past the position are left out
    // because they are dropped a moment later.
    std::size_t digits = matrix_digits(start_) + matrix_digits(step.after);
    for (std::size_t k = 0; k < position_; ++k) digits += matrix_digits(steps_[k].after);
    if (digits > practice_text_budget)
        return "шаг не сделан: в матрицах упражнения было бы больше " + std::to_string(practice_text_budget / 1'000'000) +
               " миллионов цифр";
    // A new operation replaces whatever could have been redone: with five steps and the position
    // at 3, the last two go and the new one becomes the fourth.
    steps_.resize(position_);
    steps_.push_back(std::move(step));
    ++position_;
    return std::nullopt;
}

std::optional<std::string> practice_session::apply(std::string_view text, const TFormatSettings& settings) {
    // The rows are checked against the current matrix, so the operations handed on are already in
    // range.
    const operation_reading r = read_operation(text, current().rows, settings);
    if (!r.read()) return r.error;
    return apply(r.operations);
}

// Splits the text at blanks and at the bar, then leaves the reading of the numbers to the other
// type_row. The bar is optional and needs no blanks: "1 2|3" and "1 2 3" give the same entries.
std::optional<std::string> practice_session::type_row(std::string_view row, const TFormatSettings& settings) {
    if (row.size() > learner_text_limit * 17) return "строка длиннее " + std::to_string(learner_text_limit * 17) + " знаков";
    std::vector<std::string> entries;
    std::string entry;
    bool bar = false;
    // Skips empty entries, so several blanks in a row, or blanks around the bar, add nothing.
    const auto end_entry = [&] {
        if (!entry.empty()) entries.push_back(std::move(entry));
        entry.clear();
    };
    for (const char c : row) {
        if (c == ' ' || c == '\t') {
            end_entry();
        } else if (c == '|') {
            end_entry();
            if (bar) return std::string("в строке два знака «|»: он стоит один раз, перед Y");
            // With three columns two entries must precede the bar: 2 + 1 = 3. Without a step to
            // type for, the check is skipped and the other type_row reports the missing operation.
            if (last() && entries.size() + 1 != current().columns)
                return "«|» стоит перед последним числом строки, Y: чисел перед ним " + std::to_string(current().columns - 1) +
                       ", а введено: " + std::to_string(entries.size());
            bar = true;
        } else {
            entry += c;
        }
    }
    // The last number has no blank after it and would otherwise be lost.
    end_entry();
    return type_row(entries, settings);
}

// A wrong number is not an error here: it is stored with its mark and the call succeeds. An error
// text means that the row could not be read at all.
std::optional<std::string> practice_session::type_row(const std::vector<std::string>& entries, const TFormatSettings& settings) {
    if (position_ == 0) return std::string("строку вводят после операции: операций ещё нет");
    practice_step& step = steps_[position_ - 1];
    const std::size_t columns = step.after.columns;
    if (entries.size() != columns)
        return "в строке R" + std::to_string(step.row + 1) + " чисел: " + std::to_string(columns) + ", а введено: " +
               std::to_string(entries.size());
    // Gathered apart from the step, so one unreadable entry leaves the row typed before untouched.
    std::vector<typed_entry> typed;
    for (std::size_t j = 0; j < columns; ++j) {
        const auto v = learner_number(entries[j], settings);
        if (!v) return "число " + std::to_string(j + 1) + " строки, «" + entries[j] + "», не прочитано: введите целое, десятичную дробь или p/q";
        // Compared as exact values, not as text: for 1/2 both "0,5" and "2/4" are right.
        typed.push_back({entries[j], *v == step.after.at(step.row, j)});
    }
    step.typed = std::move(typed);
    // The learner has typed the row again, so it no longer counts as written by the program.
    step.filled_in = false;
    // The row closes only when it is right; after a wrong one it keeps the state it had.
    if (step.typed_right()) step.open = false;
    return std::nullopt;
}

// What the learner typed is kept, so typed_row_lines can still name the wrong numbers beside the
// note that the program wrote the row.
void practice_session::fill_in() {
    if (position_ == 0) return;
    steps_[position_ - 1].filled_in = true;
    steps_[position_ - 1].open = false;
}

void practice_session::drop_redo() { steps_.resize(position_); }

void practice_session::open_row() {
    // While a row is open, practice_cards shows question marks in place of its numbers.
    if (position_ > 0) steps_[position_ - 1].open = true;
}

namespace {

std::string_view blanks_trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    return t;
}

}  // namespace

// Takes an operation with an optional row after "=", such as "R2 - 2R1 = 0 1 | 4". Without "=" the
// whole item is the operation. A row that is read but wrong keeps the operation; only an
// unreadable one takes it back.
std::optional<std::string> apply_typed(practice_session& session, std::string_view item, const TFormatSettings& settings) {
    const std::size_t equals = item.find('=');
    if (const auto refused = session.apply(blanks_trimmed(item.substr(0, equals)), settings)) return refused;
    if (equals == std::string_view::npos) return std::nullopt;
    if (auto unread = session.type_row(blanks_trimmed(item.substr(equals + 1)), settings)) {
        // The row could not be read: the operation is not kept either.
        session.undo();
        // Cuts the steps back to the position, so that the operation taken back cannot be redone.
        // Steps that could be redone before the call are gone in either case, since apply dropped
        // them.
        session.drop_redo();
        return unread;
    }
    return std::nullopt;
}

practice_start start_practice(const solve_outcome& outcome, const solve_trace& trace, const TFormatSettings& settings) {
    // The taught steps' own start and bounds: the learner works on what the steps show.
    solution_steps s = make_solution_steps(outcome, trace, steps_method::gauss_jordan, settings);
    practice_start out;
    // Without a computed solution there is no session, only the reason; callers must look before
    // using it.
    if (s.what != solution_steps::status::computed) {
        out.reason = s.reason;
        return out;
    }
    out.session.emplace(std::move(s.start), s.unknowns, std::move(s.unknown_names));
    return out;
}

// Solves afresh from the current matrix on each call. The names are added afterwards because
// taught_steps_from is given only the matrix, the count of unknowns and the method.
solution_steps practice_solution(const practice_session& session, steps_method method) {
    solution_steps s = taught_steps_from(session.current(), session.unknowns(), method);
    s.unknown_names = session.unknown_names();
    // The determinant would be the current matrix's, not the system's.
    s.determinant.reset();
    return s;
}

std::vector<card> practice_solution_cards(const practice_session& session, steps_method method, notation& f) {
    const solution_steps s = practice_solution(session, method);
    std::vector<card> cards = cards_of(s, f);
    // Only a computed solution gets the new title, and its first card loses its lines while
    // keeping the rest. In other cases the cards stay as cards_of made them.
    if (s.what == solution_steps::status::computed && !cards.empty()) {
        cards.front().title = "Решение " + std::string(steps_method_row(method).words) + " от текущей матрицы";
        cards.front().lines.clear();
    }
    return cards;
}

// Passes over steps without row operations and returns the first operation found. A step with
// several gives only its first; after the learner has done it, the next hint is worked out from
// the new matrix.
std::optional<row_operation> practice_hint(const practice_session& session, steps_method method) {
    const solution_steps s = taught_steps_from(session.current(), session.unknowns(), method);
    for (const solution_step& step : s.steps)
        if (!step.operations.empty()) return step.operations.front();
    return std::nullopt;
}

std::string practice_hint_line(const std::optional<row_operation>& hint, steps_method method, const notation& f) {
    const std::string words(steps_method_row(method).words);
    if (hint) return "Следующий шаг " + words + ": " + f.math(row_operation_text(f, *hint)) + ".";
    // Gauss stops at the echelon form; for other methods the line names the reduced one.
    return "Шагов " + words + " больше нет: матрица уже в " +
           (method == steps_method::gauss ? "ступенчатом" : "приведённом ступенчатом") + " виде.";
}

practice_standing standing_of(const practice_session& session) {
    practice_standing out;
    // The reading stays empty while the matrix is in neither form, since no answer can be read off
    // it yet.
    out.form = form_of(session.current(), session.unknowns());
    // In the form a taught rule ends in, that rule does nothing more and reads the answer off.
    if (out.form != practice_form::none)
        out.reading = practice_solution(session, out.form == practice_form::reduced ? steps_method::gauss_jordan : steps_method::gauss);
    return out;
}

namespace {

// Indexes from 0 become numbers from 1: {0, 2} gives "1, 3".
std::string positions(const std::vector<std::size_t>& list) {
    std::string out;
    for (std::size_t k = 0; k < list.size(); ++k) out += (k ? ", " : "") + std::to_string(list[k] + 1);
    return out;
}

// The cells go row by row, so entry (i, j) is at i · columns + j; practice_cards relies on this to
// hide a row. The matrix needs at least one column, the right-hand side, before which the bar
// stands. The unknowns are named by f, so its names must be set beforehand.
card_matrix shown_matrix(const practice_session& session, const step_matrix& m, const notation& f) {
    card_matrix shown;
    shown.label = f.augmented();
    shown.rows = m.rows;
    shown.columns = m.columns;
    shown.bars = {m.columns - 1};
    for (std::size_t j = 0; j < session.unknowns(); ++j) shown.unknowns.push_back(f.unknown(j));
    for (const exact_fraction& v : m.exact) shown.cells.push_back(f.number(v));
    return shown;
}

}  // namespace

// Gives no lines for a row neither typed nor filled in, and two when the learner's numbers were
// followed by the program's.
std::vector<std::string> typed_row_lines(const practice_step& step, const notation& f) {
    std::vector<std::string> lines;
    if (!step.typed.empty()) {
        std::vector<std::size_t> wrong;
        for (std::size_t j = 0; j < step.typed.size(); ++j)
            if (!step.typed[j].right) wrong.push_back(j);
        const std::string row = f.math(f.row(step.row));
        if (wrong.empty())
            lines.push_back("Строка " + row + " сосчитана верно.");
        else
            lines.push_back("В строке " + row + (wrong.size() == 1 ? " неверно число " : " неверны числа ") + positions(wrong) +
                            " (по порядку слева).");
    }
    if (step.filled_in) lines.push_back("Строку " + f.math(f.row(step.row)) + " вписала программа.");
    return lines;
}

std::vector<std::string> standing_lines(const practice_standing& standing, notation& f) {
    std::vector<std::string> lines;
    switch (standing.form) {
    case practice_form::reduced:
        lines.push_back("Матрица в приведённом ступенчатом виде.");
        break;
    case practice_form::echelon:
        lines.push_back("Матрица в ступенчатом виде (ещё не приведённом).");
        break;
    case practice_form::none:
        lines.push_back("Матрица ещё не в ступенчатом виде.");
        break;
    }
    // The form is named in any case; the answer is added only when the reading was computed.
    if (standing.reading && standing.reading->what == solution_steps::status::computed) {
        // The answer card's own words, as the steps write them.
        const std::vector<card> cards = cards_of(*standing.reading, f);
        // The answer is taken from the last card.
        for (const std::string& line : cards.back().lines) lines.push_back(line);
    }
    return lines;
}

std::vector<card> practice_cards(const practice_session& session, notation& f) {
    // Comes first because the matrices and the answer ask f for the names of the unknowns.
    f.name_unknowns(session.unknown_names());
    std::vector<card> cards;
    card first{"Система, как она введена", {}, {shown_matrix(session, session.start(), f)}, {}};
    first.lines.push_back("Уравнений: " + std::to_string(session.start().rows) + ", неизвестных: " +
                          std::to_string(session.unknowns()) + ".");
    first.lines.push_back("Решение своими операциями над строками.");
    cards.push_back(std::move(first));
    // Steps past the position are not shown.
    for (std::size_t k = 0; k < session.position(); ++k) {
        const practice_step& step = session.steps()[k];
        card c;
        c.title = "Шаг " + std::to_string(k + 1);
        for (const row_operation& op : step.operations) c.operations.push_back(row_operation_text(f, op));
        card_matrix m = shown_matrix(session, step.after, f);
        m.changed_rows = step.changed_rows;
        // Hides the right numbers of the row the learner is working out. With three columns and
        // row 1 these are cells 3 to 5. After an exchange only the first of the two rows is
        // hidden.
        if (step.open)
            for (std::size_t j = 0; j < m.columns; ++j) m.cells[step.row * m.columns + j] = "?";
        c.matrices.push_back(std::move(m));
        c.lines = typed_row_lines(step, f);
        cards.push_back(std::move(c));
    }
    const practice_step* last = session.last();
    card where{"Где вы сейчас", {}, {}, {}};
    // While a row is open the standing is left out, as it is worked out from the matrix with that
    // row already filled in.
    if (last && last->open)
        where.lines.push_back("Строку " + f.math(f.row(last->row)) + " считаете вы: введите её числа.");
    else
        where.lines = standing_lines(standing_of(session), f);
    cards.push_back(std::move(where));
    return cards;
}

std::string right_values_line(const practice_step& step, const notation& f) {
    std::string values;
    for (std::size_t j = 0; j < step.after.columns; ++j) {
        // Numbers typed right are left out: if only the second of three is wrong, the line gives
        // number 2 alone. If nothing was typed, the whole row is listed.
        if (j < step.typed.size() && step.typed[j].right) continue;
        values += (values.empty() ? "" : ", ") + std::string(practice_number_word) + std::to_string(j + 1) + " — " +
                  f.number(step.after.at(step.row, j));
    }
    return std::string(practice_right_values_prefix) + f.row(step.row) + ": " +
           (values.empty() ? std::string(practice_all_right_text) : values) + ".";
}

std::string row_entry_name(const practice_step& step, std::size_t j, const notation& f) {
    // The last column is the right-hand side; the columns before it belong to the unknowns.
    return (j + 1 == step.after.columns ? std::string("Y") : f.unknown(j)) + ", " + f.row(step.row);
}
