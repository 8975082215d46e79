#pragma once

#include <string>
#include <string_view>

// Number texts as the user types and reads them, with the decimal separator of the
// user's regional settings. No Qt here: the window layer refreshes FormatSettings.

struct TFormatSettings {
    // One character, kept as its UTF-8 bytes.
    std::string DecimalSeparator = ",";
};

// The process-wide settings, refreshed by the window layer from the locale.
extern TFormatSettings FormatSettings;

enum TFloatFormat { ffFixed };

// The double nearest to the text's decimal value. Throws EConvertError
// "'<text>' is not a valid floating point value" for text that is not a number (or lies
// beyond the extended range) and EOverflow for a value beyond the double range.
double StrToFloat(std::string_view text, const TFormatSettings& settings);

// The result text: `precision` significant digits, `digits` after the separator.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings);
