/*
 * Turns computed solution steps into cards of text and matrices, with the notation object
 * supplying the signs, names and number forms. A system gets an opening card, then either the
 * cards of the square methods, which other functions append, or one card per elimination step, the
 * back substitution, the answer and the fundamental system. The opening card also names the
 * unknowns inside the shared notation, so it has to be built before any other. A run in floating
 * point and an exact solution go through the same code and part where their values or wording
 * differ. card_groups hands out the same cards piece by piece.
 */
#include "steps/cards.h"

#include <string>
#include <utility>

#include "answer/answer_words.h"
#include "answer/solve_command.h"

namespace {

bool is_zero_value(const exact_fraction& v) { return v.numerator == 0; }
// A factor of 1 is left out; the run's factors are always written, as the run holds them.
bool is_unit(const exact_fraction& v) { return v.denominator == 1 && abs(v.numerator) == 1; }
bool is_unit(double) { return false; }

// " + c·v" or " − c·v" (the first term without its plus); nothing for c = 0.
template <class V>
void add_term(std::string& out, const notation& f, const V& c, const std::string& name, bool& first) {
    // A zero term leaves `first` alone, so the next term that is written still opens the sum
    // without a plus.
    if (is_zero_value(c)) return;
    bool negative = false;
    // The magnitude comes without its sign, which is reported in `negative` and written as a
    // leading or a binary minus.
    const std::string m = f.magnitude(c, negative);
    if (first)
        out += negative ? f.minus() : "";
    else
        out += negative ? f.binary_minus() : f.plus();
    first = false;
    // A constant has no name and is written even when it is 1; dropping the unit factor is for
    // named terms.
    if (name.empty())
        out += m;
    else
        out += is_unit(c) ? name : m + f.times() + name;
}

// If `first` is still true after all terms, each was zero and the value is written as 0 instead of
// an empty string.
std::string affine_text(const notation& f, const affine_value& v) {
    std::string out;
    bool first = true;
    add_term(out, f, v.constant, "", first);
    for (std::size_t k = 0; k < v.coefficients.size(); ++k) add_term(out, f, v.coefficients[k], f.parameter(k), first);
    return first ? f.decimal("0") : out;
}

// A value put in for an unknown: in parentheses unless it is one term that is neither
// negative nor a fraction written as one.
std::string substituted(const notation& f, const affine_value& v) {
    // Counts the nonzero terms. `only` ends up at the last of them, which is the sole one when the
    // count is 1, the one case that looks at its sign and form.
    std::size_t parts = is_zero_value(v.constant) ? 0 : 1;
    const exact_fraction* only = is_zero_value(v.constant) ? nullptr : &v.constant;
    bool parameter = false;
    for (const exact_fraction& c : v.coefficients)
        if (!is_zero_value(c)) {
            ++parts;
            only = &c;
            parameter = true;
        }
    const std::string t = affine_text(f, v);
    // A fraction needs parentheses just where the notation writes it as one; in decimals the same
    // value is an ordinary number.
    const bool fraction = only && only->denominator != 1 && f.numbers() == steps_numbers::fractions;
    // So 0, 3 and t1 stand bare, while -3, 2·t1 and 3 - t1 are put in parentheses, as a factor or
    // a minus may come right before them.
    const bool plain = parts == 0 || (parts == 1 && only->numerator > 0 && (parameter ? is_unit(*only) : !fraction));
    return plain ? t : f.open() + t + f.close();
}

template <class V>
std::vector<std::string> matrix_cells(const notation& f, const std::vector<V>& values) {
    std::vector<std::string> cells;
    cells.reserve(values.size());
    for (const V& v : values) cells.push_back(f.number(v));
    return cells;
}

// [A | Y] as a card shows it: the bar before Y; nothing for a system of no equations.
std::vector<card_matrix> augmented_matrix(const notation& f, const solution_steps& s, const step_matrix& m) {
    // Returns before `columns - 1` is taken below. The list is empty or holds one matrix, so
    // callers can assign it to a card as it is.
    if (m.exact.empty() && m.run.empty()) return {};
    card_matrix shown;
    shown.label = f.augmented();
    shown.rows = m.rows;
    shown.columns = m.columns;
    shown.bars = {m.columns - 1};
    for (std::size_t j = 0; j < s.unknowns; ++j) shown.unknowns.push_back(f.unknown(j));
    // A step matrix with floating-point values is shown by those; otherwise its exact fractions
    // are shown.
    shown.cells = m.run.empty() ? matrix_cells(f, m.exact) : matrix_cells(f, m.run);
    return {std::move(shown)};
}

// `columns` tells which unknown stands in each column and is updated by a column swap. The
// operations must therefore be put into words once each, in the order they were done.
std::string operation_text(const notation& f, const solution_steps& s, const row_operation& op, std::vector<std::size_t>& columns) {
    const bool run = s.run;
    bool negative = false;
    const std::string c = run ? f.magnitude(op.run_factor, negative) : f.magnitude(op.factor, negative);
    const bool unit = run ? is_unit(op.run_factor) : is_unit(op.factor);
    switch (op.what) {
    case row_operation::kind::swap:
        return f.row(op.row) + f.exchanges() + f.row(op.other);
    // The names are taken before the swap, so the text speaks of the unknowns as they stood until
    // then.
    case row_operation::kind::swap_columns: {
        std::string t = f.unknown(columns[op.row]) + f.exchanges() + f.unknown(columns[op.other]);
        std::swap(columns[op.row], columns[op.other]);
        return t;
    }
    case row_operation::kind::scale:
        // A factor of -1 leaves just the minus before the row.
        return f.row(op.row) + f.gets() + (negative ? f.minus() : "") + (unit ? "" : c + f.times()) + f.row(op.row);
    case row_operation::kind::add:
        break;
    }
    // Adds a multiple of the other row, its sign moved into the operator: with factor -2, row 2
    // gets row 2 minus 2 times row 1.
    return f.row(op.row) + f.gets() + f.row(op.row) + (negative ? f.binary_minus() : f.plus()) +
           (unit ? "" : c + f.times()) + f.row(op.other);
}

}  // namespace

void append_term(std::string& out, const notation& f, const exact_fraction& c, const std::string& name, bool& first) {
    add_term(out, f, c, name, first);
}

// Words one operation outside a list of steps. The column order passed on is empty, so a swap of
// columns must not come here: it would index that empty vector.
std::string row_operation_text(const notation& f, const row_operation& op) {
    static const solution_steps exact;
    std::vector<std::size_t> columns;
    return operation_text(f, exact, op, columns);
}

std::vector<std::string> exact_cells(const notation& f, const std::vector<exact_fraction>& values) {
    return matrix_cells(f, values);
}

namespace {

// The system as typed, and what the method does with it; the unknowns named from here on.
card first_card(const solution_steps& s, notation& f) {
    // Must come before the first f.unknown() call. The matrix two lines on already prints the
    // names, and the later cards rely on them too.
    f.name_unknowns(s.unknown_names);
    const std::size_t n = s.unknowns;
    card first{"Система, как она введена", {}, augmented_matrix(f, s, s.start), {}};
    first.lines.push_back("Уравнений: " + std::to_string(s.equations) + ", неизвестных: " + std::to_string(n) + ".");
    first.lines.push_back("Решение " + std::string(steps_method_row(s.method).words) + ".");
    if (s.equations == 0) first.lines.push_back("Все поля равны нулю.");
    // The letters of a system typed as equations stand for the grid's unknowns: said once
    // which is which, so that the cards can be read beside the fields.
    if (!s.unknown_names.empty()) {
        std::string which = "Неизвестные: ";
        for (std::size_t j = 0; j < n && j < s.unknown_names.size(); ++j)
            which += (j ? ", " : "") + f.math(f.unknown(j)) + " — " + f.math(f.numbered_unknown(j));
        first.lines.push_back(which + ".");
    }
    if (s.square) square_first_lines(s, f, first.lines);
    return first;
}

}  // namespace

// Returns early in three cases: steps not computed, a square method, and a run that ended in an
// error. What comes after each return can count on the opposite.
std::vector<card> cards_of(const solution_steps& s, notation& f) {
    std::vector<card> cards;
    const bool run = s.run;
    if (s.what == solution_steps::status::not_computed) {
        cards.push_back({"Шаги не записаны", {}, {}, {f.prose(s.reason)}});
        return cards;
    }
    cards.push_back(first_card(s, f));
    if (s.square) {
        append_square_cards(s, f, cards);
        return cards;
    }
    const std::size_t n = s.unknowns;

    // columns[j] is the unknown now standing in column j. It starts in natural order and is
    // carried from step to step by operation_text.
    std::vector<std::size_t> columns(n);
    for (std::size_t j = 0; j < n; ++j) columns[j] = j;
    for (std::size_t k = 0; k < s.steps.size(); ++k) {
        const solution_step& step = s.steps[k];
        card c;
        c.operations.reserve(step.operations.size());
        // Has to run before the title is made, because a column swap in this step decides which
        // unknown the pivot belongs to.
        for (const row_operation& op : step.operations) c.operations.push_back(operation_text(f, s, op, columns));
        // In a run the pivot column is a position, not an unknown: after columns 1 and 3 of three
        // are swapped, `columns` is {2, 1, 0} and position 0 names the third unknown.
        const std::size_t unknown = run ? columns[step.pivot_column] : step.pivot_column;
        c.title = "Шаг " + std::to_string(k + 1) + ": столбец " + f.math(f.unknown(unknown)) + ", ведущий элемент " +
                  f.math(run ? f.number(step.run_pivot) : f.number(step.pivot)) + " в строке " +
                  std::to_string(step.pivot_row + 1);
        // A step with nothing to do leaves the matrix as the card before shows it: said in
        // words rather than drawn again.
        if (step.operations.empty())
            c.lines.push_back("Операций нет: ведущий элемент на месте, и в его столбце исключать нечего; матрица не меняется.");
        else
            c.matrices = augmented_matrix(f, s, step.after);
        // The list is empty when the step had no operations, and then there is nothing to mark.
        for (card_matrix& m : c.matrices) {
            m.pivot_row = step.pivot_row;
            m.pivot_column = step.pivot_column;
            m.changed_rows = step.changed_rows;
        }
        if (run) {
            // The column order is stated once some column is out of its natural place, and
            // repeated on later cards for as long as that holds.
            bool moved = false;
            for (std::size_t j = 0; j < n; ++j) moved = moved || columns[j] != j;
            if (moved) {
                std::string order;
                for (std::size_t j = 0; j < n; ++j) order += (j ? ", " : "") + f.math(f.unknown(columns[j]));
                c.lines.push_back("Столбцы по порядку: " + order + ".");
            }
        }
        cards.push_back(std::move(c));
    }

    if (!s.back_substitution.empty()) {
        card back{"Обратный ход", {}, {}, {}};
        // Back substitution reads the matrix left by the last step, so it needs at least one step
        // to exist.
        const step_matrix& last = s.steps.back().after;
        // The k-th free unknown is parameter k; the coefficients of each solution value are
        // written with the same numbering.
        if (!s.free_unknowns.empty()) {
            std::string params;
            for (std::size_t k = 0; k < s.free_unknowns.size(); ++k)
                params += (k ? ", " : "") + f.math(f.unknown(s.free_unknowns[k]) + f.equals() + f.parameter(k));
            back.lines.push_back("Свободные неизвестные — параметры: " + params + ".");
        }
        for (const back_substitution_step& b : s.back_substitution) {
            const auto at = [&](std::size_t j) -> const exact_fraction& { return last.at(b.row, j); };
            std::string equation;
            bool first = true;
            // Starts at the pivot's unknown, so the equation is written from its leading term on.
            for (std::size_t j = b.unknown; j < n; ++j) add_term(equation, f, at(j), f.unknown(j), first);
            equation += f.equals() + f.number(at(n));
            // Solved for the pivot's unknown: (right − the others) / pivot, with the others by
            // name, then with the values found so far put in.
            const exact_fraction& p = at(b.unknown);
            // Counts the other unknowns that really occur in the equation, which decides both the
            // parentheses and whether a substitution is shown.
            std::size_t others = 0;
            for (std::size_t j = b.unknown + 1; j < n; ++j) others += is_zero_value(at(j)) ? 0 : 1;
            // Parentheses where a reader needs them: a sum divided, a fraction or a negative divisor.
            const bool sum = others + (is_zero_value(at(n)) ? 0 : 1) > 1;
            // Writes the same right side twice, first with names and then with values. From 2·x1 +
            // 3·x2 = 7 with x2 = 1 come (7 - 3·x2) / 2 and (7 - 3·1) / 2, and the value 2 closes
            // the chain.
            const auto solved_with = [&](const auto& name_of) {
                std::string t;
                bool none = true;
                add_term(t, f, at(n), "", none);
                // Moving a term across the equals sign negates its coefficient.
                for (std::size_t j = b.unknown + 1; j < n; ++j) add_term(t, f, exact_fraction{-at(j).numerator, at(j).denominator}, name_of(j), none);
                if (none) t = f.decimal("0");
                // Without a division even a sum needs no parentheses.
                if (p == exact_fraction{1, 1}) return t;
                return (sum ? f.open() + t + f.close() : t) + f.divided() +
                       (p.numerator < 0 || p.denominator != 1 ? f.open() + f.number(p) + f.close() : f.number(p));
            };
            const std::string put = solved_with([&](std::size_t j) { return substituted(f, s.solution[j]); });
            const std::string value = affine_text(f, s.solution[b.unknown]);
            std::vector<std::string> chain{equation, f.implies() + f.unknown(b.unknown) + f.equals() +
                                                         solved_with([&](std::size_t j) { return f.unknown(j); })};
            // The substituted form is left out where it would repeat its neighbour: with no other
            // unknowns it equals the named form, and for x1 = 3 - x2 with x2 = t1 it is already
            // the final 3 - t1.
            if (others > 0 && put != value) chain.push_back(f.equals() + put);
            chain.push_back(f.equals() + value);
            back.lines.push_back("Из уравнения " + std::to_string(b.row + 1) + ": " + f.math_chain(chain));
        }
        cards.push_back(std::move(back));
    }

    card answer{"Ответ", {}, {}, {}};
    // The recorded steps are the completed ones, so the failed one is numbered one higher.
    // Returning here keeps ranks, answer and determinant off the card.
    if (!s.run_error.empty()) {
        answer.lines.push_back("Шаг " + std::to_string(s.steps.size() + 1) + " не выполнен: " + s.run_error);
        answer.lines.push_back("Программа остановилась на этой ошибке; шаги выше — всё, что она успела.");
        cards.push_back(std::move(answer));
        return cards;
    }
    answer.lines.push_back("Ранг A = " + std::to_string(s.rank) + ", ранг " + f.augmented() + " = " + std::to_string(s.augmented_rank) + ".");
    // Left out when all fields are zero, a case the switch below words by itself.
    if (s.answer != answer_kind::empty) answer.lines.push_back(kronecker_capelli_line(f, s.answer, s.rank, s.augmented_rank, n));
    if (run && s.stopped)
        answer.lines.push_back("Исключение остановлено после шага " + std::to_string(s.rank) +
                               ": наибольший модуль в оставшейся части A — " + f.math(f.figure(s.largest_left)) +
                               ", меньше допуска " + f.math(f.figure(solve_tolerance)) + "; в Y осталось не больше " +
                               f.math(f.figure(s.largest_right_left)) + ".");
    switch (s.answer) {
    case answer_kind::empty:
        answer.lines.push_back("Все поля равны нулю: " + std::string(any_x_solves) + " (программа показывает X = 0).");
        break;
    case answer_kind::none:
        // A run can say no more than that a right side exceeds the tolerance; the exact solution
        // can show the contradictory equation, such as 0 = 5.
        if (run)
            answer.lines.push_back("Решений нет: в Y осталось значение больше допуска.");
        else
            answer.lines.push_back("Решений нет: уравнение " + std::to_string(s.inconsistent_row + 1) + " приводится к " +
                                   f.math(f.decimal("0") + f.equals() + f.number(s.residual)) + ".");
        break;
    case answer_kind::unique:
    case answer_kind::infinite:
        if (run) {
            answer.lines.push_back(s.answer == answer_kind::unique
                                       ? "Решение единственное; X, как его вычислила программа:"
                                       : "Решений по допуску бесконечно много; программа взяла свободные неизвестные равными нулю:");
            // The run's X are ready-made texts, so they are printed as they are instead of being
            // built from the exact solution.
            for (std::size_t j = 0; j < n && j < s.run_x.size(); ++j) {
                std::string x = s.run_x[j];
                // Replaces the plain hyphen with the minus of the notation, as the other numbers
                // on the card have it.
                if (!x.empty() && x[0] == '-') x = f.minus() + x.substr(1);
                answer.lines.push_back(f.math(f.unknown(j) + f.equals() + f.decimal(x)));
            }
            if (s.run_determinant)
                answer.lines.push_back("Определитель A: " + f.math(f.determinant() + f.equals() + f.number(*s.run_determinant)) +
                                       " (произведение ведущих элементов со знаком перестановок).");
            // Leaves the switch before the exact general solution below, which a run does not
            // print.
            break;
        }
        if (s.answer == answer_kind::unique) {
            answer.lines.push_back("Решение единственное:");
        } else {
            std::string params;
            for (std::size_t k = 0; k < s.free_unknowns.size(); ++k)
                params += (k ? ", " : "") + f.math(f.unknown(s.free_unknowns[k]) + f.equals() + f.parameter(k));
            answer.lines.push_back("Решений бесконечно много. Свободные неизвестные: " + params + "; общее решение:");
        }
        for (std::size_t j = 0; j < n; ++j) answer.lines.push_back(f.math(f.unknown(j) + f.equals() + affine_text(f, s.solution[j])));
        // Explains the difference when the free unknowns shown elsewhere are not the ones chosen
        // here; without it the two general solutions could seem to contradict each other.
        if (!s.shown_free_unknowns.empty() && s.shown_free_unknowns != s.free_unknowns)
            answer.lines.push_back(f.prose(free_unknowns_differ_line(s.shown_free_unknowns, s.free_unknowns)));
        break;
    }
    // Stands outside the switch, so the exact determinant is given for each kind of answer,
    // including a system without solutions. A run prints its own above.
    if (!run && s.determinant) {
        if (is_zero_value(*s.determinant))
            answer.lines.push_back("Определитель A: " + f.math(f.determinant() + f.equals() + f.decimal("0")) +
                                   " (ранг A меньше порядка A: матрица A вырождена).");
        else
            answer.lines.push_back("Определитель A: " + f.math(f.determinant() + f.equals() + f.number(*s.determinant)) +
                                   " (произведение ведущих элементов со знаком перестановок строк).");
    }
    cards.push_back(std::move(answer));
    // Comes after the answer card and for exact solutions only.
    if (!run) append_fundamental_system(s, f, cards);
    return cards;
}

// A square method is split into the opening card and its own groups; anything else is one group.
// next() makes the same distinction, and the two have to stay in step.
std::size_t card_groups::count() const {
    const bool square = steps_.what == solution_steps::status::computed && steps_.square;
    return square ? 1 + square_card_groups(steps_) : 1;
}

// Groups must be taken in order, since group 0 names the unknowns in the shared notation for those
// after it. Past the last group the result is empty.
std::vector<card> card_groups::next() {
    if (done()) return {};
    const std::size_t group = next_++;
    // Without a square method this one call returns the whole list of cards, the opening one
    // included.
    if (!(steps_.what == solution_steps::status::computed && steps_.square)) return cards_of(steps_, f_);
    if (group == 0) return {first_card(steps_, f_)};
    std::vector<card> cards;
    // Group 0 was the opening card, so the method's own groups are numbered one lower.
    append_square_group(steps_, f_, group - 1, cards);
    return cards;
}
