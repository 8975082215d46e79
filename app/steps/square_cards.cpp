/*
 * Turns the exact work held in s.square into cards and Russian sentences, with a notation object
 * deciding how formulas and numbers are written. The cards come in groups: one per top
 * determinant, one for the inverse if there is one, and a last one for the answer;
 * append_square_cards walks them in that order. Top determinants, minors and cofactors all go
 * through append_determinant, which calls itself for the minors of an expansion. The square
 * functions dereference s.square, so it must be set before they are called.
 */
#include <string>
#include <utility>

#include "answer/answer_words.h"
#include "steps/cards.h"
#include "steps/square_steps.h"

// The cards of Cramer's rule, the inverse-matrix method and the determinant alone, the
// determinants worked out on their own cards; the Kronecker–Capelli line every answer
// card carries; the fundamental system of solutions.

namespace {

bool is_zero(const exact_fraction& v) { return v.numerator == 0; }
bool is_one(const exact_fraction& v) { return v == exact_fraction{1, 1}; }

// A factor of a product: a negative one in parentheses.
std::string factor(const notation& f, const exact_fraction& v) {
    // Tests the numerator alone, so the sign has to be held there: −2 becomes (−2), while 1/2
    // stays bare.
    return v.numerator < 0 ? f.open() + f.number(v) + f.close() : f.number(v);
}
std::string product_text(const notation& f, const std::vector<exact_fraction>& factors) {
    std::string out;
    for (std::size_t k = 0; k < factors.size(); ++k) out += (k ? f.times() : "") + factor(f, factors[k]);
    return out;
}
// A divisor: a negative one or a fraction in parentheses.
std::string divisor(const notation& f, const exact_fraction& v) {
    // Stricter than factor: a bare 1/2 in 6 / 1/2 could be read as (6 / 1) / 2, so a denominator
    // other than 1 also brings parentheses.
    return v.numerator < 0 || v.denominator != 1 ? f.open() + f.number(v) + f.close() : f.number(v);
}

// "Δ", "Δ3", "M12" as a formula writes them.
std::string symbol(const notation& f, const std::string& name) {
    // Δ takes more than one byte in UTF-8, so it is cut off by its byte length, while another
    // letter counts as one byte: "M12" splits into M and 12, and a plain "Δ" gets an empty index.
    // The name must not be empty, as substr(1) would then throw.
    const std::string_view delta = "Δ";
    const bool is_delta = name.starts_with(delta);
    const std::string index = name.substr(is_delta ? delta.size() : 1);
    return f.indexed(is_delta ? delta : std::string_view(name).substr(0, 1), index);
}

card_matrix determinant_matrix(const notation& f, const step_matrix& m, const std::string& label) {
    card_matrix shown;
    shown.label = f.math(label);
    shown.rows = m.rows;
    shown.columns = m.columns;
    shown.brackets = matrix_brackets::vertical;
    shown.cells = exact_cells(f, m.exact);
    return shown;
}

card_matrix round_matrix(const notation& f, const step_matrix& m, const std::string& label) {
    card_matrix shown = determinant_matrix(f, m, label);
    shown.brackets = matrix_brackets::round;
    return shown;
}

// The sum of signed products, then their values, then the value.
std::string terms_text(const notation& f, const std::string& name, const worked_determinant& d) {
    // For 2·3 − 1·4 the parts are the products, then 6 − 4, then 2. The middle part is left out
    // when at most one product is not zero: 2·3 − 0·4 goes straight to 6. A single term with a
    // single factor stops at Δ = 5 rather than repeat the 5. d.terms must not be empty, because
    // front() is read when there is no second term.
    std::string products;
    std::string values;
    bool first_product = true;
    bool first_value = true;
    std::size_t nonzero = 0;
    for (const determinant_term& t : d.terms) {
        // The sign is multiplied into p for the values, while among the products it is written
        // apart: a unary minus before the first term, a binary one later.
        exact_fraction p{t.sign, 1};
        for (const exact_fraction& v : t.factors) p = p * v;
        if (first_product)
            products += t.sign < 0 ? f.minus() : "";
        else
            products += t.sign < 0 ? f.binary_minus() : f.plus();
        first_product = false;
        products += t.factors.empty() ? f.decimal("1") : product_text(f, t.factors);
        append_term(values, f, p, "", first_value);
        nonzero += is_zero(p) ? 0 : 1;
    }
    // The products' values where they say more than the value alone.
    std::string out = name + f.equals() + products;
    if (nonzero > 1) out += f.equals() + values;
    if (d.terms.size() > 1 || d.terms.front().factors.size() > 1) out += f.equals() + f.number(d.value);
    return out;
}

// Appends the cards of one determinant, with those of its minors when it is expanded. The closing
// line goes on the last card of this determinant, whichever branch made it, so a caller can put a
// conclusion such as a cofactor's value under the finished result.
void append_determinant(std::vector<card>& cards, const notation& f, const worked_determinant& d, std::string title,
                        const std::string& closing_line = {}) {
    const std::string name = symbol(f, d.name);
    card first{std::move(title), {}, {determinant_matrix(f, d.matrix, name)}, {}};
    if (d.replaces) first.matrices.front().marked_column = *d.replaces;
    const auto close = [&](card& c) {
        if (!closing_line.empty()) c.lines.push_back(closing_line);
    };
    switch (d.how) {
    case worked_determinant::by::formula:
        if (d.instead) first.lines.push_back("Порядок меньше 3: разложение не нужно, определитель считается по формуле.");
        if (d.matrix.rows == 0)
            first.lines.push_back("Минор матрицы порядка 1 — определитель без строк: " + f.math(name + f.equals() + f.decimal("1")) + ".");
        else
            first.lines.push_back(f.math(terms_text(f, name, d)));
        close(first);
        cards.push_back(std::move(first));
        return;
    case worked_determinant::by::sarrus:
        first.lines.push_back("По правилу треугольников (Саррюса): " + f.math(terms_text(f, name, d)));
        close(first);
        cards.push_back(std::move(first));
        return;
    case worked_determinant::by::elimination: {
        if (d.instead)
            first.lines.push_back("Порядок " + std::to_string(d.matrix.rows) +
                                  ": правило треугольников — только для порядка 3, определитель приводится к треугольному виду.");
        first.lines.push_back("К треугольному виду: перестановка двух строк меняет знак определителя, прибавление к строке другой, "
                              "умноженной на число, его не меняет.");
        cards.push_back(std::move(first));
        // Starts at the original matrix, so with no steps the diagonal is read from d.matrix. It
        // points into d, not into the cards.
        const step_matrix* last = &d.matrix;
        exact_fraction c{1, 1};
        for (std::size_t k = 0; k < d.steps.size(); ++k) {
            const determinant_step& step = d.steps[k];
            card s;
            s.title = f.math(name) + ", шаг " + std::to_string(k + 1) + ": столбец " + std::to_string(step.pivot + 1) +
                      ", ведущий элемент " + f.math(f.number(step.after.at(step.pivot, step.pivot))) + " в строке " +
                      std::to_string(step.pivot + 1);
            for (const row_operation& op : step.operations) s.operations.push_back(row_operation_text(f, op));
            card_matrix m = determinant_matrix(f, step.after, name);
            m.pivot_row = m.pivot_column = step.pivot;
            m.changed_rows = step.changed_rows;
            s.matrices.push_back(std::move(m));
            // Only the first operation is checked, so a swap has to stand at the front of the
            // step's list for the sign change to be mentioned.
            const bool swapped = !step.operations.empty() && step.operations.front().what == row_operation::kind::swap;
            s.lines.push_back(swapped ? "Строки переставлены: знак определителя сменился; прибавления его не меняют."
                                      : "Прибавления определитель не меняют.");
            s.lines.push_back(f.math(name) + " равен определителю этой матрицы" +
                              (is_one(step.factor) ? "" : ", умноженному на " + f.math(f.number(step.factor))) + ".");
            // Replaced, not multiplied up, because step.factor already relates the whole
            // determinant to this step's matrix. After two swaps it is 1 again, where multiplying
            // −1 by 1 would give −1.
            c = step.factor;
            last = &step.after;
            cards.push_back(std::move(s));
        }
        // With factor −1 and the diagonal 2, 3, 5 the line reads (−1) · 2 · 3 · 5 = −30. The final
        // value is d.value, not worked out here, and a factor of 1 is left out.
        std::vector<exact_fraction> diagonal;
        for (std::size_t k = 0; k < last->rows; ++k) diagonal.push_back(last->at(k, k));
        std::string product = product_text(f, diagonal);
        if (!is_one(c)) product = factor(f, c) + f.times() + product;
        cards.back().lines.push_back("Матрица треугольная, её определитель — произведение диагонали: " +
                                     f.math(name + f.equals() + product + f.equals() + f.number(d.value)));
        // first has been moved from by now, so the closing line goes to cards.back(): the last
        // step's card, or the opening one when there were no steps.
        close(cards.back());
        return;
    }
    case worked_determinant::by::expansion: {
        const std::string line = (d.along_column ? "столбцу " : "строке ") + std::to_string(d.index + 1);
        // No terms means that the chosen row or column holds only zeros, so there are no minors to
        // work out.
        if (d.expansion.empty()) {
            first.lines.push_back("В " + std::string(d.along_column ? "столбце " : "строке ") + std::to_string(d.index + 1) +
                                  " все элементы равны нулю: " + f.math(name + f.equals() + f.decimal("0")) + ".");
            close(first);
            cards.push_back(std::move(first));
            return;
        }
        // Keeps the minors as symbols and is used twice: on the opening card and again in the
        // total, where their values follow it.
        std::string sum;
        bool first_term = true;
        for (const expansion_term& t : d.expansion)
            append_term(sum, f, exact_fraction{t.sign, 1} * t.entry, symbol(f, t.minor.name), first_term);
        first.lines.push_back("Разложение по " + line + (d.along_column ? " (в нём" : " (в ней") + " больше всего нулей), знак элемента (i, j) — " +
                              f.math(f.open() + f.minus() + f.decimal("1") + f.close()) + " в степени i + j: " +
                              f.math(name + f.equals() + sum));
        cards.push_back(std::move(first));
        // The minors' cards come between the opening card and the total, so a minor's value is
        // shown before it is used. A minor that is itself expanded nests its cards the same way;
        // the recursion follows the tree of minors held in d.
        for (const expansion_term& t : d.expansion)
            append_determinant(cards, f, t.minor,
                               "Минор " + f.math(symbol(f, t.minor.name)) + " определителя " + f.math(name) + ": без строки " +
                                   std::to_string(t.minor.row + 1) + " и столбца " + std::to_string(t.minor.column + 1));
        // With one entry 3, sign −1 and minor 4, sum has −3 times the minor's symbol, values has
        // −3 times 4, and the result is −12.
        std::string values;
        bool first_value = true;
        for (const expansion_term& t : d.expansion)
            append_term(values, f, exact_fraction{t.sign, 1} * t.entry, factor(f, t.minor.value), first_value);
        card total{"Разложение " + f.math(name) + " по " + line, {}, {}, {}};
        total.lines.push_back(f.math(name + f.equals() + sum + f.equals() + values + f.equals() + f.number(d.value)));
        close(total);
        cards.push_back(std::move(total));
        return;
    }
    }
}

std::string gauss_pointer() {
    return "Решить такую систему можно методом Гаусса (метод «" + std::string(steps_method_row(steps_method::gauss).caption) +
           "»).";
}

void append_inverse(std::vector<card>& cards, const notation& f, const square_work& w, const inverse_work& v) {
    const std::string a_inv = f.inverted("A");
    const std::size_t n = w.order;
    if (v.by == inverse_way::gauss_jordan) {
        card start{"Обратная матрица методом Гаусса — Жордана", {}, {}, {}};
        card_matrix m = round_matrix(f, v.start, "");
        m.label = f.with_identity();
        m.brackets = matrix_brackets::square;
        // The bar at n parts the n columns of A from those of the identity, which turn into the
        // inverse.
        m.bars = {n};
        start.matrices.push_back(std::move(m));
        start.lines.push_back("Строки " + f.with_identity() + " приводятся к " + f.identity_with_inverse() +
                              ": столбцы слева направо, ведущий элемент — первый не нуль на диагонали или ниже, он делается "
                              "равным 1, его столбец очищается выше и ниже.");
        cards.push_back(std::move(start));
        // The title shows step.pivot, the value before scaling; in step.after that place already
        // holds 1.
        for (std::size_t k = 0; k < v.steps.size(); ++k) {
            const solution_step& step = v.steps[k];
            card c;
            c.title = "Шаг " + std::to_string(k + 1) + ": столбец " + std::to_string(step.pivot_column + 1) + ", ведущий элемент " +
                      f.math(f.number(step.pivot)) + " в строке " + std::to_string(step.pivot_row + 1);
            for (const row_operation& op : step.operations) c.operations.push_back(row_operation_text(f, op));
            card_matrix m2 = round_matrix(f, step.after, "");
            m2.label = f.with_identity();
            m2.brackets = matrix_brackets::square;
            m2.bars = {n};
            m2.pivot_row = step.pivot_row;
            m2.pivot_column = step.pivot_column;
            m2.changed_rows = step.changed_rows;
            c.matrices.push_back(std::move(m2));
            cards.push_back(std::move(c));
        }
    } else {
        card start{"Обратная матрица через алгебраические дополнения", {}, {}, {}};
        start.lines.push_back(f.math(a_inv + f.equals() + f.adjugate() + f.divided() + f.indexed("Δ", "")) +
                              ", где adj A — транспонированная матрица алгебраических дополнений: дополнение элемента (i, j) — его минор "
                              "со знаком " + f.math(f.open() + f.minus() + f.decimal("1") + f.close()) + " в степени i + j.");
        cards.push_back(std::move(start));
        // The minor is worked out on its own cards and the closing line adds the sign. With row 0,
        // column 1, sign −1, the name M12 and value 4 it reads A12 = −M12 = −4.
        for (const worked_determinant& m : v.cofactors) {
            const std::string cofactor = f.indexed("A", std::to_string(m.row + 1) + std::to_string(m.column + 1));
            const exact_fraction value = exact_fraction{m.sign, 1} * m.value;
            append_determinant(cards, f, m,
                               "Минор " + f.math(symbol(f, m.name)) + ": без строки " + std::to_string(m.row + 1) + " и столбца " +
                                   std::to_string(m.column + 1),
                               "Алгебраическое дополнение: " +
                                   f.math(cofactor + f.equals() + (m.sign < 0 ? f.minus() : "") + symbol(f, m.name) + f.equals() +
                                          f.number(value)));
        }
        card adj{"Союзная матрица", {}, {round_matrix(f, v.adjugate, f.adjugate())}, {}};
        adj.lines.push_back("Дополнение элемента (i, j) стоит в строке j, столбце i.");
        cards.push_back(std::move(adj));
    }
    card inv{"Обратная матрица " + f.math(a_inv), {}, {round_matrix(f, v.matrix, a_inv)}, {}};
    inv.lines.push_back(v.by == inverse_way::gauss_jordan
                            ? "Слева получилась единичная матрица, справа — " + f.math(a_inv) + "."
                            : f.math(a_inv + f.equals() + f.adjugate() + f.divided() + divisor(f, w.determinants.front().value)) + ".");
    cards.push_back(std::move(inv));

    const std::string a = f.named("A");
    card check{"Проверка: " + f.math(a + f.times() + a_inv + f.equals() + f.named("E")), {}, {}, {}};
    check.matrices.push_back(round_matrix(f, w.a, a));
    check.matrices.push_back(round_matrix(f, v.matrix, a_inv));
    check.matrices.push_back(round_matrix(f, v.check, a + f.times() + a_inv));
    // v.check is compared entry by entry, exactly, with 1 on the diagonal and 0 elsewhere, so the
    // sentence reports the product as it is and does not assume success.
    bool identity = true;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) identity = identity && v.check.at(i, j) == exact_fraction{i == j ? 1 : 0, 1};
    check.lines.push_back(identity ? "Произведение — единичная матрица E." : "Произведение — не единичная матрица.");
    cards.push_back(std::move(check));

    card x{f.math(f.named("X") + f.equals() + a_inv + f.times() + f.named("Y")), {}, {}, {}};
    x.lines.push_back("Каждое неизвестное — сумма произведений строки " + f.math(a_inv) + " на Y:");
    // Zero products are written too. With the row (1, −2) and Y = (5, 3) a line reads 1 · 5 + (−2)
    // · 3 = −1, the result being taken from v.x.
    for (std::size_t i = 0; i < n; ++i) {
        std::string sum;
        for (std::size_t k = 0; k < n; ++k)
            sum += (k ? f.plus() : "") + factor(f, v.matrix.at(i, k)) + f.times() + factor(f, w.y[k]);
        x.lines.push_back(f.math(f.unknown(i) + f.equals() + sum + f.equals() + f.number(v.x[i])));
    }
    cards.push_back(std::move(x));
}

}  // namespace

// The kind picks the sentence and the ranks only fill it in, so the caller must pass values that
// agree. For infinite the free unknowns number unknowns − rank, as in 5 − 3 = 2; the type is
// unsigned, so a rank above unknowns would wrap to a huge number.
std::string kronecker_capelli_line(const notation& f, answer_kind kind, std::size_t rank, std::size_t augmented_rank,
                                   std::size_t unknowns) {
    const std::string r = std::to_string(rank);
    const std::string n = f.math(f.named("n") + f.equals() + f.decimal(std::to_string(unknowns)));
    const std::string head = "По теореме Кронекера — Капелли ";
    switch (kind) {
    case answer_kind::none:
        return head + "система несовместна: ранг A = " + r + " меньше ранга " + f.augmented() + " = " +
               std::to_string(augmented_rank) + ", решений нет.";
    case answer_kind::unique:
        return head + "система совместна: ранг A = ранг " + f.augmented() + " = " + r + " и равен числу неизвестных " + n +
               ", поэтому решение единственное.";
    case answer_kind::infinite:
        return head + "система совместна: ранг A = ранг " + f.augmented() + " = " + r + " меньше числа неизвестных " + n +
               ", поэтому решений бесконечно много, свободных неизвестных " +
               f.math(f.named("n") + f.binary_minus() + f.named("r") + f.equals() + f.decimal(std::to_string(unknowns - rank))) + ".";
    case answer_kind::empty:
        break;
    }
    return head + "систему без неизвестных решает любое X.";
}

// Explains how m equations in n unknowns were made square. With m = 2 and n = 4, equations 3 to 4
// are added as zero rows; with m = 4 and n = 3, the unknown of index 3 gets a zero column, so
// f.unknown must be able to name indices from n on. A zero row or column makes the determinant 0,
// so a padded system ends in the singular branch of the answer.
void square_first_lines(const solution_steps& s, const notation& f, std::vector<std::string>& lines) {
    const square_work& w = *s.square;
    const std::size_t m = s.equations;
    const std::size_t n = s.unknowns;
    const std::string order = std::to_string(w.order);
    if (m < n)
        lines.push_back("Уравнений меньше, чем неизвестных: A дополнена до квадратной матрицы порядка " + order +
                        (n - m == 1 ? " нулевым уравнением " : " нулевыми уравнениями ") + number_range(m + 1, n) + ".");
    if (m > n) {
        std::string names;
        for (std::size_t j = n; j < m; ++j) names += (j > n ? ", " : "") + f.math(f.unknown(j));
        lines.push_back("Неизвестных меньше, чем уравнений: A дополнена до квадратной матрицы порядка " + order +
                        (m - n == 1 ? " нулевым столбцом неизвестной " : " нулевыми столбцами неизвестных ") + names + ".");
    }
    if (s.method == steps_method::cramer && w.order > 0) {
        std::string rule;
        for (std::size_t i = 0; i < w.order; ++i)
            rule += (i ? ", " : "") + f.math(f.unknown(i) + f.equals() + f.indexed("Δ", std::to_string(i + 1)) + f.divided() + f.indexed("Δ", ""));
        lines.push_back("По правилу Крамера " + rule + ", где " + f.math(f.indexed("Δ", "") + f.equals() + f.determinant()) + ", а " +
                        f.math(f.indexed("Δ", "1")) + " … — определители A, в которой столбец с тем же номером заменён на Y.");
    }
    if (s.method == steps_method::inverse && w.order > 0)
        lines.push_back(f.math(f.named("X") + f.equals() + f.inverted("A") + f.times() + f.named("Y")) + "; обратная матрица существует, только если " +
                        f.math(f.indexed("Δ", "") + f.equals() + f.determinant()) + " не равен нулю.");
}

// Cramer's rule with Δ, Δ1, Δ2, Δ3 and no inverse gives 4 + 0 + 1 = 5 groups. append_square_group
// numbers them the same way, so a new kind of group has to be added in both places.
std::size_t square_card_groups(const solution_steps& s) {
    const square_work& w = *s.square;
    return w.determinants.size() + (w.inverse ? 1 : 0) + 1;
}

// Writes one group, which may be several cards, and depends on no earlier call. A number that is
// neither a determinant's nor the inverse's gives the answer card, even one past the count.
void append_square_group(const solution_steps& s, const notation& f, std::size_t group, std::vector<card>& cards) {
    const square_work& w = *s.square;
    const std::string delta = f.indexed("Δ", "");
    if (group < w.determinants.size()) {
        const worked_determinant& d = w.determinants[group];
        append_determinant(cards, f, d,
                           d.replaces ? "Определитель " + f.math(symbol(f, d.name)) + ": столбец " + std::to_string(*d.replaces + 1) +
                                            " заменён на Y"
                                      : "Главный определитель " + f.math(delta + f.equals() + f.determinant()));
        return;
    }
    if (w.inverse && group == w.determinants.size()) {
        append_inverse(cards, f, w, *w.inverse);
        return;
    }

    card answer{"Ответ", {}, {}, {}};
    // The order is tested first so that front() is not called at order 0, which then counts as
    // singular.
    const bool singular = w.order == 0 || is_zero(w.determinants.front().value);
    if (w.order == 0) answer.lines.push_back("Неизвестных нет: определителя не составить.");
    if (w.order > 0)
        answer.lines.push_back("Определитель A: " + f.math(f.determinant() + f.equals() + f.number(w.determinants.front().value)) + ".");
    if (s.method == steps_method::cramer && w.order > 0) {
        if (singular) {
            answer.lines.push_back(f.math(delta + f.equals() + f.decimal("0")) + ": правило Крамера неприменимо.");
        } else {
            // determinants[0] is Δ, so the one for unknown i sits at i + 1; all order + 1 of them
            // and w.x must be there when Δ is not 0. With Δ = −2 and Δ1 = 6 the first line ends in
            // 6 / (−2) = −3.
            answer.lines.push_back("По правилу Крамера:");
            for (std::size_t i = 0; i < w.order; ++i)
                answer.lines.push_back(f.math(f.unknown(i) + f.equals() + f.indexed("Δ", std::to_string(i + 1)) + f.divided() + delta + f.equals() +
                                              f.number(w.determinants[i + 1].value) + f.divided() +
                                              divisor(f, w.determinants.front().value) + f.equals() + f.number((*w.x)[i])));
        }
    }
    if (s.method == steps_method::inverse && w.order > 0) {
        if (singular) {
            answer.lines.push_back(f.math(delta + f.equals() + f.decimal("0")) +
                                   ": матрица A вырождена, обратной матрицы нет, и матричный метод неприменим.");
        } else {
            // w.inverse is dereferenced without a test, so it must be set whenever the determinant
            // is not 0.
            answer.lines.push_back(f.math(f.named("X") + f.equals() + f.inverted("A") + f.times() + f.named("Y")) + ":");
            for (std::size_t i = 0; i < w.order; ++i)
                answer.lines.push_back(f.math(f.unknown(i) + f.equals() + f.number(w.inverse->x[i])));
        }
    }
    answer.lines.push_back("Ранг A = " + std::to_string(s.rank) + ", ранг " + f.augmented() + " = " + std::to_string(s.augmented_rank) + ".");
    answer.lines.push_back(kronecker_capelli_line(f, s.answer, s.rank, s.augmented_rank, s.unknowns));
    // Gauss is suggested only where it has something to find: the matrix is singular, yet the
    // system has solutions. The determinant method looks for no solution, so it gets no such line.
    if (singular && s.method != steps_method::determinant && s.answer != answer_kind::none && w.order > 0) answer.lines.push_back(gauss_pointer());
    cards.push_back(std::move(answer));
}

void append_square_cards(const solution_steps& s, const notation& f, std::vector<card>& cards) {
    for (std::size_t group = 0; group < square_card_groups(s); ++group) append_square_group(s, f, group, cards);
}

// Splits the general solution into X0 and one basis vector per free unknown. For X1 = 3 − 2·t1 and
// X2 = t1 the columns are X0 = (3, 0) and v1 = (−2, 1). Nothing is written without infinitely many
// solutions and their stored values. s.solution needs s.unknowns entries, each with a coefficient
// for every free unknown, since coefficients[t] is not range-checked.
void append_fundamental_system(const solution_steps& s, const notation& f, std::vector<card>& cards) {
    if (s.answer != answer_kind::infinite || s.solution.empty()) return;
    const std::size_t n = s.unknowns;
    const std::size_t k = s.free_unknowns.size();
    card c{"Фундаментальная система решений", {}, {}, {}};
    step_matrix column;
    column.rows = n;
    column.columns = 1;
    for (const affine_value& v : s.solution) column.exact.push_back(v.constant);
    c.matrices.push_back(round_matrix(f, column, f.indexed("X", "0")));
    std::string general = f.named("X") + f.equals() + f.indexed("X", "0");
    for (std::size_t t = 0; t < k; ++t) {
        // Only the values are replaced; the n x 1 shape set above stays.
        column.exact.clear();
        for (const affine_value& v : s.solution) column.exact.push_back(v.coefficients[t]);
        c.matrices.push_back(round_matrix(f, column, f.indexed("v", std::to_string(t + 1))));
        general += f.plus() + f.parameter(t) + f.times() + f.indexed("v", std::to_string(t + 1));
    }
    c.lines.push_back("Общее решение: " + f.math(general) + ".");
    static constexpr noun_forms vector_forms{"вектор", "вектора", "векторов"};
    c.lines.push_back("Частное решение " + f.math(f.indexed("X", "0")) + " — все свободные неизвестные равны нулю; " +
                      counted(k, vector_forms) + " базиса — фундаментальная система решений A X = 0, их " +
                      f.math(f.named("n") + f.binary_minus() + f.named("r") + f.equals() + f.decimal(std::to_string(k))) +
                      ": в каждом одна свободная неизвестная равна 1, остальные свободные — 0.");
    cards.push_back(std::move(c));
}
