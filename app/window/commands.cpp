/*
 * Turns captions and key chords into the text that menus and the page's aria-keyshortcuts use; the
 * two key functions differ only in the word for Ctrl.
 */
#include "window/commands.h"

namespace {

std::string joined(const key_chord& keys, std::string_view ctrl) {
    if (keys.key.empty()) return {};
    std::string text;
    if (keys.ctrl) text.append(ctrl).append("+");
    if (keys.shift) text.append("Shift+");
    return text.append(keys.key);
}

}  // namespace

std::string marked_caption(std::string_view caption, std::string_view access_key) {
    // An empty key must not reach find, which would match at 0 and mark the first character.
    const std::size_t key_at = access_key.empty() ? std::string_view::npos : caption.find(access_key);
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (i == key_at) text += '&';
        if (caption[i] == '&') text += '&';
        text += caption[i];
    }
    return text;
}

std::string key_text(const key_chord& keys) {
    return joined(keys, "Ctrl");
}

std::string aria_key_text(const key_chord& keys) {
    return joined(keys, "Control");
}
