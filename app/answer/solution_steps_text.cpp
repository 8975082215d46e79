/*
 * Turns a recorded elimination, solution_steps, into text for a reader: plain text, LaTeX, HTML,
 * MathML and JSON. Apart from JSON, the outputs share one path: cards_of walks the record in order
 * and builds a list of cards, asking a form object how to spell numbers, rows, unknowns and signs,
 * and then the output's own function lays those cards out. A new wording therefore goes into
 * cards_of, a new notation into a class derived from form. JSON skips cards and forms and writes
 * the raw record. Exact methods and the program's own floating-point run keep their values in
 * separate fields, so the method decides which are read.
 */
#include "answer/solution_steps_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "answer/decimal_digits.h"
#include "answer/exact_text.h"
#include "answer/json_text.h"
#include "system/system_format.h"

namespace {

// ---- numbers ----

// |value| rounded to 8 decimals, half away from zero, with the separator.
std::string eight_decimals(const exact_fraction& value, const std::string& separator, bool& negative) {
    // Eight decimals are handled as one integer count of hundred-millionths, so no floating-point
    // step can disturb the digits.
    static const big_integer scale = boost::multiprecision::pow(big_integer(10), 8);
    big_integer q;
    big_integer rest;
    // The magnitude is divided, so rounding up the quotient means away from zero for either sign;
    // the denominator must be positive. For 2/3, 200000000 / 3 gives q = 66666666 and rest 2;
    // twice 2 reaches 3, q becomes 66666667 and the text is 0.66666667.
    divide_qr(abs(value.numerator) * scale, value.denominator, q, rest);
    if (rest * 2 >= value.denominator) ++q;
    // A negative value that rounds to zero loses its sign, so −1/1000000000 is shown as 0.00000000
    // and not with a minus before zeros.
    negative = value.numerator < 0 && q != 0;
    big_integer whole;
    big_integer part;
    divide_qr(q, scale, whole, part);
    // The remainder is below 10^8 and so has at most 8 digits, which keeps the padding length from
    // going below zero. Leading zeros must be put back: 1/16 leaves 6250000, seven digits, and one
    // zero makes it 06250000.
    std::string digits = decimal_text(part);
    return decimal_text(whole) + separator + std::string(8 - digits.size(), '0') + digits;
}

// Values of the program's run go through this one format, 13 significant digits and 8 decimals, in
// the cards and in JSON alike. The sign stays in the text, and form::magnitude takes it off.
std::string run_text(double value, const TFormatSettings& settings) {
    return FloatToStrF(value, ffFixed, 13, 8, settings);
}

// Three significant digits are enough for the tolerance and the leftovers named in the answer
// card. Zero is answered first because it has no leading digit to take an exponent from.
std::string short_number(double value, const TFormatSettings& settings) {
    if (value == 0.0) return "0";
    const decimal_digits d = scientific_digits(value, 3);
    return short_figure(value < 0, d.digits, d.exponent, settings);
}

// Each subscript digit is several bytes in UTF-8, so the table holds strings and not characters;
// 12 gives ₁₂.
std::string subscript(std::size_t number) {
    static constexpr std::string_view digits[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
    const std::string plain = std::to_string(number);
    std::string out;
    for (char c : plain) out += digits[c - '0'];
    return out;
}

// Going byte by byte is sound for UTF-8, since no byte of a multi-byte character equals one of
// these three signs. Quotes are left alone, so the result fits between tags but not inside an
// attribute's value.
std::string html_escaped(std::string_view t) {
    std::string out;
    for (char ch : t) {
        if (ch == '<') out += "&lt;";
        else if (ch == '>') out += "&gt;";
        else if (ch == '&') out += "&amp;";
        else out += ch;
    }
    return out;
}

// A text of the user's (a field's, quoted in a reason) in LaTeX's prose: its special
// characters escaped, and what T2A cannot set (anything but ASCII, Cyrillic and a few
// marks, or bytes that are no UTF-8) as "?".
std::string latex_escaped(std::string_view t) {
    std::string out;
    // The index is moved by hand: by one for an ASCII byte, by the whole character otherwise.
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c < 0x80) {
            // A backslash before these first three would not print them: a doubled one breaks the
            // line, and with a tilde or a caret it sets an accent. They need named commands,
            // closed by empty braces so that a following letter or space is not swallowed.
            switch (t[i]) {
            case '\\':
                out += "\\textbackslash{}";
                break;
            case '~':
                out += "\\textasciitilde{}";
                break;
            case '^':
                out += "\\textasciicircum{}";
                break;
            case '%': case '$': case '#': case '&': case '_': case '{': case '}':
                out += '\\';
                out += t[i];
                break;
            default:
                // Control characters become spaces, line breaks among them, so a quoted text
                // cannot start a new paragraph.
                out += c < 0x20 ? ' ' : t[i];
            }
            ++i;
            continue;
        }
        // A length of zero means the bytes form no character; then a single byte is consumed and
        // replaced, so the loop still moves on and picks up again at the next byte.
        const std::size_t length = utf8_character_length(t.substr(i));
        const std::string_view one = t.substr(i, length ? length : 1);
        // The lead bytes D0 and D1 cover U+0400 to U+047F, which holds the Russian alphabet.
        const bool cyrillic = length == 2 && (c == 0xD0 || c == 0xD1);
        const bool mark = one == "—" || one == "–" || one == "«" || one == "»" || one == "…";
        out += length && (cyrillic || mark) ? std::string(one) : std::string("?");
        i += one.size();
    }
    return out;
}

// How a form writes the pieces of a card. Numbers are written without their sign; the
// sign is the form's minus.
class form {
public:
    // The settings are kept by reference, so they must outlive the form.
    form(steps_numbers numbers, const TFormatSettings& settings) : numbers_(numbers), settings_(settings) {}
    virtual ~form() = default;

    // The magnitude of an exact value, and whether it is negative.
    std::string magnitude(const exact_fraction& v, bool& negative) const {
        // Whole numbers stay whole even when decimals are asked for: 5 is written 5, while 1/2
        // becomes 0.50000000. The sign then comes from eight_decimals, after rounding.
        if (numbers_ == steps_numbers::decimals && v.denominator != 1) return decimal(eight_decimals(v, settings_.DecimalSeparator, negative));
        negative = v.numerator < 0;
        const exact_fraction a{abs(v.numerator), v.denominator};
        return a.denominator == 1 ? decimal(decimal_text(a.numerator)) : fraction(decimal_text(a.numerator), decimal_text(a.denominator));
    }
    // A run value is decimal whatever numbers_ says. The sign is read off the formatted text and
    // not off the value, so it agrees with the digits that are printed.
    std::string magnitude(double v, bool& negative) const {
        std::string t = run_text(v, settings_);
        negative = !t.empty() && t[0] == '-';
        if (negative) t.erase(0, 1);
        return decimal(t);
    }
    // Works for both exact and run values, as the overloads of magnitude choose by type. The sign
    // is added outside the number's markup.
    template <class V>
    std::string number(const V& v) const {
        bool negative = false;
        std::string t = magnitude(v, negative);
        return negative ? minus() + t : t;
    }
    std::string figure(double v) const { return decimal(short_number(v, settings_)); }

    // The pieces from here on default to plain text, which steps_text and steps_html use; a
    // derived form replaces those its notation spells differently. Both arguments are digits
    // without a sign.
    virtual std::string fraction(const std::string& p, const std::string& q) const { return p + "/" + q; }
    virtual std::string decimal(const std::string& t) const { return t; }
    virtual std::string minus() const { return "−"; }
    virtual std::string times() const { return "·"; }
    virtual std::string gets() const { return " ← "; }
    virtual std::string exchanges() const { return " ↔ "; }
    virtual std::string implies() const { return "  ⇒  "; }
    // Rows, unknowns and parameters come in counted from zero and are shown counted from one, so
    // row(0) is R₁.
    virtual std::string row(std::size_t i) const { return "R" + subscript(i + 1); }
    virtual std::string unknown(std::size_t j) const { return "X[" + std::to_string(j + 1) + "]"; }
    virtual std::string parameter(std::size_t k) const { return "t" + subscript(k + 1); }
    // A formula inside a sentence.
    virtual std::string math(const std::string& t) const { return t; }
    // Unlike the other pieces this one is complete for use in a sentence: the LaTeX and MathML
    // versions bring their own math wrapper, so it must not be passed through math() again.
    virtual std::string augmented() const { return "[A | Y]"; }
    virtual std::string equals() const { return " = "; }
    virtual std::string plus() const { return " + "; }
    virtual std::string binary_minus() const { return " − "; }
    virtual std::string open() const { return "("; }
    virtual std::string close() const { return ")"; }
    virtual std::string divided() const { return " / "; }
    virtual std::string determinant() const { return "det A"; }
    // A text that may quote the user's bytes.
    virtual std::string prose(std::string_view t) const { return std::string(t); }

protected:
    steps_numbers numbers_;
    const TFormatSettings& settings_;
};

// LaTeX pieces are bare math-mode text, apart from augmented() and prose(); they have to pass
// through math() or stand in a display before they are valid in a document.
class latex_form : public form {
public:
    using form::form;
    std::string fraction(const std::string& p, const std::string& q) const override { return "\\frac{" + p + "}{" + q + "}"; }
    std::string decimal(const std::string& t) const override {
        // The separator in braces, so that TeX gives it no space after.
        const std::string& sep = settings_.DecimalSeparator;
        const std::size_t at = t.find(sep);
        // Whole numbers carry no separator and pass unchanged.
        if (at == std::string::npos) return t;
        // A comma or a point is kept, and another separator is replaced by a comma, since it might
        // mean something to TeX. With a comma, 0,5 becomes 0{,}5.
        return t.substr(0, at) + "{" + (sep == "," || sep == "." ? sep : std::string(",")) + "}" + t.substr(at + sep.size());
    }
    std::string minus() const override { return "-"; }
    std::string times() const override { return " \\cdot "; }
    std::string gets() const override { return " \\gets "; }
    std::string exchanges() const override { return " \\leftrightarrow "; }
    std::string implies() const override { return " \\;\\Rightarrow\\; "; }
    std::string row(std::size_t i) const override { return "R_{" + std::to_string(i + 1) + "}"; }
    std::string unknown(std::size_t j) const override { return "X_{" + std::to_string(j + 1) + "}"; }
    std::string parameter(std::size_t k) const override { return "t_{" + std::to_string(k + 1) + "}"; }
    std::string math(const std::string& t) const override { return "$" + t + "$"; }
    std::string augmented() const override { return "$[A \\mid Y]$"; }
    std::string binary_minus() const override { return " - "; }
    std::string determinant() const override { return "\\det A"; }
    std::string prose(std::string_view t) const override { return latex_escaped(t); }
};

// MathML for a web page: every number an <mn>, fractions <mfrac>.
class mathml_form : public form {
public:
    using form::form;
    std::string fraction(const std::string& p, const std::string& q) const override {
        return "<mfrac><mn>" + p + "</mn><mn>" + q + "</mn></mfrac>";
    }
    std::string decimal(const std::string& t) const override { return "<mn>" + t + "</mn>"; }
    std::string minus() const override { return "<mo>−</mo>"; }
    std::string times() const override { return "<mo>·</mo>"; }
    std::string gets() const override { return "<mo>←</mo>"; }
    std::string exchanges() const override { return "<mo>↔</mo>"; }
    std::string implies() const override { return "<mo lspace=\"1em\" rspace=\"1em\">⇒</mo>"; }
    std::string row(std::size_t i) const override { return "<msub><mi>R</mi><mn>" + std::to_string(i + 1) + "</mn></msub>"; }
    // The brackets are kept from stretching, or a tall fraction in the same formula would enlarge
    // them.
    std::string unknown(std::size_t j) const override {
        return "<mi>X</mi><mo stretchy=\"false\">[</mo><mn>" + std::to_string(j + 1) + "</mn><mo stretchy=\"false\">]</mo>";
    }
    std::string parameter(std::size_t k) const override { return "<msub><mi>t</mi><mn>" + std::to_string(k + 1) + "</mn></msub>"; }
    std::string math(const std::string& t) const override { return "<math>" + t + "</math>"; }
    std::string augmented() const override { return "<math><mo>[</mo><mi>A</mi><mo>|</mo><mi>Y</mi><mo>]</mo></math>"; }
    std::string equals() const override { return "<mo>=</mo>"; }
    std::string plus() const override { return "<mo>+</mo>"; }
    std::string binary_minus() const override { return "<mo>−</mo>"; }
    std::string open() const override { return "<mo>(</mo>"; }
    std::string close() const override { return "<mo>)</mo>"; }
    std::string divided() const override { return "<mo>/</mo>"; }
    std::string determinant() const override { return "<mi>det</mi><mi>A</mi>"; }
    std::string prose(std::string_view t) const override { return html_escaped(t); }
};

// ---- the cards, in a form ----

struct card {
    std::string title;
    // Operations and cells are bare formulas, and the LaTeX and MathML outputs put the math
    // wrapper on operations themselves. Title and lines are sentences whose formulas are wrapped
    // already, so wrapping them again would nest.
    std::vector<std::string> operations;
    // Matrix cells, m rows of n + 1; empty for a card of words only.
    std::vector<std::string> cells;
    // SIZE_MAX matches no row or column index, so a card without a pivot highlights nothing and
    // needs no separate flag.
    std::size_t pivot_row = SIZE_MAX;
    std::size_t pivot_column = SIZE_MAX;
    // May be shorter than the number of rows, or empty; the outputs check its size before reading
    // and take a missing entry as unchanged.
    std::vector<bool> changed_rows;
    std::vector<std::string> lines;
};

bool is_zero_value(const exact_fraction& v) { return v.numerator == 0; }
// A factor of 1 is left out; the run's factors are always written, as the run holds them.
bool is_unit(const exact_fraction& v) { return v.denominator == 1 && abs(v.numerator) == 1; }
bool is_unit(double) { return false; }

// " + c·v" or " − c·v" (the first term without its plus); nothing for c = 0.
template <class V>
void add_term(std::string& out, const form& f, const V& c, const std::string& name, bool& first) {
    // The flag first is left as it was, so the next nonzero term still starts the sum without a
    // plus. The test is on the exact value: a tiny nonzero coefficient is still written, even if
    // its decimals are all zero.
    if (is_zero_value(c)) return;
    bool negative = false;
    const std::string m = f.magnitude(c, negative);
    if (first)
        out += negative ? f.minus() : "";
    else
        out += negative ? f.binary_minus() : f.plus();
    first = false;
    // An empty name marks the constant term. It is tested before the unit rule, because a constant
    // of 1 must be written out, while 1 times a name is just the name.
    if (name.empty())
        out += m;
    else
        out += is_unit(c) ? name : m + f.times() + name;
}

// Coefficient k belongs to parameter k. A constant 2 with coefficients −1, 0 and 1/2 gives 2 − t₁
// + 1/2·t₃, and when every term is zero nothing has been written, so 0 stands for the sum.
std::string affine_text(const form& f, const affine_value& v) {
    std::string out;
    bool first = true;
    add_term(out, f, v.constant, "", first);
    for (std::size_t k = 0; k < v.coefficients.size(); ++k) add_term(out, f, v.coefficients[k], f.parameter(k), first);
    return first ? f.decimal("0") : out;
}

template <class V>
std::vector<std::string> matrix_cells(const form& f, const std::vector<V>& values) {
    std::vector<std::string> cells;
    cells.reserve(values.size());
    for (const V& v : values) cells.push_back(f.number(v));
    return cells;
}

std::vector<std::string> matrix_cells(const form& f, const step_matrix& m) {
    // Run values win if there are any. A matrix with both lists empty gives no cells, which the
    // outputs take as a card without a matrix.
    return m.run.empty() && !m.exact.empty() ? matrix_cells(f, m.exact) : matrix_cells(f, m.run);
}

// The list columns tells which original unknown stands in each position, and a column swap updates
// it. The operations must therefore be put into words once each and in the order they were done; a
// second pass would name the wrong unknowns.
std::string operation_text(const form& f, const solution_steps& s, const step_operation& op, std::vector<std::size_t>& columns) {
    const bool run = s.method == steps_method::program;
    bool negative = false;
    const std::string c = run ? f.magnitude(op.run_factor, negative) : f.magnitude(op.factor, negative);
    const bool unit = run ? is_unit(op.run_factor) : is_unit(op.factor);
    switch (op.what) {
    case step_operation::kind::swap:
        return f.row(op.row) + f.exchanges() + f.row(op.other);
    case step_operation::kind::swap_columns: {
        // The names are looked up before the swap is applied. From the order 1, 2, 3, swapping the
        // outer positions prints X[1] ↔ X[3] and leaves 3, 2, 1; swapping the first two positions
        // next prints X[3] ↔ X[2].
        std::string t = f.unknown(columns[op.row]) + f.exchanges() + f.unknown(columns[op.other]);
        std::swap(columns[op.row], columns[op.other]);
        return t;
    }
    case step_operation::kind::scale:
        // The sign is written apart from the factor, so an exact factor of −1 gives R₂ ← −R₂ with
        // no number at all.
        return f.row(op.row) + f.gets() + (negative ? f.minus() : "") + (unit ? "" : c + f.times()) + f.row(op.row);
    case step_operation::kind::add:
        break;
    }
    // The factor's sign becomes the operator between the rows: −3 gives R₂ ← R₂ − 3·R₁, and an
    // exact 1 gives R₂ ← R₂ + R₁.
    return f.row(op.row) + f.gets() + f.row(op.row) + (negative ? f.binary_minus() : f.plus()) +
           (unit ? "" : c + f.times()) + f.row(op.other);
}

// Cards come in reading order: the system as entered, one per elimination step, the back
// substitution if there is any, and the answer. Two cases end early: a record that was not
// computed, and a run that broke off with an error.
std::vector<card> cards_of(const solution_steps& s, const form& f) {
    std::vector<card> cards;
    const bool run = s.method == steps_method::program;
    // Only the reason is used here, since the rest of the record has no meaning in this state. It
    // may quote what the user typed, so it goes through prose() to be escaped for the form.
    if (s.what == solution_steps::status::not_computed) {
        cards.push_back({"Шаги не записаны", {}, {}, SIZE_MAX, SIZE_MAX, {}, {f.prose(s.reason)}});
        return cards;
    }
    const std::size_t n = s.unknowns;
    std::string method;
    switch (s.method) {
    case steps_method::gauss_jordan:
        method = "методом Гаусса — Жордана";
        break;
    case steps_method::gauss:
        method = "методом Гаусса с обратным ходом";
        break;
    case steps_method::program:
        method = "так, как решила программа: 64-битное исключение, ведущий элемент выбран по всей матрице";
        break;
    }
    card first{"Система, как она введена", {}, matrix_cells(f, s.start), SIZE_MAX, SIZE_MAX, {}, {}};
    first.lines.push_back("Уравнений: " + std::to_string(s.equations) + ", неизвестных: " + std::to_string(n) + ".");
    first.lines.push_back("Решение " + method + ".");
    if (s.equations == 0) first.lines.push_back("Все поля равны нулю.");
    cards.push_back(std::move(first));

    // Position j holds unknown columns[j]. The list starts in natural order and is carried through
    // all the steps, because a column swap stays in force for those after it.
    std::vector<std::size_t> columns(n);
    for (std::size_t j = 0; j < n; ++j) columns[j] = j;
    for (std::size_t k = 0; k < s.steps.size(); ++k) {
        const solution_step& step = s.steps[k];
        card c;
        c.operations.reserve(step.operations.size());
        // This has to come before the title: it applies the step's column swaps, and the title
        // names the unknown that stands in the pivot column after them.
        for (const step_operation& op : step.operations) c.operations.push_back(operation_text(f, s, op, columns));
        // The exact methods take the column number itself as the unknown; only the program's run
        // looks it up in the order.
        const std::size_t unknown = run ? columns[step.pivot_column] : step.pivot_column;
        c.title = "Шаг " + std::to_string(k + 1) + ": столбец " + f.math(f.unknown(unknown)) + ", ведущий элемент " +
                  f.math(run ? f.number(step.run_pivot) : f.number(step.pivot)) + " в строке " +
                  std::to_string(step.pivot_row + 1);
        c.cells = matrix_cells(f, step.after);
        c.pivot_row = step.pivot_row;
        // This remains a position in the matrix as printed, not an unknown's number, as the cells
        // are already in the swapped order.
        c.pivot_column = step.pivot_column;
        c.changed_rows = step.changed_rows;
        if (run) {
            bool moved = false;
            // The order is listed only while it differs from the natural one, so swaps that cancel
            // out remove the line again.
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
        card back{"Обратный ход", {}, {}, SIZE_MAX, SIZE_MAX, {}, {}};
        // Back substitution reads the matrix left by the last step, so a record that has any must
        // also have at least one step, with exact values in it.
        const std::vector<exact_fraction>& last = s.steps.back().after.exact;
        if (!s.free_unknowns.empty()) {
            std::string params;
            for (std::size_t k = 0; k < s.free_unknowns.size(); ++k)
                params += (k ? ", " : "") + f.math(f.unknown(s.free_unknowns[k]) + f.equals() + f.parameter(k));
            back.lines.push_back("Свободные неизвестные — параметры: " + params + ".");
        }
        for (const back_substitution_step& b : s.back_substitution) {
            // Rows are n + 1 wide and stored one after another; index n is the right-hand side.
            const auto at = [&](std::size_t j) -> const exact_fraction& { return last[b.row * (n + 1) + j]; };
            std::string equation;
            bool first = true;
            // The sum starts at the pivot: in the echelon form the entries to its left are zero.
            // The pivot is nonzero, so the left side is never blank.
            for (std::size_t j = b.unknown; j < n; ++j) add_term(equation, f, at(j), f.unknown(j), first);
            equation += f.equals() + f.number(at(n));
            // Solved for the pivot's unknown: (right − the others) / pivot.
            std::string others;
            bool none = true;
            add_term(others, f, at(n), "", none);
            // Flipping the numerator's sign moves the term to the other side; the denominator
            // stays positive, as magnitude expects.
            for (std::size_t j = b.unknown + 1; j < n; ++j) add_term(others, f, exact_fraction{-at(j).numerator, at(j).denominator}, f.unknown(j), none);
            if (none) others = f.decimal("0");
            const exact_fraction& p = at(b.unknown);
            std::string solved = f.unknown(b.unknown) + f.equals();
            // Parentheses where a reader needs them: a sum divided, a fraction or a negative divisor.
            std::size_t terms = is_zero_value(at(n)) ? 0 : 1;
            // Terms are counted by the same zero test that add_term uses, so the count matches
            // what was written in others.
            for (std::size_t j = b.unknown + 1; j < n; ++j) terms += is_zero_value(at(j)) ? 0 : 1;
            const bool sum = terms > 1;
            // A pivot of 1 needs no division. With pivot 2, coefficient −1, right side 6 and X[2]
            // free, the line reads 2·X[1] − X[2] = 6 ⇒ X[1] = (6 + X[2]) / 2 = 3 + 1/2·t₁.
            if (p == exact_fraction{1, 1})
                solved += others;
            else
                solved += (sum ? f.open() + others + f.close() : others) + f.divided() +
                          (p.numerator < 0 || p.denominator != 1 ? f.open() + f.number(p) + f.close() : f.number(p));
            // The last part is taken from the recorded solution and not worked out from the row
            // here.
            solved += f.equals() + affine_text(f, s.solution[b.unknown]);
            back.lines.push_back("Из уравнения " + std::to_string(b.row + 1) + ": " + f.math(equation + f.implies() + solved));
        }
        cards.push_back(std::move(back));
    }

    card answer{"Ответ", {}, {}, SIZE_MAX, SIZE_MAX, {}, {}};
    // After an error there is no verdict, so rank, answer and X are not read. The steps listed are
    // the finished ones, which makes the failed one number size + 1.
    if (!s.run_error.empty()) {
        answer.lines.push_back("Шаг " + std::to_string(s.steps.size() + 1) + " не выполнен: " + s.run_error);
        answer.lines.push_back("Программа остановилась на этой ошибке; шаги выше — всё, что она успела.");
        cards.push_back(std::move(answer));
        return cards;
    }
    answer.lines.push_back("Ранг A = " + std::to_string(s.rank) + ", ранг " + f.augmented() + " = " + std::to_string(s.augmented_rank) + ".");
    // The rank doubles as the number of the last step made, one pivot for each.
    if (run && s.stopped)
        answer.lines.push_back("Исключение остановлено после шага " + std::to_string(s.rank) +
                               ": наибольший модуль в оставшейся части A — " + f.math(f.figure(s.largest_left)) +
                               ", меньше допуска " + f.math(f.figure(solve_tolerance)) + "; в Y осталось не больше " +
                               f.math(f.figure(s.largest_right_left)) + ".");
    switch (s.answer) {
    case answer_kind::empty:
        answer.lines.push_back("Все поля равны нулю: систему решает любое X (программа показывает X = 0).");
        break;
    case answer_kind::none:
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
            // The values of run_x are ready-made text and are paired with unknowns by plain index,
            // without columns, so they must be in the original order. The bound on its size keeps
            // a shorter list from being read past its end.
            for (std::size_t j = 0; j < n && j < s.run_x.size(); ++j) {
                std::string x = s.run_x[j];
                // The leading hyphen is swapped for the form's own minus before decimal() sees the
                // text, so that in MathML the sign is an operator and not part of the number.
                if (!x.empty() && x[0] == '-') x = f.minus() + x.substr(1);
                answer.lines.push_back(f.math(f.unknown(j) + f.equals() + f.decimal(x)));
            }
            if (s.run_determinant)
                answer.lines.push_back("Определитель A: " + f.math(f.determinant() + f.equals() + f.number(*s.run_determinant)) +
                                       " (произведение ведущих элементов со знаком перестановок).");
            // Ends the case for a run; what follows in it reads the exact solution and
            // determinant.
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
        if (s.determinant)
            answer.lines.push_back("Определитель A: " + f.math(f.determinant() + f.equals() + f.number(*s.determinant)) +
                                   " (произведение ведущих элементов со знаком перестановок строк).");
        break;
    }
    cards.push_back(std::move(answer));
    return cards;
}

// Counts the bytes that do not continue a UTF-8 character. The minus sign takes three bytes but
// one place on screen: −5 is 4 bytes long and counts as 2.
std::size_t code_points(std::string_view t) {
    std::size_t n = 0;
    for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
}

// Expects m rows of n + 1 cells and a monospaced font. Rows changed by the step start with an
// asterisk, and the pivot stands in brackets.
void append_matrix_text(std::string& out, const card& c, std::size_t m, std::size_t n) {
    const std::size_t width = n + 1;
    std::vector<std::size_t> widths(width, 0);
    // The remainder of k by the row width is the column, so one pass finds the widest cell of
    // each.
    for (std::size_t k = 0; k < c.cells.size(); ++k) widths[k % width] = std::max(widths[k % width], code_points(c.cells[k]));
    for (std::size_t i = 0; i < m; ++i) {
        const bool changed = i < c.changed_rows.size() && c.changed_rows[i];
        out += changed ? "* " : "  ";
        for (std::size_t j = 0; j < width; ++j) {
            if (j == n) out += " │";
            const std::string& t = c.cells[i * width + j];
            const bool pivot = i == c.pivot_row && j == c.pivot_column;
            out += ' ';
            // Padding goes in front to align right. Its length cannot fall below zero, as widths
            // holds the column's maximum, and a cell without brackets gets spaces in their place,
            // so the pivot does not shift its column.
            out.append(widths[j] - code_points(t), ' ');
            out += pivot ? "[" : " ";
            out += t;
            out += pivot ? "]" : " ";
        }
        out += '\n';
    }
}

// JSON is for programs, so it does not follow the user's format settings.
const TFormatSettings json_settings{"."};

// Values are JSON strings, not numbers: a fraction is no JSON number, and many parsers would round
// a long integer to a double.
std::string json_value(const exact_fraction& v) { return "\"" + fraction_text(v) + "\""; }
std::string json_value(double v) { return "\"" + run_text(v, json_settings) + "\""; }

std::string json_matrix(const step_matrix& m, std::size_t rows, std::size_t width) {
    // Here exact values win, while matrix_cells prefers run values; the two agree as long as a
    // matrix fills only one of its lists. The chosen list must hold rows × width values.
    const bool run = m.exact.empty();
    std::string out = "[";
    for (std::size_t i = 0; i < rows; ++i) {
        out += i ? ",[" : "[";
        for (std::size_t j = 0; j < width; ++j) {
            if (j) out += ',';
            out += run ? json_value(m.run[i * width + j]) : json_value(m.exact[i * width + j]);
        }
        out += ']';
    }
    return out + "]";
}

}  // namespace

std::string steps_text(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings) {
    const form f(numbers, settings);
    std::string out;
    for (const card& c : cards_of(s, f)) {
        if (!out.empty()) out += '\n';
        out += c.title + "\n";
        for (const std::string& op : c.operations) out += "  " + op + "\n";
        // The size of the matrix is not stored in the card, so it comes from the same record the
        // cards were made from.
        if (!c.cells.empty()) append_matrix_text(out, c, s.equations, s.unknowns);
        for (const std::string& line : c.lines) out += "  " + line + "\n";
    }
    return out;
}

namespace {

// The cards in LaTeX. The operations are inline formulas that a line may break between; a
// matrix is a display, or in the whole document \stepsmatrix{…}, which shrinks one wider
// than the line to its width.
std::string latex_cards(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings, bool fitted) {
    // The parameter fitted may be true only where \stepsmatrix is defined, which is the preamble
    // written by steps_latex_document. Otherwise the matrix is an ordinary display and keeps its
    // natural width.
    const latex_form f(numbers, settings);
    std::string out;
    const std::size_t n = s.unknowns;
    for (const card& c : cards_of(s, f)) {
        out += "\\subsection*{" + c.title + "}\n";
        if (!c.operations.empty()) {
            for (std::size_t k = 0; k < c.operations.size(); ++k)
                out += (k ? ", " : "") + f.math(c.operations[k]);
            out += "\n";
        }
        // Without unknowns there would be no column before the bar, so such a matrix is left out.
        if (!c.cells.empty() && n > 0) {
            out += fitted ? "\\stepsmatrix{" : "\\[";
            out += "\\left[\\begin{array}{" + std::string(n, 'c') + "|c}\n";
            for (std::size_t i = 0; i < s.equations; ++i) {
                for (std::size_t j = 0; j <= n; ++j) {
                    const std::string& t = c.cells[i * (n + 1) + j];
                    out += j ? " & " : "";
                    // \boxed comes from amsmath, so a document that takes in the body has to load
                    // that package.
                    out += i == c.pivot_row && j == c.pivot_column ? "\\boxed{" + t + "}" : t;
                }
                out += i + 1 < s.equations ? " \\\\\n" : "\n";
            }
            out += "\\end{array}\\right]";
            out += fitted ? "}\n" : "\\]\n";
        }
        // The empty line before each sentence makes it a paragraph of its own.
        for (const std::string& line : c.lines) out += "\n" + line + "\n";
        out += "\n";
    }
    return out;
}

}  // namespace

// For pasting into a document with its own preamble, which must provide amsmath and an encoding
// and input setup for Russian text.
std::string steps_latex_body(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings) {
    return latex_cards(s, numbers, settings, false);
}

std::string steps_latex_document(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings) {
    // The packages serve the content: T2A, utf8 and babel for the Russian text, amsmath for
    // \boxed, graphicx for \resizebox. \stepsmatrix first sets the matrix in a box to measure it,
    // then scales it down to the line if it is wider and centres it if not. The percent signs keep
    // line ends from adding spaces.
    return "\\documentclass{article}\n"
           "\\usepackage[T2A]{fontenc}\n"
           "\\usepackage[utf8]{inputenc}\n"
           "\\usepackage[russian]{babel}\n"
           "\\usepackage{amsmath}\n"
           "\\usepackage{graphicx}\n"
           "\\usepackage[a4paper,margin=2cm]{geometry}\n"
           "\\setlength{\\arraycolsep}{3pt}\n"
           "\\setlength{\\parindent}{0pt}\n"
           "\\newsavebox{\\stepsbox}\n"
           "\\newcommand{\\stepsmatrix}[1]{\\par\\medskip\\sbox{\\stepsbox}{$\\displaystyle #1$}%\n"
           "  \\ifdim\\wd\\stepsbox>\\linewidth\\resizebox{\\linewidth}{!}{\\usebox{\\stepsbox}}%\n"
           "  \\else\\makebox[\\linewidth]{\\usebox{\\stepsbox}}\\fi\\par\\medskip}\n"
           "\\begin{document}\n"
           "\\section*{Решение по шагам}\n" +
           latex_cards(s, numbers, settings, true) + "\\end{document}\n";
}

std::vector<std::string> steps_html_cards(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings) {
    // The plain form is used on purpose, and escaping happens below, on finished titles,
    // operations and lines. A form that writes tags could not be used here, as html_escaped would
    // turn its tags into visible text.
    const form f(numbers, settings);
    const std::size_t n = s.unknowns;
    std::vector<std::string> cards;
    for (const card& c : cards_of(s, f)) {
        std::string& out = cards.emplace_back();
        out += "<p style=\"margin:14px 0 4px 0; font-size:large\"><b>" + html_escaped(c.title) + "</b></p>\n";
        for (const std::string& op : c.operations) out += "<p style=\"margin:0 0 0 16px\">" + html_escaped(op) + "</p>\n";
        if (!c.cells.empty() && n > 0) {
            out += "<table cellspacing=\"0\" cellpadding=\"2\" style=\"margin:6px 0 6px 16px\">\n";
            for (std::size_t i = 0; i < s.equations; ++i) {
                const bool changed = i < c.changed_rows.size() && c.changed_rows[i];
                // The marker cell is written for unchanged rows too, or their numbers would slide
                // one column to the left.
                out += "<tr><td style=\"color:#b04000\">" + std::string(changed ? "▸" : "") + "</td>";
                for (std::size_t j = 0; j <= n; ++j) {
                    if (j == n) out += "<td style=\"color:#808080\">│</td>";
                    const bool pivot = i == c.pivot_row && j == c.pivot_column;
                    out += pivot ? "<td align=\"right\" style=\"padding-left:14px; background-color:#ffe08a\"><b>"
                                 : "<td align=\"right\" style=\"padding-left:14px\">";
                    // Cells go in unescaped, since they are made of number text alone.
                    out += c.cells[i * (n + 1) + j];
                    out += pivot ? "</b></td>" : "</td>";
                }
                out += "</tr>\n";
            }
            out += "</table>\n";
        }
        for (const std::string& line : c.lines) out += "<p style=\"margin:0 0 0 16px\">" + html_escaped(line) + "</p>\n";
    }
    return cards;
}

std::string steps_html(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings) {
    std::string out;
    for (const std::string& card : steps_html_cards(s, numbers, settings)) out += card;
    return out;
}

std::vector<std::string> steps_mathml_cards(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings) {
    // This form's strings are markup already, with quoted text escaped by prose(), so nothing is
    // escaped again below; a new sentence in cards_of must not hold a bare < or & outside prose().
    const mathml_form f(numbers, settings);
    const std::size_t n = s.unknowns;
    std::vector<std::string> cards;
    for (const card& c : cards_of(s, f)) {
        std::string& out = cards.emplace_back("<section class=\"steps-card\">\n<h3>" + c.title + "</h3>\n");
        if (!c.operations.empty()) {
            out += "<p class=\"steps-operations\">";
            for (std::size_t k = 0; k < c.operations.size(); ++k) out += (k ? ", " : "") + f.math(c.operations[k]);
            out += "</p>\n";
        }
        if (!c.cells.empty() && n > 0) {
            out += "<math display=\"block\" class=\"steps-matrix\"><mrow><mo>[</mo><mtable>\n";
            for (std::size_t i = 0; i < s.equations; ++i) {
                const bool changed = i < c.changed_rows.size() && c.changed_rows[i];
                out += changed ? "<mtr class=\"changed\">" : "<mtr>";
                for (std::size_t j = 0; j <= n; ++j) {
                    const bool pivot = i == c.pivot_row && j == c.pivot_column;
                    // No columnlines in every engine: the bar before Y is the cells' border.
                    out += j == n ? (pivot ? "<mtd class=\"y pivot\">" : "<mtd class=\"y\">") : (pivot ? "<mtd class=\"pivot\">" : "<mtd>");
                    out += c.cells[i * (n + 1) + j];
                    out += "</mtd>";
                }
                out += "</mtr>\n";
            }
            out += "</mtable><mo>]</mo></mrow></math>\n";
        }
        for (const std::string& line : c.lines) out += "<p>" + line + "</p>\n";
        out += "</section>\n";
    }
    return cards;
}

// Rows and columns are counted from one and are positions in the matrix as it then stands. A
// reader who wants the unknown behind a column has to apply the swap_columns entries in order, as
// cards_of does with its own list.
std::string steps_json(const solution_steps& s) {
    // A record that was not computed gives only status and reason, so a reader must check the
    // status before looking for other keys.
    if (s.what == solution_steps::status::not_computed)
        return "{\"status\":\"not_computed\",\"reason\":" + json_string(s.reason) + "}";
    const bool run = s.method == steps_method::program;
    const std::size_t width = s.unknowns + 1;
    const auto one = [](std::size_t i) { return std::to_string(i + 1); };
    std::string out = "{\"status\":\"computed\",\"method\":\"" + std::string(steps_method_name(s.method)) + "\"";
    out += ",\"equations\":" + std::to_string(s.equations) + ",\"unknowns\":" + std::to_string(s.unknowns);
    out += ",\"start\":" + json_matrix(s.start, s.equations, width);
    out += ",\"steps\":[";
    for (std::size_t k = 0; k < s.steps.size(); ++k) {
        const solution_step& step = s.steps[k];
        if (k) out += ',';
        out += "{\"pivot\":{\"row\":" + one(step.pivot_row) + ",\"column\":" + one(step.pivot_column) +
               ",\"value\":" + (run ? json_value(step.run_pivot) : json_value(step.pivot)) + "}";
        out += ",\"operations\":[";
        for (std::size_t o = 0; o < step.operations.size(); ++o) {
            const step_operation& op = step.operations[o];
            if (o) out += ',';
            const std::string factor = run ? json_value(op.run_factor) : json_value(op.factor);
            switch (op.what) {
            case step_operation::kind::swap:
                out += "{\"swap\":[" + one(op.row) + "," + one(op.other) + "]}";
                break;
            case step_operation::kind::swap_columns:
                out += "{\"swap_columns\":[" + one(op.row) + "," + one(op.other) + "]}";
                break;
            case step_operation::kind::scale:
                out += "{\"scale\":" + one(op.row) + ",\"by\":" + factor + "}";
                break;
            // Means that the row in add gains times × the row in from: add 2, from 1, times −3 is
            // R₂ ← R₂ − 3·R₁.
            case step_operation::kind::add:
                out += "{\"add\":" + one(op.row) + ",\"from\":" + one(op.other) + ",\"times\":" + factor + "}";
                break;
            }
        }
        out += "],\"matrix\":" + json_matrix(step.after, s.equations, width) + "}";
    }
    out += "],\"rank\":" + std::to_string(s.rank) + ",\"augmented_rank\":" + std::to_string(s.augmented_rank);
    // After an error of the run there is no verdict.
    out += ",\"kind\":" + (run && !s.run_error.empty() ? std::string("null") : "\"" + std::string(answer_kind_name(s.answer)) + "\"");
    // Stays null unless the record holds a determinant; if both are present, the run's value
    // replaces the exact one.
    std::string determinant = "null";
    if (s.determinant) determinant = json_value(*s.determinant);
    if (s.run_determinant) determinant = json_value(*s.run_determinant);
    out += ",\"determinant\":" + determinant;
    return out + "}";
}
