#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Number texts as the user types and reads them, with the decimal separator of the
// user's regional settings. No Qt here: the window layer refreshes FormatSettings.
// Neither function looks at the C locale, which Qt sets from the environment.

struct TFormatSettings {
    // One character, kept as its UTF-8 bytes (U+066B, say, is two bytes).
    std::string DecimalSeparator = ",";
    // Whether a field may hold a fraction ("1/3"), the user's choice; StrToFloat itself never
    // reads one. Only the field reader looks at it (fraction_text.h).
    bool Fractions = false;
};

// The process-wide settings, refreshed by the window layer from the locale.
extern TFormatSettings FormatSettings;

enum TFloatFormat { ffFixed };

// Reads a number text: blanks, an optional sign, digits with at most one
// separator, an optional exponent whose digits are taken while it is below 500, blanks.
// Returns the double nearest to the text's exact decimal value (ties to even), however
// many digits it has; values below the double range come back subnormal or as a signed
// zero. Throws EConvertError "'<text>' is not a valid floating point value" (the text
// byte for byte) for anything else and for a value whose 64-bit-mantissa rounding lies
// beyond the largest x87 extended value (about 1.19e4932); throws EOverflow when the nearest
// double is infinite.
double StrToFloat(std::string_view text, const TFormatSettings& settings);

// A number text's exact value as the grammar above reads it: (negative ? -1 : 1) x
// 0.<head><tail> x 10^exponent, where head and tail together are its significant digits
// (no leading or trailing zeros; both empty for zero, with exponent 0). The two parts
// are views into the text (the separator may stand between them).
struct TDecimalText {
    bool negative = false;
    std::string_view head;
    std::string_view tail;
    std::ptrdiff_t exponent = 0;

    bool zero() const { return head.empty() && tail.empty(); }
    // The value as an integer of its digits (head, then tail) times 10^power().
    std::ptrdiff_t power() const { return exponent - static_cast<std::ptrdiff_t>(head.size() + tail.size()); }
};

// StrToFloat, handing out the text's exact value as well: one scanner for both, so that
// the double and the exact value are of the same text by the same rules, with the same
// refusals and exceptions. `decimal` is written only when the text is accepted.
double StrToFloat(std::string_view text, const TFormatSettings& settings, TDecimalText& decimal);

// The result text for ffFixed: `precision` significant digits (1 to 18),
// `digits` after the separator (0 to 18), rounded half away from zero on the exact
// decimal value of `value`; the scientific form ("2,5E13") once the rounded value has
// more than `precision` digits before the separator. Zero, and whatever rounds to zero,
// has no sign; NaN and the infinities, which the program never shows, read "NAN", "INF"
// and "-INF". The program uses precision 13 and digits 8.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings);
