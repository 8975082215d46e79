/*
 * Builds JSON as plain text: strings are escaped and repaired byte by byte, and objects grow by
 * appending members.
 */
#include "answer/json_text.h"

#include "system/system_format.h"

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = utf8_character_length(text.substr(i))) {
            out += text.substr(i, length);
            i += length;
        } else {
            // Skips a single byte, so reading resumes at the next one, which may start a
            // well-formed sequence.
            out += "\uFFFD";
            ++i;
        }
    }
    return out + "\"";
}

json_object& json_object::member(std::string_view name, std::string_view value) {
    // out_ starts as "{", so a longer text already holds a member and needs a comma.
    if (out_.size() > 1) out_ += ',';
    out_ += '"';
    // The name goes in as it is, so it must be one that needs no escaping.
    out_ += name;
    out_ += "\":";
    out_ += value;
    return *this;
}
