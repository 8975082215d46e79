#pragma once

#include <QString>
#include <optional>

// What the window program is asked on its command line, as desktop programs are: a file
// to open (what a file manager's "Open with" passes), --fractions, --help, --version.
struct window_arguments {
    QString file;                  // absolute; empty when none was given
    std::optional<int> exit_code;  // set when the command line is answered or refused: end with it
    bool fractions = false;        // --fractions: «Дроби в полях» on from the start
};

// Read before the application object exists, so that --help, --version and a wrong
// argument are answered (on standard output, or one line on standard error with exit
// code 2) without a display. Without arguments it does nothing at all.
window_arguments read_window_arguments(int argc, char** argv);
