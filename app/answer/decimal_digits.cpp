/*
 * Turns doubles into decimal digits, and digits into text. scientific_digits prints |value| in
 * scientific form and splits it into bare digits and an exponent, leaving the sign to the caller.
 * Without floating-point std::to_chars, shortest_number_text builds on it by trying ever longer
 * digit strings. short_figure lays out digits from any source, with the separator of the settings.
 */
#include "answer/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "number_text.h"

decimal_digits scientific_digits(double value, int significant) {
    char buffer[64];
#if QUORVATEX_HAS_FLOAT_CHARCONV
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, significant - 1).ptr;
#else
    const int n = std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
    const char* const end = buffer + n;
#endif
    // "d.ddde±xx" or "de±xx"; printf's radix character may be another than ".".
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // A finite value's text has an e, which bounds the loop; inf and nan have none, so they must
    // not get here.
    const std::size_t e = text.find('e');
    decimal_digits out;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') out.digits += text[i];
    const char* exponent = buffer + e + 1;
    // std::from_chars accepts a minus sign but not a plus.
    if (*exponent == '+') ++exponent;
    std::from_chars(exponent, end, out.exponent);
    return out;
}

std::string shortest_number_text(double value) {
#if QUORVATEX_HAS_FLOAT_CHARCONV
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
#else
    // The loop below takes the sign from value < 0, which is false for -0, so zero is settled
    // here.
    if (value == 0.0) return std::signbit(value) ? "-0" : "0";
    TFormatSettings point;
    point.DecimalSeparator = ".";
    std::string text;
    // Seventeen digits are enough to identify a double. For 0.25 one digit misses and two give
    // 2.5e-1.
    for (int significant = 1; significant <= 17; ++significant) {
        const decimal_digits d = scientific_digits(value, significant);
        text = (value < 0 ? "-" : "") + d.digits.substr(0, 1);
        if (d.digits.size() > 1) text += "." + d.digits.substr(1);
        text += "e" + std::to_string(d.exponent);
        if (StrToFloat(text, point) == value) break;
    }
    return text;
#endif
}

std::string short_figure(bool negative, std::string digits, int exponent, const TFormatSettings& settings) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent < 7) {
        if (exponent < 0) {
            out += "0" + settings.DecimalSeparator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            // Digits before the separator: 12 with exponent 4 is padded to 12000, 123 with
            // exponent 1 splits into 12.3.
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole) + settings.DecimalSeparator + digits.substr(whole);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += settings.DecimalSeparator + digits.substr(1);
    return out + "E" + std::to_string(exponent);
}
