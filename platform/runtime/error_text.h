#pragma once

#include <string>
#include <string_view>

// What the error display shows for an exception's message: the message with a full stop
// appended when its last character comes after "." in character order ("abc" gives
// "abc.", "x." and "ok!" stay as they are); an empty message stays empty.
std::string error_display_text(std::string_view message);
