// FloatToStrF on any double. Bytes 0-7 are the double, byte 8 picks the separator and
// bytes 9 and 10, when present, the precision (1-18) and the digits (0-18); without them
// the program's own 13 and 8. The reference is worked out here from the exact decimal
// expansion that printf gives, rounded half away from zero by string arithmetic.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "byte_reader.h"
#include "exceptions.h"
#include "number_text.h"
#include "property.h"

namespace {

constexpr std::string_view separators[] = {",", ".", "\xD9\xAB"};

std::string zero_text(int digits, const std::string& separator) {
    return digits > 0 ? "0" + separator + std::string(static_cast<std::size_t>(digits), '0') : "0";
}

std::string reference(double value, int precision, int digits, const std::string& separator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Every double has at most 1074 digits after the point and 309 before it.
    static char buffer[1500];
    const int length = std::snprintf(buffer, sizeof buffer, "%.1100f", std::fabs(value));
    const std::string_view expansion(buffer, static_cast<std::size_t>(length));
    const std::size_t point = expansion.find('.');
    const std::string all = std::string(expansion.substr(0, point)) + std::string(expansion.substr(point + 1));
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return zero_text(digits, separator);
    // |value| = 0.<significant> x 10^e
    const std::string significant = all.substr(first);
    int e = static_cast<int>(point) - static_cast<int>(first);

    const int k = std::min(e + digits, precision);
    if (k < 0) return zero_text(digits, separator);
    const auto digit_at = [&](int i) { return i < static_cast<int>(significant.size()) ? significant[i] : '0'; };
    std::string kept;
    for (int i = 0; i < k; ++i) kept += digit_at(i);
    if (digit_at(k) >= '5') {
        int i = k - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            kept = "1";
            ++e;
        }
    }
    while (!kept.empty() && kept.back() == '0') kept.pop_back();
    if (kept.empty()) return zero_text(digits, separator);

    std::string text = value < 0 ? "-" : "";
    if (e > precision) {
        text += kept[0];
        if (kept.size() > 1) text += separator + kept.substr(1);
        return text + "E" + std::to_string(e - 1);
    }
    const auto kept_at = [&](int i) { return i >= 0 && i < static_cast<int>(kept.size()) ? kept[i] : '0'; };
    if (e <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < e; ++i) text += kept_at(i);
    }
    if (digits > 0) {
        text += separator;
        for (int place = 0; place < digits; ++place) text += kept_at(e + place);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    byte_reader bytes(data, size);
    const double value = bytes.value<double>();
    TFormatSettings settings;
    settings.DecimalSeparator = separators[bytes.byte() % std::size(separators)];
    int precision = 13;
    int digits = 8;
    if (bytes.remaining() >= 2) {
        precision = 1 + bytes.byte() % 18;
        digits = bytes.byte() % 19;
    }

    const std::string text = FloatToStrF(value, ffFixed, precision, digits, settings);
    const std::string want = reference(value, precision, digits, settings.DecimalSeparator);
    char shown[64];
    std::snprintf(shown, sizeof shown, "%a", value);
    const std::string what = std::string(shown) + " precision " + std::to_string(precision) + " digits " +
                             std::to_string(digits) + " separator '" + printable(settings.DecimalSeparator) + "'";
    FUZZ_CHECK(text == want, what + ": '" + printable(text) + "', expected '" + printable(want) + "'");

    // Up to 15 significant digits every decimal survives a trip through a double, so a
    // fixed-form text reads back to a value that formats as the same text.
    const bool fixed = std::isfinite(value) && text.find('E') == std::string::npos;
    if (fixed && precision <= 15) {
        try {
            const double back = StrToFloat(text, settings);
            const std::string again = FloatToStrF(back, ffFixed, precision, digits, settings);
            FUZZ_CHECK(again == text, what + ": '" + printable(text) + "' reads back as '" + printable(again) + "'");
        } catch (const Exception& e) {
            FUZZ_CHECK(false, what + ": '" + printable(text) + "' does not read back: " + e.Message());
        }
    }
    return 0;
}
