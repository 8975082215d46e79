/*
 * Reads the command line first, so that an exit code found there ends the program before
 * TApplication exists; otherwise sets the fractions format and starts the forms, opening a named
 * file.
 */
#include "application.h"
#include "grid_entry.h"
#include "number_text.h"
#include "start_up.h"
#include "system_files.h"
#include "unit1.h"
#include "unit2.h"
#include "window_arguments.h"

int main(int argc, char** argv) {
    const window_arguments arguments = read_window_arguments(argc, argv);
    if (arguments.exit_code) return *arguments.exit_code;
    TApplication application(argv[0]);
    FormatSettings.Fractions = arguments.fractions;
    if (arguments.file.isEmpty()) return start_up(Form1, Form2);
    return start_up(Form1, Form2, [&arguments] { Form1->files->open_file(arguments.file); });
}
