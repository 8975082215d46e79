/*
 * Parses lines of linear equations into exact fractions and lays them out as the grid's field
 * texts. read_equations checks the text's bounds, then gives each line that is not blank to its
 * own line_reader, which returns the equation and appends every unknown it meets to one list
 * shared by all lines. Only when all lines are read does that list settle the kind of names and
 * the columns; the numbers are written out last. A fault of syntax leaves through fail with its
 * line and character.
 */
#include "system/equations_text.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exact_solver.h"
#include "fraction_text.h"
#include "system/input_error.h"
#include "system/system_format.h"
#include "system/system_text.h"

namespace {

constexpr std::string_view minus_sign = "\xE2\x88\x92";  // U+2212, as a textbook prints it
constexpr std::string_view middle_dot = "\xC2\xB7";      // U+00B7
constexpr std::string_view textbook_letters = "xyztuvw";

// Where an unknown's name stands, for a message about the system as a whole.
struct place {
    std::size_t line = 0;
    std::size_t column = 0;
};

[[noreturn]] void fail(place at, std::string_view what) {
    throw equations_error("строка " + std::to_string(at.line) + ", знак " + std::to_string(at.column) + ": " +
                              std::string(what),
                          at.line, at.column);
}

// An unknown as typed: a letter (lower case), or a number from 1.
struct unknown {
    // In an unknown that was read exactly one member is set: "x" is {'x', 0} and "x3" is {0, 3}.
    // The defaulted ordering lets it be a map key.
    char letter = 0;
    std::size_t number = 0;
    friend auto operator<=>(const unknown&, const unknown&) = default;
};

struct equation {
    // All moved to the left side. An unknown that cancels out, as in "x - x = 0", stays here with
    // a zero coefficient.
    std::map<unknown, exact_fraction> coefficients;
    exact_fraction constant{0, 1};  // on the right, every constant moved there
};

// Cross-multiplies, then reduces: 1/2 + 1/3 is (3 + 2)/6 = 5/6. The reduction matters to
// number_field_text, which knows an integer by its denominator of 1.
exact_fraction sum(const exact_fraction& a, const exact_fraction& b) {
    return reduced_fraction(a.numerator * b.denominator + b.numerator * a.denominator, a.denominator * b.denominator);
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// ASCII only, whatever the locale, so no byte of a multi-byte character passes for an unknown.
bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// One line, read left to right.
class line_reader {
public:
    line_reader(std::string_view line, std::size_t number, const TFormatSettings& settings)
        : line_(line), number_(number), settings_(settings) {
        // Fractions are read whatever the caller's setting; only this reader's own copy is
        // changed.
        settings_.Fractions = true;
    }

    // The equation, and each unknown's first place in it.
    equation read(std::vector<std::pair<unknown, place>>& met) {
        equation e;
        bool left = true;
        bool side_has_term = false;
        // Each pass reads one term or one "=". side_has_term says which is due: until a side has a
        // term, neither "=" nor the end of the line is accepted, so "= 3" and "x =" are refused;
        // after one, the next term needs a sign, so "2 3" is refused at the 3.
        for (;;) {
            skip_blanks();
            int sign = 1;
            if (side_has_term) {
                if (at_end()) break;
                const place equals = here();
                if (take("=")) {
                    if (!left) fail(equals, "второй знак «=»: в уравнении он один");
                    left = false;
                    side_has_term = false;
                    continue;
                }
                if (!take_sign(sign)) fail(here(), "ожидался знак «+», «-» или «=»");
                // No second sign is taken for the same term: "x + -y" is refused at the "-".
                skip_blanks();
            } else if (take_sign(sign)) {
                skip_blanks();
            }
            // A bare unknown keeps this ±1; a typed coefficient replaces it, which is why the sign
            // is handed to coefficient as well.
            exact_fraction value{sign, 1};
            std::optional<unknown> name;
            if (!at_end() && (is_digit(line_[p_]) || starts_with(settings_.DecimalSeparator))) {
                value = coefficient(sign);
                skip_blanks();
                const bool times = take(middle_dot) || take("*");
                if (times) skip_blanks();
                if (!at_end() && is_letter(line_[p_])) {
                    name = take_unknown(met);
                } else if (times) {
                    fail(here(), "ожидалась неизвестная");
                }
            } else if (!at_end() && is_letter(line_[p_])) {
                name = take_unknown(met);
            } else {
                fail(here(), "ожидалось число или неизвестная");
            }
            // Moving a term across "=" flips its sign. Constants are flipped once more below, as
            // they belong on the right: "2x + 1 = 5" adds -1 and then 5, giving the constant 4.
            if (!left) value.numerator = -value.numerator;
            if (name) {
                // try_emplace leaves an existing entry alone, so the first "x" of "x + 2x" stores
                // 1 and the second adds 2 to it.
                auto [it, added] = e.coefficients.try_emplace(*name, value);
                if (!added) it->second = sum(it->second, value);
            } else {
                e.constant = sum(e.constant, exact_fraction{-value.numerator, value.denominator});
            }
            side_has_term = true;
        }
        if (left) fail(here(), "ожидался знак «=»");
        if (!side_has_term) fail(here(), "ожидалось число или неизвестная");
        return e;
    }

private:
    bool at_end() const { return p_ == line_.size(); }
    // An empty separator has to match nothing: in coefficient's loop it would match without moving
    // p_, and the loop would not end.
    bool starts_with(std::string_view s) const { return !s.empty() && line_.substr(p_).starts_with(s); }
    bool take(std::string_view s) {
        if (!starts_with(s)) return false;
        p_ += s.size();
        return true;
    }
    bool take_sign(int& sign) {
        if (take("+")) return true;
        if (take("-") || take(minus_sign)) {
            sign = -sign;
            return true;
        }
        return false;
    }
    void skip_blanks() {
        while (!at_end() && (line_[p_] == ' ' || line_[p_] == '\t')) ++p_;
    }
    // The place of byte p_, in characters from 1.
    place here() const { return at(p_); }
    // Counts from the start of the line: in "−x" the minus takes three bytes, yet x is at column
    // 2. A malformed byte counts as one character, which keeps the loop advancing.
    place at(std::size_t byte) const {
        std::size_t column = 1;
        for (std::size_t i = 0; i < byte;) {
            const std::size_t n = utf8_character_length(line_.substr(i));
            i += n ? n : 1;
            ++column;
        }
        return {number_, column};
    }

    // Digits, separators and "/" as far as they go: the one fraction reader decides.
    exact_fraction coefficient(int sign) {
        const std::size_t start = p_;
        while (!at_end() && (is_digit(line_[p_]) || line_[p_] == '/' || starts_with(settings_.DecimalSeparator)))
            p_ += is_digit(line_[p_]) || line_[p_] == '/' ? 1 : settings_.DecimalSeparator.size();
        const std::string_view text = line_.substr(start, p_ - start);
        const std::optional<TFractionText> read = ReadFraction(text, settings_);
        if (!read) fail(at(start), "«" + std::string(text) + "» — не число и не дробь");
        exact_fraction value = exact_fraction_of(*read);
        if (sign < 0) value.numerator = -value.numerator;
        return value;
    }

    // Expects p_ to be on a letter. Only an "x" with a digit or "[" directly after it is numbered;
    // in "y2" the unknown is y, and read then refuses the 2 for want of a sign.
    unknown take_unknown(std::vector<std::pair<unknown, place>>& met) {
        const std::size_t start = p_;
        const char letter = lower(line_[p_++]);
        unknown u{letter, 0};
        if (letter == 'x' && !at_end() && (is_digit(line_[p_]) || line_[p_] == '[')) {
            const bool bracket = take("[");
            std::size_t number = 0;
            const std::size_t digits = p_;
            while (!at_end() && is_digit(line_[p_])) {
                // The cap keeps a long number from overflowing while leaving it out of range:
                // "x1234" goes 1, 12, 100, 100 and is refused below. Leading zeros do no harm,
                // "x007" being 7.
                number = std::min<std::size_t>(number * 10 + static_cast<std::size_t>(line_[p_] - '0'), 100);
                ++p_;
            }
            if (p_ == digits) fail(here(), "ожидался номер неизвестной");
            if (bracket && !take("]")) fail(here(), "ожидалась «]»");
            if (number < 1 || number > matrix_order) fail(at(start), "номер неизвестной — от 1 до 16");
            u = {0, number};
        }
        // Repeats are recorded too; read_equations sorts them out.
        met.emplace_back(u, at(start));
        return u;
    }

    std::string_view line_;
    std::size_t number_;
    std::size_t p_ = 0;
    TFormatSettings settings_;
};

bool is_blank_line(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A number as a field holds it: the integer's digits, a decimal, or "p/q".
std::string number_field_text(const exact_fraction& v, bool as_fraction, const TFormatSettings& settings) {
    if (v.denominator == 1) return decimal_text(v.numerator);
    // One "/" anywhere in the typed text turns every non-integer into "p/q", so 0,5 typed beside
    // 1/3 is written as 1/2.
    if (as_fraction) return decimal_text(v.numerator) + "/" + decimal_text(v.denominator);
    // A sum of decimals: the denominator is 2^a 5^b, and 10^max(a, b) makes it an integer.
    big_integer d = v.denominator;
    std::size_t places = 0;
    // Works on the magnitude, so that the zeros padded in front of the digits do not land before a
    // minus.
    big_integer n = v.numerator < 0 ? big_integer(-v.numerator) : v.numerator;
    // Each pass moves one decimal place and cancels. For -3/40: 3/40 becomes 3/4, 15/2, then 75/1,
    // with places 3. "75" is padded to "0075", the separator goes in before the last three digits,
    // and with the sign the text is "-0,075" where the separator is a comma. A denominator with
    // any other prime factor would never reach 1.
    while (d != 1) {
        n *= 10;
        const big_integer g = boost::multiprecision::gcd(n, d);
        n /= g;
        d /= g;
        ++places;
    }
    std::string digits = decimal_text(n);
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, settings.DecimalSeparator);
    return v.numerator < 0 ? "-" + digits : digits;
}

}  // namespace

equations_system read_equations(std::string_view text, const TFormatSettings& settings) {
    check_system_bounds(text);
    // Dropped before the lines are split, so that it does not shift the columns of the first
    // line's messages.
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    std::vector<equation> equations;
    std::vector<std::pair<unknown, place>> met;  // every unknown where it stands, in order
    text_lines lines(text);
    std::size_t number = 0;
    while (const std::optional<std::string_view> line = lines.next()) {
        // Blank lines are counted as well, so that messages name the line as it stands in the
        // text.
        ++number;
        if (is_blank_line(*line)) continue;
        // Checked before the line is read, which keeps the row index below within the grid.
        if (equations.size() == matrix_order) fail({number, 1}, "больше 16 уравнений");
        equations.push_back(line_reader(*line, number, settings).read(met));
    }
    if (equations.empty()) fail({1, 1}, "ожидалось уравнение");

    // One kind of name for the whole system: the first name of the other kind is the fault.
    const bool numbered = !met.empty() && met.front().first.number != 0;
    for (const auto& [u, at] : met)
        if ((u.number != 0) != numbered)
            fail(at, numbered ? "неизвестные уже названы номерами (x1 … x16), а здесь буква"
                              : "неизвестные уже названы буквами, а здесь номер (x1 … x16)");

    std::map<unknown, std::size_t> column;
    equations_system system;
    system.equations = equations.size();
    if (numbered) {
        for (const auto& [u, at] : met) {
            column[u] = u.number - 1;
            // The highest number, not how many were met: "x1 + x5 = 0" has 5 columns in use.
            system.unknowns = std::max(system.unknowns, u.number);
        }
    } else {
        std::vector<char> letters;
        for (const auto& [u, at] : met) {
            if (std::find(letters.begin(), letters.end(), u.letter) != letters.end()) continue;
            if (letters.size() == matrix_order) fail(at, "17-я неизвестная: их не больше 16");
            letters.push_back(u.letter);
        }
        // One letter outside the textbook set changes the order of all: z, t, x give x, z, t, but
        // with an a among them a, t, x, z.
        const bool textbook = std::all_of(letters.begin(), letters.end(),
                                          [](char c) { return textbook_letters.find(c) != std::string_view::npos; });
        std::sort(letters.begin(), letters.end(), [&](char a, char b) {
            return textbook ? textbook_letters.find(a) < textbook_letters.find(b) : a < b;
        });
        std::vector<std::string> names;
        for (const char c : letters) {
            column[unknown{c, 0}] = names.size();
            names.emplace_back(1, c);
        }
        system.unknowns = letters.size();
        system.names = named_unknowns(std::move(names));
    }

    const bool as_fraction = text.find('/') != std::string_view::npos;
    system.texts.fill(std::string(cleared_field_text));
    for (std::size_t i = 0; i < equations.size(); ++i) {
        for (const auto& [u, value] : equations[i].coefficients)
            system.texts[field_index(i, column.at(u))] = number_field_text(value, as_fraction, settings);
        system.texts[field_index(i, y_column)] = number_field_text(equations[i].constant, as_fraction, settings);
    }
    // Looks at the written texts, not the typed one: "1/2x + 1/2x = 1" adds up to the integer 1
    // and needs no fractions.
    system.fractions = std::any_of(system.texts.begin(), system.texts.end(),
                                   [](const std::string& t) { return t.find('/') != std::string::npos; });
    return system;
}
