#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "number_text.h"

// The one reader of fractions: a field's "1/3" when the user allows fractions, an equation's
// coefficient, a factor typed in practice. Same scanner as StrToFloat, so each part is a
// number text by exactly its rules.

// numerator / denominator, each the exact value StrToFloat's reading hands out. The
// denominator is positive and not zero; a plain number has the denominator 1.
struct TFractionText {
    TDecimalText numerator;
    TDecimalText denominator = {false, "1", {}, 1};

    bool zero() const { return numerator.head.empty() && numerator.tail.empty(); }
};

// A fraction's exact value: "<numerator>/<denominator>" with nothing around it and no blank
// anywhere, the numerator a number text (its sign allowed), one "/", the denominator a
// number text without a sign whose value is not zero. So "1/3", "-2/5", "1,5/4" and
// "1e3/7"; not "1/-2", " 1 / 2", "1/2/3", "1/0", "1/" or "/2". A text without "/" is read as
// StrToFloat reads a number, to its exact value (the denominator 1). Nothing for any other
// text, and for a part whose value lies beyond the extended range, as StrToFloat refuses
// it; no double is made, so a value beyond the double range is read. The parts view into
// the text.
std::optional<TFractionText> ReadFraction(std::string_view text, const TFormatSettings& settings);

// The message for a field's text that holds a "/" and is no fraction, naming the text byte
// for byte and saying what a field may hold.
std::string FractionRefusedText(std::string_view text, const TFormatSettings& settings);

// A field's text as the solve reads it. Without settings.Fractions, or for a text without
// "/", exactly StrToFloat (same double, same exceptions). With it, a text holding a "/" is
// read by ReadFraction; its value is the quotient of the two parts' doubles, formed with a
// 64-bit mantissa and rounded to a double once (the program's arithmetic). Throws
// EConvertError(FractionRefusedText) when it is no fraction, EOverflow when a part or the
// quotient leaves the double range, and the division's own error when the denominator is
// too small for a double (its double is 0). `exact`, when given, is written with the text's exact value once the text is
// read. A separator of "/" leaves no room for fractions: such settings read numbers only.
double StrToFraction(std::string_view text, const TFormatSettings& settings, TFractionText* exact = nullptr);
