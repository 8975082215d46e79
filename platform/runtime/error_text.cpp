#include "error_text.h"

std::string error_display_text(std::string_view message) {
    std::string text(message);
    // Compared as unsigned bytes: the last byte of any multi-byte UTF-8 character is
    // above '.', as its code point is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}
