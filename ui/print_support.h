#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;
class QWidget;

// Printing with the print dialog. Qt's print support comes with a module of the program's
// own (quorvatex-print, ui/print_module.cpp), loaded when the program first prints rather
// than with the program: the window opens without it, and most sessions never print.

// The module's one function: asks for a printer with the dialog titled `title`, then
// prints `document` as the job `name`. False when the user cancelled.
using print_function = bool (*)(QTextDocument& document, QWidget* parent, const QString& name, const QString& title);
inline constexpr char print_function_name[] = "quorvatex_print_document";

// Where a program in `program_dir` looks for the module: beside itself (a build tree),
// then where an install puts it, relative to the program.
QStringList print_module_places(const QString& program_dir);

// The module's function from the first of `places` (file names) that loads and has it.
// Throws Exception with the loader's own messages when none does.
print_function load_print_module(const QStringList& places);

// The dialog and the print, through the module from the program's print_module_places(),
// loaded once.
bool print_document(QTextDocument& document, QWidget& parent, const QString& name, const QString& title);
