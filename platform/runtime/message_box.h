#pragma once

#include <functional>
#include <string_view>

// The one way the core talks to the user: show a text, return once it has been read.
// Who presents it is replaceable: standard error by default, a modal dialog once the
// window platform is up, a recorder in tests.
// The text is passed as a view so that reporting an allocation failure allocates nothing.
using message_presenter = std::function<void(std::string_view text)>;

void message_box(std::string_view text);

// Installs a presenter and returns the one it replaces; an empty one restores the default.
message_presenter set_message_presenter(message_presenter presenter);
