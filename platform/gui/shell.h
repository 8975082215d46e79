#pragma once

#include <functional>
#include <string_view>

// The shell's "open" for a web address: hands it to the desktop's default handler for
// web addresses and returns at once, without waiting for a browser and without telling
// the caller whether one was found. Nothing is shown when it fails.
void shell_open(std::string_view address);

// Who receives the address is replaceable, so that tests can see what was handed over
// without starting a browser. Returns the opener it replaces; an empty one restores the
// desktop's default handler.
using shell_opener = std::function<void(std::string_view address)>;
shell_opener set_shell_opener(shell_opener opener);
