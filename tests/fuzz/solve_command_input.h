#pragma once

// The 272 field texts and the separator that a solve_command fuzz input decodes to. The
// fuzz target and the web build's same-bits test both read the corpus with these.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "byte_reader.h"

namespace solve_command_input {

inline constexpr std::string_view separators[] = {",", ".", "\xD9\xAB"};

inline std::string with_separator(std::string text, const std::string& separator) {
    if (const std::size_t at = text.find('.'); at != std::string::npos) text.replace(at, 1, separator);
    return text;
}

// One field's text; most are zero, so that systems of every rank come up.
inline std::string field(byte_reader& bytes, const std::string& separator) {
    char buffer[64];
    switch (const std::uint8_t kind = bytes.byte(); kind % 12) {
    case 0: case 1: case 2:
        return "0" + separator + "0";
    case 3:
        return "0";
    case 4:  // a small integer, sometimes with blanks and a plus sign
        std::snprintf(buffer, sizeof buffer, kind & 0x10 ? " %+d " : "%d", static_cast<std::int8_t>(bytes.byte()));
        return buffer;
    case 5: {  // a decimal with a few digits
        const auto v = bytes.value<std::int16_t>();
        std::snprintf(buffer, sizeof buffer, "%.*f", bytes.byte() % 6, v / 7.0);
        return with_separator(buffer, separator);
    }
    case 6: {  // any double, as its shortest exact text or rounded
        const double v = bytes.value<double>();
        std::snprintf(buffer, sizeof buffer, kind & 0x10 ? "%.17g" : "%.6g", v);
        return with_separator(buffer, separator);
    }
    case 7: {  // a mantissa and an exponent of any size
        std::snprintf(buffer, sizeof buffer, "%d%s%de%d", bytes.byte() % 10, separator.c_str(), bytes.byte(),
                      static_cast<std::int16_t>(bytes.value<std::int16_t>()) % 700);
        return buffer;
    }
    case 8:  // the separator alone, or signs and blanks around it
        return std::string(kind & 0x10 ? " -" : "") + separator + (kind & 0x20 ? "5" : "");
    case 9: {  // a long run of digits
        std::string digits(1 + bytes.byte() % 40 * 10, static_cast<char>('0' + bytes.byte() % 10));
        return kind & 0x10 ? "0" + separator + digits : digits;
    }
    default: {  // raw bytes
        const std::size_t length = bytes.byte() % 24;
        return std::string(bytes.text(length));
    }
    }
}

// The separator first, then each field in the solve's order.
template <class Texts>
std::string decode(byte_reader& bytes, Texts& texts) {
    std::string separator(separators[bytes.byte() % std::size(separators)]);
    for (auto& text : texts) text = field(bytes, separator);
    return separator;
}

}  // namespace solve_command_input
