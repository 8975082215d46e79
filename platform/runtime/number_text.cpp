#include "number_text.h"

#include "exceptions.h"

TFormatSettings FormatSettings;

double StrToFloat(std::string_view text, const TFormatSettings&) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

std::string FloatToStrF(double, TFloatFormat, int, int, const TFormatSettings&) {
    return {};
}
