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

std::string key_text(const key_chord& keys) {
    return joined(keys, "Ctrl");
}

std::string aria_key_text(const key_chord& keys) {
    return joined(keys, "Control");
}
