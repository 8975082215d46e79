/*
 * Reads a typed answer to a linear system and judges it in exact fractions. Whatever notation it
 * came in, check_answer turns it into one affine value per unknown, regroups these into a constant
 * vector and parameter vectors, and substitutes them row by row. Ranks from the Gauss steps then
 * tell a full solution from a partial one. The parsing helpers return views into the caller's text
 * and report failure through an error string, which ends up in an unreadable verdict. The last
 * functions turn the finished result into sentences or JSON and compute nothing anew.
 */
#include "steps/answer_check.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "answer/exact_text.h"
#include "answer/json_text.h"
#include "steps/practice_reading.h"
#include "steps/solution_steps.h"

namespace {

bool is_zero(const exact_fraction& f) { return f.numerator == 0; }

// Strips blanks and tabs but not line ends; items_of has already cut the text at those. The result
// is a view into the same characters, so it lives no longer than they do.
std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// An unknown of the general solution, from 1: "X[2]", "x2", "X₂"; 0 for none.
std::size_t unknown_named(std::string_view t) {
    // Zero can stand for "no name" because unknowns count from 1; an index typed as 0 is therefore
    // refused in the same way.
    if (t.empty() || (t[0] != 'X' && t[0] != 'x')) return 0;
    t.remove_prefix(1);
    const bool bracket = !t.empty() && t[0] == '[';
    if (bracket) t.remove_prefix(1);
    std::size_t value = 0;
    const std::size_t k = index_at(t, value);
    if (k == 0) return 0;
    t.remove_prefix(k);
    if (bracket) {
        // An opened bracket must be closed, while "X2" without brackets must not end in one: the
        // leftover "]" fails the last test.
        if (t.empty() || t[0] != ']') return 0;
        t.remove_prefix(1);
    }
    // The name must be used up entirely, so "X[2]a" or "x2 3" names nothing.
    return t.empty() ? value : 0;
}

// constant + Σ coefficient[k]·t(k+1).
struct affine {
    exact_fraction constant;
    // May be shorter than the number of parameters in the whole answer: a coefficient past the end
    // counts as zero. check_answer takes the longest list as the parameter count.
    std::vector<exact_fraction> coefficients;
};

// Strings rather than characters, because the typographic signs take several bytes in UTF-8; a
// match has to tell how many bytes to skip.
constexpr std::string_view minus_signs[] = {"−", "-"};
constexpr std::string_view times_signs[] = {"*", "·", "⋅", "×"};

// Sets `length` to the byte size of the sign found and leaves it untouched when there is none, so
// callers use it only after a true result.
bool starts_with_any(std::string_view t, std::span<const std::string_view> list, std::size_t& length) {
    for (const std::string_view s : list)
        if (t.starts_with(s)) {
            length = s.size();
            return true;
        }
    return false;
}

// Quotes the offending piece before the reason. There is no full stop here, since unreadable()
// adds one at the end.
std::string unreadable_piece(std::string_view item, std::string_view why) {
    return "«" + std::string(item) + "»: " + std::string(why);
}

// An affine expression in t1, t2, …, or why not.
std::optional<affine> affine_of(std::string_view text, const TFormatSettings& settings, std::string& error) {
    // Each pass of the loop reads one signed term and adds it in. For "3 - 2t1" the first pass
    // puts 3 into the constant; the second sees the minus, reads 2 and then t1, and leaves -2 in
    // coefficients[0].
    affine out;
    text = trimmed(text);
    // Kept for the messages, because `text` shrinks as terms are read.
    const std::string_view whole = text;
    bool first = true;
    for (;;) {
        text = trimmed(text);
        bool negative = false;
        std::size_t length = 0;
        if (starts_with_any(text, minus_signs, length)) {
            negative = true;
            text = trimmed(text.substr(length));
        } else if (text.starts_with("+")) {
            // A leading sign is optional for the first term, and a plus there is accepted as well.
            text = trimmed(text.substr(1));
        } else if (!first) {
            // Without this rule two terms side by side would be added silently, as if a plus stood
            // between them.
            error = unreadable_piece(whole, "между слагаемыми нужен знак «+» или «−»");
            return std::nullopt;
        }
        if (text.empty()) {
            // `first` is still true when nothing but a sign or nothing at all was typed, which
            // makes it a missing value rather than a dangling sign.
            error = unreadable_piece(whole, first ? "нет значения" : "после знака нет слагаемого");
            return std::nullopt;
        }
        first = false;
        // [number] [times] [t<k>]
        exact_fraction factor{1, 1};
        // Tells a bare "t1", whose factor stays 1, from text that is neither a number nor a
        // parameter.
        bool has_number = false;
        const std::size_t k = learner_number_length(text, settings);
        if (k > 0) {
            const auto v = learner_number(text.substr(0, k), settings);
            if (!v) {
                error = unreadable_piece(text.substr(0, k), "не число");
                return std::nullopt;
            }
            factor = *v;
            has_number = true;
            text = trimmed(text.substr(k));
            // The multiplication sign may be left out: "2t1", "2*t1" and "2 · t1" give the same
            // term.
            if (starts_with_any(text, times_signs, length)) text = trimmed(text.substr(length));
        }
        // Zero means a term without a parameter, which is why a typed t0 has to be refused below.
        std::size_t parameter = 0;
        if (!text.empty() && text[0] == 't') {
            const std::size_t digits = index_at(text.substr(1), parameter);
            if (digits == 0 || parameter == 0) {
                error = unreadable_piece(whole, "параметры пишутся t1, t2 и так далее");
                return std::nullopt;
            }
            text = trimmed(text.substr(1 + digits));
        } else if (!has_number) {
            // Quotes just the first word of what was not understood; when no blank or sign
            // follows, the end is npos and substr takes the rest.
            const std::size_t end = text.find_first_of(" +-*");
            error = unreadable_piece(text.substr(0, end), "не число и не параметр вроде t1");
            return std::nullopt;
        }
        // The sign is applied once the whole term is read, so it covers "-t1", where no number was
        // typed, as well as "-2t1".
        if (negative) factor = -factor;
        if (parameter == 0) {
            out.constant = out.constant + factor;
        } else {
            // Checked before the resize below, so that a huge index cannot ask for a huge vector.
            if (parameter > 16) {
                error = unreadable_piece(whole, "параметров не больше, чем неизвестных");
                return std::nullopt;
            }
            // Growing fills skipped parameters with zeros: an expression with t3 alone gets the
            // coefficients 0, 0, 1.
            if (out.coefficients.size() < parameter) out.coefficients.resize(parameter, exact_fraction{0, 1});
            // Terms of the same parameter add up, so "t1 + t1" is 2·t1.
            out.coefficients[parameter - 1] = out.coefficients[parameter - 1] + factor;
        }
        if (text.empty()) return out;
    }
}

// Cuts at ";" and line ends and drops empty items, so a trailing ";" , a blank line or the pair
// "\r\n" adds no value. A gap as in "2;;3" is thus two items, and the count against the unknowns
// is what reports it.
std::vector<std::string_view> items_of(std::string_view text) {
    std::vector<std::string_view> items;
    std::size_t from = 0;
    // The index runs one past the last character so that the end of the text closes the last item.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ';' && text[i] != '\n' && text[i] != '\r') continue;
        const std::string_view item = trimmed(text.substr(from, i - from));
        if (!item.empty()) items.push_back(item);
        from = i + 1;
    }
    return items;
}

// The pieces of `text` between any of `separators`, empty ones dropped.
std::vector<std::string_view> pieces_of(std::string_view text, std::string_view separators) {
    // Separators are compared byte by byte, so they have to be ASCII; a multi-byte sign in the
    // list would cut other characters apart.
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && separators.find(text[i]) == std::string_view::npos) continue;
        if (i > from) out.push_back(text.substr(from, i - from));
        from = i + 1;
    }
    return out;
}

// A vector of the answer's X₀ + t₁·v₁ + …: 0 for X₀ ("X0", "X₀", "x0"), k for vₖ ("v1",
// "v₁", "V1"); nothing for any other text.
std::optional<std::size_t> vector_named(std::string_view t) {
    if (t.empty()) return std::nullopt;
    const char letter = t[0];
    if (letter != 'X' && letter != 'x' && letter != 'v' && letter != 'V') return std::nullopt;
    std::size_t value = 0;
    const std::size_t k = index_at(t.substr(1), value);
    // The letter and its index must make up the whole piece.
    if (k == 0 || k + 1 != t.size()) return std::nullopt;
    const bool particular = letter == 'X' || letter == 'x';
    // X goes with 0 and v with 1 or more. "X1" is therefore not a vector, which leaves "X1 = 3" to
    // the reading by unknowns in check_answer.
    if (particular != (value == 0)) return std::nullopt;
    return value;
}

// X₀ and the basis, each vector whole after its name, in any order: "X0 = (3; 0); v1 = (-2; 1)", or as
// the steps' card prints them, a name on its line and an entry a line below it. Blanks,
// new lines, ";", "=", brackets (and "," where the separator is no comma) part them.
std::optional<std::vector<affine>> named_vectors(std::string_view text, std::size_t n, const TFormatSettings& settings,
                                                 std::string& error) {
    // Where the comma is the decimal separator, "0,5" must stay one number, so the comma parts
    // entries only under other settings.
    const std::string separators = std::string(" \t\r\n;=()[]") + (settings.DecimalSeparator == "," ? "" : ",");
    struct block {
        std::string_view name;
        std::vector<exact_fraction> entries;
    };
    // Optional slots let the vectors come in any order and still show which one is missing or
    // given twice.
    std::vector<std::optional<block>> blocks;  // [0] X₀, [k] vₖ
    block* open = nullptr;
    for (const std::string_view piece : pieces_of(text, separators)) {
        if (const auto named = vector_named(piece)) {
            // Bounds the index before it sizes `blocks`.
            if (*named > 16) {
                error = unreadable_piece(piece, "векторов базиса не больше, чем неизвестных");
                return std::nullopt;
            }
            // Resizing may move the blocks and leave `open` dangling; it is set anew below before
            // another entry is stored.
            if (blocks.size() <= *named) blocks.resize(*named + 1);
            if (blocks[*named]) {
                error = unreadable_piece(piece, "задан дважды");
                return std::nullopt;
            }
            blocks[*named] = block{piece, {}};
            open = &*blocks[*named];
            continue;
        }
        const auto v = learner_number(piece, settings);
        if (!v) {
            error = unreadable_piece(piece, "не число и не имя вектора вроде X0 или v1");
            return std::nullopt;
        }
        open->entries.push_back(*v);  // the text starts with a name: one is open
    }
    // The text starts with a name, so `blocks` holds at least one slot and the subtraction cannot
    // wrap. Each value gets one coefficient per vector.
    std::vector<affine> values(n, affine{{0, 1}, std::vector<exact_fraction>(blocks.size() - 1, exact_fraction{0, 1})});
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (!blocks[k] && k == 0) {
            error = "нет частного решения X0";
            return std::nullopt;
        }
        // The highest index typed fixes how many vectors there must be: X0 with v2 alone makes
        // three slots, and the empty middle one is reported as a missing v1.
        if (!blocks[k]) {
            error = "нет вектора v" + std::to_string(k) + ", а v" + std::to_string(blocks.size() - 1) + " есть";
            return std::nullopt;
        }
        if (blocks[k]->entries.size() != n) {
            error = unreadable_piece(blocks[k]->name, "чисел " + std::to_string(blocks[k]->entries.size()) + ", а неизвестных " +
                                                          std::to_string(n) + " (числа разделяют пробелом или «;»)");
            return std::nullopt;
        }
        // Turns vectors into rows: entry j of X0 becomes the constant of unknown j, entry j of
        // vector k its coefficient k - 1. From "X0 = (3; 0); v1 = (-2; 1)" come 3 - 2·t1 and 0 +
        // 1·t1.
        for (std::size_t j = 0; j < n; ++j) {
            if (k == 0)
                values[j].constant = blocks[k]->entries[j];
            else
                values[j].coefficients[k - 1] = blocks[k]->entries[j];
        }
    }
    return values;
}

// One item per unknown, its value or X₀'s entry and then each vector's, parted by blanks or
// "|": "3 | -2; 0 | 1". Every item with as many entries as the first.
std::optional<std::vector<affine>> rows_of(const std::vector<std::string_view>& items, std::size_t n,
                                           const TFormatSettings& settings, std::string& error) {
    std::vector<affine> values;
    std::size_t width = 0;
    for (const std::string_view item : items) {
        const std::vector<std::string_view> entries = pieces_of(item, " \t|");
        // The first item sets the width for the rest; `values` is empty just for that one, as each
        // accepted item is pushed.
        if (values.empty()) width = entries.size();
        if (entries.size() != width) {
            error = unreadable_piece(item, "чисел " + std::to_string(entries.size()) + ", а в первой строке " + std::to_string(width) +
                                               ": в каждой строке X₀ и столько же векторов");
            return std::nullopt;
        }
        affine value;
        // The first entry is the constant and the others are coefficients in order, so "3 | -2"
        // reads as 3 - 2·t1, and a lone "3" as a plain value.
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const auto v = learner_number(entries[e], settings);
            if (!v) {
                error = unreadable_piece(entries[e], "не число");
                return std::nullopt;
            }
            if (e == 0)
                value.constant = *v;
            else
                value.coefficients.push_back(*v);
        }
        values.push_back(std::move(value));
    }
    // 17 entries are X₀ and 16 vectors, the same limit that the other two notations apply to their
    // indexes.
    if (width > 17) {
        error = "векторов базиса не больше, чем неизвестных";
        return std::nullopt;
    }
    // Counted after the items are read, so a mistyped number is reported before a wrong number of
    // values.
    if (values.size() != n) {
        error = (width == 1 ? "значений " : "строк ") + std::to_string(values.size()) + ", а неизвестных " + std::to_string(n);
        return std::nullopt;
    }
    return values;
}

// Everything but the verdict and the message keeps its default, so no equations go with it.
answer_check unreadable(std::string text) {
    answer_check c;
    c.what = answer_check::verdict::unreadable;
    c.text = "Ответ не прочитан: " + std::move(text) + ".";
    return c;
}

// Row i of A times v. The right-hand side in column `unknowns` is left out, and zero products are
// skipped because they would not change the exact sum.
exact_fraction row_times(const step_matrix& system, std::size_t i, std::size_t unknowns, const std::vector<exact_fraction>& v) {
    exact_fraction sum{0, 1};
    for (std::size_t j = 0; j < unknowns; ++j)
        if (!is_zero(system.at(i, j)) && !is_zero(v[j])) sum = sum + system.at(i, j) * v[j];
    return sum;
}

}  // namespace

std::string_view verdict_name(answer_check::verdict verdict) {
    switch (verdict) {
    case answer_check::verdict::right:
        return "right";
    case answer_check::verdict::particular:
        return "particular";
    case answer_check::verdict::wrong:
        return "wrong";
    case answer_check::verdict::unreadable:
        break;
    }
    return "unreadable";
}

// The order of the tests matters: size, emptiness, "none", then the notation. After that the three
// notations share one path, so a new one has to do no more than fill `values` with n affine values
// and set `vectors`.
answer_check check_answer(std::string_view answer, const step_matrix& system, std::size_t unknowns,
                          const TFormatSettings& settings) {
    const std::size_t n = unknowns;
    // The limit is in bytes and is tested before any parsing.
    if (answer.size() > answer_text_limit) return unreadable("он длиннее " + std::to_string(answer_text_limit) + " байт");
    const std::vector<std::string_view> items = items_of(answer);
    if (items.empty()) return unreadable("он пуст");

    // The same elimination gives both facts needed: n minus the rank of A is how many independent
    // vectors a full answer has, and equal ranks of A and [A | Y] mean that a solution exists.
    const solution_steps ranks = taught_steps_from(system, n, steps_method::gauss);
    answer_check c;
    c.needed = n - ranks.rank;
    c.system_solvable = ranks.rank == ranks.augmented_rank;

    // Judged by the ranks alone. No equations are recorded, so the sentences for this case depend
    // on `none_typed`.
    if (items.size() == 1 && (items[0] == "none" || items[0] == "нет решений" || items[0] == "Нет решений")) {
        c.none_typed = true;
        c.what = c.system_solvable ? answer_check::verdict::wrong : answer_check::verdict::right;
        return c;
    }

    // Each unknown's value as constant + coefficients of the parameters.
    std::vector<affine> values;
    const std::vector<std::string_view> first = pieces_of(answer, " \t\r\n;=()[]");
    // Tested before the search for "=", since "X0 = (3; 0)" contains one too. A true result also
    // guarantees named_vectors that its text opens with a name.
    const bool by_name = !first.empty() && vector_named(first.front()).has_value();
    // The first item decides the notation; a later item without "=" is then an error, not a plain
    // value.
    const bool general = !by_name && items.front().find('=') != std::string_view::npos;
    if (by_name) {
        std::string error;
        auto read = named_vectors(answer, n, settings, error);
        if (!read) return unreadable(error);
        values = std::move(*read);
        c.vectors = true;
    } else if (general) {
        values.assign(n, affine{});
        std::vector<bool> given(n, false);
        for (const std::string_view item : items) {
            const std::size_t equals = item.find('=');
            if (equals == std::string_view::npos) return unreadable(unreadable_piece(item, "нужно «X[i] = выражение»"));
            const std::string_view name = trimmed(item.substr(0, equals));
            const std::size_t j = unknown_named(name);
            if (j == 0) return unreadable(unreadable_piece(name, "не неизвестное X[1] … X[" + std::to_string(n) + "]"));
            // Has to come before `given` is indexed with j - 1.
            if (j > n) return unreadable(unreadable_piece(name, "такого неизвестного нет: их " + std::to_string(n)));
            if (given[j - 1]) return unreadable(unreadable_piece(name, "задано дважды"));
            given[j - 1] = true;
            std::string error;
            const auto v = affine_of(item.substr(equals + 1), settings, error);
            if (!v) return unreadable(error);
            values[j - 1] = *v;
        }
        // A free unknown must be written out as well, such as "X[2] = t1"; leaving it out is not
        // read as a choice of parameter.
        for (std::size_t j = 0; j < n; ++j)
            if (!given[j]) return unreadable("не задано X[" + std::to_string(j + 1) + "]");
    } else {
        std::string error;
        auto read = rows_of(items, n, settings, error);
        if (!read) return unreadable(error);
        values = std::move(*read);
        // Rows of width 1 are plain values. The flag changes the wording of the verdict, not the
        // verdict.
        c.vectors = !values.empty() && !values.front().coefficients.empty();
    }
    std::size_t k = 0;
    for (const affine& v : values) k = std::max(k, v.coefficients.size());
    c.parameters = k;
    std::vector<exact_fraction> x0(n);
    // Regroups by parameter: basis[t][j] is what t(t+1) contributes to unknown j, with zeros where
    // an expression does not mention it.
    std::vector<std::vector<exact_fraction>> basis(k, std::vector<exact_fraction>(n, exact_fraction{0, 1}));
    for (std::size_t j = 0; j < n; ++j) {
        x0[j] = values[j].constant;
        for (std::size_t t = 0; t < values[j].coefficients.size(); ++t) basis[t][j] = values[j].coefficients[t];
    }

    // A·(x0 + Σ t·v) = Y holds for all parameter values exactly when A·x0 = Y and A·v = 0 for each
    // vector, so no parameter values have to be tried out.
    bool all_hold = true;
    for (std::size_t i = 0; i < system.rows; ++i) {
        answer_check::equation e;
        e.row = i;
        e.left = row_times(system, i, n, x0);
        e.right = system.at(i, n);
        e.holds = e.left == e.right;
        // Stops at the first vector that breaks the equation, and is skipped when the constant
        // part already fails. For x1 + x2 = 3 and the answer 3 - 2·t1, t1 the constants give 3 =
        // 3, the vector adds -2 + 1 = -1, and the equation is reported as 2 against 3.
        for (std::size_t t = 0; t < k && e.holds; ++t) {
            const exact_fraction along = row_times(system, i, n, basis[t]);
            if (is_zero(along)) continue;
            e.holds = false;
            e.parameter = t;
            e.left = e.left + along;
        }
        all_hold = all_hold && e.holds;
        c.equations.push_back(std::move(e));
    }
    // Values typed for a system without solutions end here too, since no x0 can satisfy all its
    // equations.
    if (!all_hold) {
        c.what = answer_check::verdict::wrong;
        return c;
    }
    // Every equation holds: the vectors are solutions of A v = 0; all of them when they span n − r.
    step_matrix vectors;
    // The vectors become the rows of a matrix whose rank counts the independent ones. The extra
    // zero column stands where the elimination expects the right-hand side.
    vectors.rows = k;
    vectors.columns = n + 1;
    for (const auto& v : basis) {
        for (const exact_fraction& f : v) vectors.exact.push_back(f);
        vectors.exact.push_back({0, 1});
    }
    c.independent = k == 0 ? 0 : taught_steps_from(vectors, n, steps_method::gauss).rank;
    // The vectors solve A·v = 0, so their rank cannot exceed `needed`. Comparing ranks rather than
    // counts lets a redundant parameter pass, while "1; 2" for x1 + x2 = 3 has rank 0 where 1 is
    // needed and is just a particular solution.
    c.what = c.independent == c.needed ? answer_check::verdict::right : answer_check::verdict::particular;
    return c;
}

std::vector<std::string> answer_check_lines(const answer_check& c) {
    std::vector<std::string> lines;
    switch (c.what) {
    case answer_check::verdict::unreadable:
        lines.push_back(c.text);
        return lines;
    case answer_check::verdict::right:
        // Tested first, because `needed` says nothing about an answer that claims no solutions.
        if (c.none_typed)
            lines.push_back("Верно: система не имеет решений.");
        else if (c.needed == 0)
            lines.push_back("Верно: это единственное решение системы.");
        else
            lines.push_back("Верно: это все решения системы.");
        return lines;
    case answer_check::verdict::particular:
        lines.push_back(std::string("Это решение системы, но не все её решения: независимых ") +
                        (c.vectors ? "векторов базиса" : "параметров") + " в ответе — " + std::to_string(c.independent) +
                        ", а нужно — " + std::to_string(c.needed) + ".");
        return lines;
    case answer_check::verdict::wrong:
        break;
    }
    // "none" is wrong just when the system is solvable, and it has no equations to list.
    if (c.none_typed) {
        lines.push_back("Неверно: у системы есть решения.");
        return lines;
    }
    // A sentence each, every one from a capital, however the front end joins them.
    lines.push_back(c.system_solvable ? "Неверно." : "Неверно: система не имеет решений.");
    for (const answer_check::equation& e : c.equations) {
        if (e.holds) continue;
        std::string line = "Не выполняется уравнение " + std::to_string(e.row + 1) + ": слева " + fraction_text(e.left) +
                           ", справа " + fraction_text(e.right);
        // SIZE_MAX marks an equation that fails at t = 0; there the two sides need no parameter to
        // explain them.
        if (e.parameter != SIZE_MAX) line += " (при t" + std::to_string(e.parameter + 1) + " = 1, остальных 0)";
        lines.push_back(line + ".");
    }
    return lines;
}

std::string answer_check_words(const answer_check& check) {
    std::string words;
    for (const std::string& line : answer_check_lines(check)) words += (words.empty() ? "" : " ") + line;
    return words;
}

// Rows count from 1 here, and fractions are strings so that they stay exact. For "none" and for
// unreadable answers the equations array is empty.
std::string answer_check_json(const answer_check& c) {
    json_object out;
    out.member("verdict", json_string(verdict_name(c.what)));
    out.member("equations", json_array(c.equations, [](const answer_check::equation& e) {
        json_object q;
        q.member("row", std::to_string(e.row + 1));
        q.member("left", json_string(fraction_text(e.left))).member("right", json_string(fraction_text(e.right)));
        return q.member("holds", e.holds ? "true" : "false").text();
    }));
    return out.member("parameters", std::to_string(c.parameters)).member("needed", std::to_string(c.needed)).text();
}
