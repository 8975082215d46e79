/*
 * Writes exact fractions as text in the form p/q and, where it is short enough, also as a decimal
 * whose repeating part stands in parentheses. The decimal comes from long division on the absolute
 * value, with the sign put back at the end. One budget of digits covers the integer part, the lead
 * and the period; when it runs out, the fraction stands alone.
 */
#include "answer/exact_text.h"

#include <cstdint>
#include <optional>

namespace {

// The decimal of a non-integer |value|, if it has at most max_decimal_digits digits.
std::optional<std::string> short_decimal(const exact_fraction& value, const TFormatSettings& settings) {
    const big_integer& q = value.denominator;
    const big_integer p = abs(value.numerator);
    big_integer whole;
    big_integer remainder;
    divide_qr(p, q, whole, remainder);
    const std::string integer_part = decimal_text(whole);
    if (integer_part.size() >= max_decimal_digits) return std::nullopt;
    std::size_t room = max_decimal_digits - integer_part.size();

    // The digits before the period: as many as the larger power of 2 or of 5 in q.
    const std::size_t twos = static_cast<std::size_t>(lsb(q));
    if (twos > room) return std::nullopt;
    std::size_t fives = 0;
    // Stops as soon as fives passes room, so a denominator with a huge power of 5 costs few
    // divisions.
    for (big_integer rest = q; fives <= room && rest % 5 == 0; rest /= 5) ++fives;
    const std::size_t lead = std::max(twos, fives);
    if (lead > room) return std::nullopt;

    std::string digits;
    big_integer digit;
    const auto next_digit = [&] {
        remainder *= 10;
        divide_qr(remainder, q, digit, remainder);
        digits += static_cast<char>('0' + static_cast<int>(static_cast<std::uint32_t>(digit)));
    };
    for (std::size_t k = 0; k < lead; ++k) next_digit();
    room -= lead;
    std::string period;
    // With the factors 2 and 5 used up, the remainders cycle purely, so start must come back. For
    // 1/6 the lead is 1: 10/6 gives 1, remainder 4; then 40/6 gives 6, remainder 4 again, hence
    // 0,1(6).
    if (remainder != 0) {
        const big_integer start = remainder;
        const std::size_t before = digits.size();
        do {
            if (room-- == 0) return std::nullopt;
            next_digit();
        } while (remainder != start);
        period = "(" + digits.substr(before) + ")";
        digits.resize(before);
    }
    // The sign comes from the numerator, because an integer part of 0 would lose it.
    return (value.numerator < 0 ? "-" : "") + integer_part + settings.DecimalSeparator + digits + period;
}

}  // namespace

std::string fraction_text(const exact_fraction& value) {
    if (value.denominator == 1) return decimal_text(value.numerator);
    return decimal_text(value.numerator) + "/" + decimal_text(value.denominator);
}

std::string fraction_with_decimal(const exact_fraction& value, const TFormatSettings& settings) {
    std::string text = fraction_text(value);
    if (value.denominator == 1) return text;
    if (const std::optional<std::string> decimal = short_decimal(value, settings)) text += " = " + *decimal;
    return text;
}
