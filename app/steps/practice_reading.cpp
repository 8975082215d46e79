/*
 * Turns what a learner types into exact fractions and row operations, or into a sentence saying
 * why not. A typed operation is cut into tokens, the parser reads them as a sum of rows with
 * factors, and combination_into checks that sum and splits it into a scale and an addition. An
 * operation chosen by its kind skips the text but ends in the same exchange and combination_into,
 * so both ways share their checks. Rows count from 1 while reading and from 0 in the finished
 * row_operation.
 */
#include "steps/practice_reading.h"

#include <utility>

#include "fraction_text.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Three bytes in UTF-8, so it is compared and replaced as a string, not as one character.
constexpr std::string_view card_minus = "−";

// Digits from `at`, and where they end.
std::size_t digits_end(std::string_view text, std::size_t at) {
    while (at < text.size() && is_digit(text[at])) ++at;
    return at;
}

// A number text without its sign: digits with at most one separator (digits on one side
// at least), then perhaps an exponent "e3", "E-3" with its digits; where it ends, or `at`.
std::size_t unsigned_number_end(std::string_view text, std::size_t at, const std::string& separator) {
    std::size_t k = digits_end(text, at);
    bool any = k > at;
    // An empty separator would match at every place, hence the first test.
    if (!separator.empty() && text.substr(k).starts_with(separator)) {
        const std::size_t tail = digits_end(text, k + separator.size());
        // A separator counts only with a digit on one side: ",5" and "1," are numbers, "," alone
        // is none. For "1," the tail stops right after the separator, which thus belongs to the
        // number.
        if (any || tail > k + separator.size()) {
            any = true;
            k = tail;
        }
    }
    if (!any) return at;
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        std::size_t e = k + 1;
        if (e < text.size() && (text[e] == '-' || text[e] == '+')) ++e;
        // The exponent is taken only when digits follow. In "2e" the number ends after "2", and
        // the letter is left for the caller to judge.
        if (const std::size_t end = digits_end(text, e); end > e) k = end;
    }
    return k;
}

}  // namespace

std::size_t learner_number_length(std::string_view text, const TFormatSettings& settings) {
    const std::string& separator = settings.DecimalSeparator;
    const std::size_t k = unsigned_number_end(text, 0, separator);
    // When the separator is itself "/", the slash has already been read as part of the number, so
    // no fraction is tried.
    if (k == 0 || k >= text.size() || text[k] != '/' || separator == "/") return k;
    const std::size_t d = unsigned_number_end(text, k + 1, separator);
    // A slash without a number after it is not part of the number: "2/3R1" gives 3 bytes, "2/R1"
    // gives 1.
    return d > k + 1 ? d : k;
}

std::optional<exact_fraction> learner_number(std::string_view text, const TFormatSettings& settings) {
    // The length is checked before any digit is converted, which bounds the size of the big
    // integers made from the text.
    if (text.size() > learner_text_limit) return std::nullopt;
    // The one reader takes neither blanks around a fraction's bar nor the cards' minus;
    // a learner copying a card types "−".
    std::string ascii(text);
    if (ascii.starts_with(card_minus)) ascii.replace(0, card_minus.size(), "-");
    const std::optional<TFractionText> read = ReadFraction(ascii, settings);
    if (!read) return std::nullopt;
    return exact_fraction_of(*read);
}

namespace {

// One sign, number or row of an operation. Its text is a view into what the learner typed, so that
// text must outlive the tokens and the parser that holds them.
struct token {
    enum class kind { row, number, plus, minus, times, divided, gets, exchanges, end };
    kind what = kind::end;
    std::string_view text;
    std::size_t row = 0;  // kind::row: from 1 as typed
};

// The signs a card prints beside their ASCII spellings.
struct sign {
    std::string_view text;
    token::kind what;
};
// The first match wins, so "<->" has to stand before "<-", which is its beginning. The other way
// round "R1 <-> R2" would be read as an assignment followed by an unknown ">".
constexpr sign signs[] = {
    {"<->", token::kind::exchanges}, {"↔", token::kind::exchanges}, {"<-", token::kind::gets},
    {"←", token::kind::gets},        {"−", token::kind::minus},     {"-", token::kind::minus},
    {"+", token::kind::plus},        {"*", token::kind::times},     {"·", token::kind::times},
    {"⋅", token::kind::times},       {"×", token::kind::times},     {"/", token::kind::divided},
};


// The tokens, or the piece of text that is none.
bool tokens_of(std::string_view text, const TFormatSettings& settings, std::vector<token>& out, std::string& error) {
    // "R2 - 2/3R1" becomes row 2, minus, number 2/3, row 1, end. Blanks only separate, and each
    // turn of the loop either moves i forward or returns with an error.
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == 'R' || c == 'r') {
            std::size_t row = 0;
            // index_at takes plain and subscript digits and holds the value at 1000, so a row
            // number of any length stays small until the range check refuses it.
            const std::size_t k = i + 1 + index_at(text.substr(i + 1), row);
            if (k == i + 1) {
                error = "после «" + std::string(text.substr(i, 1)) + "» нужен номер строки, например R2";
                return false;
            }
            out.push_back({token::kind::row, text.substr(i, k - i), row});
            i = k;
            continue;
        }
        // Numbers are tried before signs, so the slash in "2/3" stays inside one number token. In
        // "R2 / 3" the slash follows a row, starts no number and becomes a division.
        if (const std::size_t length = learner_number_length(text.substr(i), settings); length > 0) {
            const std::size_t k = i + length;
            out.push_back({token::kind::number, text.substr(i, k - i), 0});
            i = k;
            continue;
        }
        bool matched = false;
        for (const sign& s : signs)
            if (text.substr(i).starts_with(s.text)) {
                out.push_back({s.what, text.substr(i, s.text.size()), 0});
                i += s.text.size();
                matched = true;
                break;
            }
        if (matched) continue;
        // One character, whole, as the learner typed it.
        std::size_t k = i + 1;
        while (k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) ++k;
        error = "непонятный знак «" + std::string(text.substr(i, k - i)) + "»";
        return false;
    }
    // The closing token is what the parser relies on: it can look at the current token without
    // testing for the end of the list.
    out.push_back({token::kind::end, {}, 0});
    return true;
}

// A term of a combination of rows: its factor and its row (from 1).
struct term {
    // A row typed without a factor counts once.
    exact_fraction factor{1, 1};
    std::size_t row = 0;
};

// Reads the tokens from left to right, one method for each rule of the notation. A method that
// fails returns false and leaves the reason in error; the position is then of no further use. The
// object can be copied to look ahead without losing the place. The token list must not be empty
// and must close with the end token.
class parser {
public:
    parser(std::vector<token> tokens, const TFormatSettings& settings) : tokens_(std::move(tokens)), settings_(settings) {}

    const token& peek() const { return tokens_[at_]; }
    // Stays on the last token once it is reached, so peek remains valid however often next is
    // called.
    const token& next() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
    bool accept(token::kind k) {
        if (peek().what != k) return false;
        next();
        return true;
    }

    // A number token's value; its digits are bounded by the text's limit.
    bool number(exact_fraction& value) {
        const token& t = next();
        // A token cut as a number can still be refused here: "1/0" is one token, but its
        // denominator is zero.
        const auto v = learner_number(t.text, settings_);
        if (!v) {
            error = "«" + std::string(t.text) + "» — не число";
            return false;
        }
        value = *v;
        return true;
    }

    // [sign] number, after a row's "*" or "/": "R3 * -1".
    bool signed_number(exact_fraction& value) {
        const bool negative = accept(token::kind::minus);
        if (!negative) accept(token::kind::plus);
        if (peek().what != token::kind::number) {
            error = expected("нужно число");
            return false;
        }
        if (!number(value)) return false;
        if (negative) value = -value;
        return true;
    }

    // [[sign] number [times]] ROW [times number | / number]
    bool term_of(term& out) {
        // The factors before and after the row multiply: "2R1 * 3" gives 6·R1. In "R2 / 3/4" the
        // text "3/4" is a single number, so the factor is 4/3.
        exact_fraction factor{1, 1};
        // A factor's own sign after the combination's: "R2 + -2/3·R1".
        const bool negative = accept(token::kind::minus);
        // A sign of the term's own needs a number after it: "R2 + -1R1" is read, "R2 + -R1" is
        // refused. The minus of a leading "-R2" never gets here, because combination has taken it
        // already.
        if (negative || accept(token::kind::plus)) {
            if (peek().what != token::kind::number) {
                error = expected("нужно число");
                return false;
            }
        }
        if (peek().what == token::kind::number) {
            if (!number(factor)) return false;
            if (negative) factor = -factor;
            // The multiplication sign is optional, so "2R1" and "2·R1" are the same.
            accept(token::kind::times);
        }
        if (peek().what != token::kind::row) {
            error = expected("нужна строка, например R1");
            return false;
        }
        out.row = next().row;
        const bool times = accept(token::kind::times);
        if (times || accept(token::kind::divided)) {
            exact_fraction by;
            if (!signed_number(by)) return false;
            if (times) {
                // A zero factor passes here and is refused later by combination_into, which knows
                // whether the row is the target or the added one.
                out.factor = factor * by;
                return true;
            }
            // Must come before inverse, since zero has none.
            if (by.numerator == 0) {
                error = "делить строку на 0 нельзя";
                return false;
            }
            factor = factor * inverse(by);
        }
        out.factor = factor;
        return true;
    }

    // [sign] term {sign term}
    bool combination(std::vector<term>& out) {
        bool negative = false;
        if (accept(token::kind::minus))
            negative = true;
        else
            accept(token::kind::plus);
        for (;;) {
            term t;
            if (!term_of(t)) return false;
            // The sign between terms is applied on top of the term's own: "R2 - -2R1" reads the
            // factor -2 and turns it into 2.
            if (negative) t.factor = -t.factor;
            out.push_back(std::move(t));
            // The loop ends at the first token that is neither plus nor minus and leaves it
            // unread. The caller has to check that it is the end.
            if (accept(token::kind::plus))
                negative = false;
            else if (accept(token::kind::minus))
                negative = true;
            else
                return true;
        }
    }

    // Says what was wanted at the current token, so it must be called before that token is passed.
    // At the end of the text there is nothing to quote, and the message says that the operation is
    // unfinished.
    std::string expected(std::string_view what) const {
        const token& t = peek();
        if (t.what == token::kind::end) return "операция не закончена: " + std::string(what);
        return "на месте «" + std::string(t.text) + "» " + std::string(what);
    }

    std::string error;

private:
    std::vector<token> tokens_;
    std::size_t at_ = 0;
    const TFormatSettings& settings_;
};

std::string row_name(std::size_t row) { return "R" + std::to_string(row); }

std::string added_to_itself(std::size_t row) {
    return "к строке " + row_name(row) + " нельзя прибавить её саму: нужны две разные строки";
}

// The error must not be empty, because read() takes an empty one for success.
operation_reading refused(std::string error) {
    operation_reading r;
    r.error = std::move(error);
    return r;
}

// The row checks every operation shares, rows from 1.
std::string row_error(std::size_t row, std::size_t rows) {
    // An empty result means that the row exists. R0 is refused like a row past the last one.
    if (row >= 1 && row <= rows) return {};
    if (rows == 0) return "строки " + row_name(row) + " нет: в системе нет уравнений";
    return "строки " + row_name(row) + " нет: строки — от R1 до " + row_name(rows);
}

operation_reading exchange(std::size_t a, std::size_t b, std::size_t rows) {
    // The range is checked before equality, so "R9 ↔ R9" in a system of three rows is told that R9
    // does not exist.
    for (const std::size_t r : {a, b})
        if (std::string e = row_error(r, rows); !e.empty()) return refused(std::move(e));
    if (a == b) return refused("строку " + row_name(a) + " нельзя поменять местами с ней самой");
    operation_reading r;
    r.operations.push_back({row_operation::kind::swap, a - 1, b - 1, {}, 0.0});
    return r;
}

// Rtarget ← terms: the target's own factor a (a scale unless 1), then at most one other row
// with its factor c (an addition).
operation_reading combination_into(std::size_t target, const std::vector<term>& terms, std::size_t rows) {
    for (const term& t : terms)
        if (std::string e = row_error(t.row, rows); !e.empty()) return refused(std::move(e));
    if (std::string e = row_error(target, rows); !e.empty()) return refused(std::move(e));
    // These point into terms, which therefore must not change while they are in use.
    const term* own = nullptr;
    const term* other = nullptr;
    for (const term& t : terms) {
        if (t.row == target) {
            if (own) return refused(added_to_itself(target));
            own = &t;
        } else {
            // Two different complaints: "R2 + R1 + R1" names a row twice, "R2 + R1 + R3" brings in
            // a third row.
            if (other && other->row == t.row) return refused("строка " + row_name(t.row) + " стоит в операции дважды");
            if (other) return refused("в операции больше двух строк: к строке прибавляют только одну другую");
            other = &t;
        }
    }
    // Replacing a row by others alone, as in "R2 ← 3R1", would lose its equation and could not be
    // undone by row operations. A zero factor at the target, refused next, would do the same.
    if (!own) {
        return refused("в правой части нет самой строки " + row_name(target) + ": её заменяют на " + row_name(target) +
                       " + c·Rj или на c·" + row_name(target));
    }
    if (own->factor.numerator == 0)
        return refused("множитель при " + row_name(target) + " равен 0: строку умножают только на число, не равное нулю");
    if (other && other->factor.numerator == 0)
        return refused("множитель при " + row_name(other->row) + " равен 0: прибавить 0·" + row_name(other->row) +
                       " — ничего не изменить");
    operation_reading r;
    const exact_fraction one{1, 1};
    // The scale has to come first. For "R2 ← 3R2 − 2R1" the reverse order would give 3·(R2 − 2·R1)
    // = 3·R2 − 6·R1. A target alone with factor 1 still yields a scale by 1, so a successful
    // reading has at least one operation.
    if (own->factor != one || !other) r.operations.push_back({row_operation::kind::scale, target - 1, target - 1, own->factor, 0.0});
    if (other) r.operations.push_back({row_operation::kind::add, target - 1, other->row - 1, other->factor, 0.0});
    return r;
}

}  // namespace

operation_reading read_operation(std::string_view text, std::size_t rows, const TFormatSettings& settings) {
    if (text.size() > learner_text_limit)
        return refused("операция длиннее " + std::to_string(learner_text_limit) + " знаков");
    std::vector<token> tokens;
    std::string error;
    if (!tokens_of(text, settings, tokens, error)) return refused(std::move(error));
    if (tokens.front().what == token::kind::end) return refused("операция не введена");
    parser p(std::move(tokens), settings);

    // Ra ↔ Rb
    if (p.peek().what == token::kind::row) {
        // Looks ahead on a copy. If no arrow follows the first row, p still stands at the first
        // token and the short form is read from there.
        parser look = p;
        const std::size_t a = look.next().row;
        if (look.accept(token::kind::exchanges)) {
            if (look.peek().what != token::kind::row) return refused(look.expected("нужна строка, например R1"));
            const std::size_t b = look.next().row;
            if (look.peek().what != token::kind::end) return refused(look.expected("операция должна кончиться"));
            return exchange(a, b, rows);
        }
        // Ra ← combination
        if (look.accept(token::kind::gets)) {
            std::vector<term> terms;
            if (!look.combination(terms)) return refused(std::move(look.error));
            if (look.peek().what != token::kind::end) return refused(look.expected("нужен «+» или «−» и следующая строка"));
            // combination_into checks the rows of the terms before the target; checking the target
            // here makes its error the first one reported.
            if (std::string e = row_error(a, rows); !e.empty()) return refused(std::move(e));
            return combination_into(a, terms, rows);
        }
    }
    // The short form: the first row named is the one replaced ("R2 - 2R1", "R2 / 3").
    std::vector<term> terms;
    if (!p.combination(terms)) return refused(std::move(p.error));
    // An arrow left over here follows something other than a single row, as in "2R1 ↔ R2", and
    // gets a message of its own.
    if (p.peek().what == token::kind::exchanges || p.peek().what == token::kind::gets)
        return refused("«" + std::string(p.peek().text) + "» стоит после одной строки, например R1 ↔ R2 или R2 ← R2 − R1");
    if (p.peek().what != token::kind::end) return refused(p.expected("нужен «+» или «−» и следующая строка"));
    // "R2 - 2R1" gives the terms 1·R2 and -2·R1, so R2 is the target and the result is one
    // addition to row 1 from row 0 with factor -2. In "2R1 + R2" the target is R1: a scale by 2,
    // then the addition of R2.
    return combination_into(terms.front().row, terms, rows);
}

operation_reading chosen_operation(row_operation::kind what, std::size_t row, std::size_t other, std::string_view factor,
                                   std::size_t rows, const TFormatSettings& settings) {
    // Returns before the factor is looked at, so any text there does no harm to an exchange.
    if (what == row_operation::kind::swap) return exchange(row + 1, other + 1, rows);
    const auto c = learner_number(factor, settings);
    if (!c) {
        if (factor.empty()) return refused("множитель не введён");
        return refused("множитель «" + std::string(factor) + "» — не число: введите целое, десятичную дробь или p/q");
    }
    if (what == row_operation::kind::add) {
        if (row == other) return refused(added_to_itself(row + 1));
        // Builds the terms that typing "R2 + c·R1" would give, so ranges and a zero factor are
        // checked in the same place.
        return combination_into(row + 1, {term{{1, 1}, row + 1}, term{*c, other + 1}}, rows);
    }
    // Any kind other than an exchange or an addition is taken as a scale.
    return combination_into(row + 1, {term{*c, row + 1}}, rows);
}

std::size_t index_at(std::string_view text, std::size_t& value) {
    std::size_t k = 0;
    value = 0;
    while (k < text.size()) {
        // Plain and subscript digits may be mixed. A subscript digit is the bytes E2 82 80 to E2
        // 82 89, and its last byte less 0x80 is the digit.
        if (text[k] >= '0' && text[k] <= '9') {
            value = value * 10 + static_cast<std::size_t>(text[k] - '0');
            ++k;
        } else if (text.size() - k >= 3 && static_cast<unsigned char>(text[k]) == 0xE2 &&
                   static_cast<unsigned char>(text[k + 1]) == 0x82 && static_cast<unsigned char>(text[k + 2]) >= 0x80 &&
                   static_cast<unsigned char>(text[k + 2]) <= 0x89) {
            value = value * 10 + static_cast<std::size_t>(static_cast<unsigned char>(text[k + 2]) - 0x80);
            k += 3;  // "₀" … "₉"
        } else {
            break;
        }
        // Held after each digit, so the next value·10 + digit is at most 10009 and cannot
        // overflow. The remaining digits are still consumed and counted in k.
        if (value > 1000) value = 1000;  // out of range whatever the size
    }
    return k;
}
