/*
 * Measures UTF-8 text by bytes, characters and columns, with strict decoding for single characters
 * and a lenient count for widths.
 */
#include "system/system_format.h"

std::size_t utf8_character_length(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms, so two-byte characters need no such check below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // The lead byte alone does not exclude these: E0 80 80 has the right shape but decodes to 0.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

bool is_one_character(std::string_view text) {
    return !text.empty() && utf8_character_length(text) == text.size();
}

std::size_t text_width(std::string_view text) {
    std::size_t width = 0;
    // Counts every byte but continuation bytes, without validating: "−5" is four bytes and two
    // columns.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
    return width;
}
