/*
 * Writes the numbers of the steps as text, with the sign kept apart from the digits so that each
 * form can put its own minus in front. The magnitude methods take an exact fraction or a double of
 * the run, report the sign through a flag and hand bare digits to the virtual decimal or fraction.
 */
#include "steps/notation.h"

#include "answer/answer_words.h"
#include "answer/exact_text.h"

namespace {

// |value| rounded to 8 decimals, half away from zero, with the separator.
std::string eight_decimals(const exact_fraction& value, const std::string& separator, bool& negative) {
    // For -2/3 the division gives q = 66666666 and rest 2; 2·2 >= 3 raises q to 66666667. A
    // negative value that rounds to q = 0 loses its sign, so no minus zero is written. The padding
    // keeps leading zeros: 1/16 gives part 6250000, written 06250000.
    static const big_integer scale = boost::multiprecision::pow(big_integer(10), 8);
    big_integer q;
    big_integer rest;
    divide_qr(abs(value.numerator) * scale, value.denominator, q, rest);
    if (rest * 2 >= value.denominator) ++q;
    negative = value.numerator < 0 && q != 0;
    big_integer whole;
    big_integer part;
    divide_qr(q, scale, whole, part);
    std::string digits = decimal_text(part);
    return decimal_text(whole) + separator + std::string(8 - digits.size(), '0') + digits;
}


}  // namespace

std::string run_text(double value, const TFormatSettings& settings) {
    return FloatToStrF(value, ffFixed, 13, 8, settings);
}

std::string notation::magnitude(const exact_fraction& v, bool& negative) const {
    // A whole value skips the rounding and is written without decimals in both modes.
    if (numbers_ == steps_numbers::decimals && v.denominator != 1) return decimal(eight_decimals(v, settings_.DecimalSeparator, negative));
    negative = v.numerator < 0;
    const exact_fraction a{abs(v.numerator), v.denominator};
    return a.denominator == 1 ? decimal(decimal_text(a.numerator)) : fraction(decimal_text(a.numerator), decimal_text(a.denominator));
}

std::string notation::magnitude(double v, bool& negative) const {
    std::string t = run_text(v, settings_);
    // The sign is read off the printed text, and the digits go on without it.
    negative = !t.empty() && t[0] == '-';
    if (negative) t.erase(0, 1);
    return decimal(t);
}

std::string notation::figure(double v) const { return decimal(short_number(v, settings_)); }

std::string notation::indexed(std::string_view letter, std::string_view index) const {
    std::string out(letter);
    // The index must hold decimal digits only: each character becomes one subscript.
    for (const char c : index) out += subscript(static_cast<std::size_t>(c - '0'));
    return out;
}

std::string subscript(std::size_t number) {
    static constexpr std::string_view digits[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
    const std::string plain = std::to_string(number);
    std::string out;
    for (char c : plain) out += digits[c - '0'];
    return out;
}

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
