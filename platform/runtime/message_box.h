#pragma once

#include <functional>
#include <string>

// The one way the core talks to the user: show a text, return once it has been read.
// Who presents it is replaceable: standard error by default, a modal dialog once the
// window platform is up, a recorder in tests.
using message_presenter = std::function<void(const std::string& text)>;

void message_box(const std::string& text);

// Installs a presenter and returns the one it replaces; an empty one restores the default.
message_presenter set_message_presenter(message_presenter presenter);
