/*
 * Finds the print module on disk, resolves its one function and calls it through a pointer kept
 * for the rest of the run. The first print_document call builds the candidate paths and tries them
 * in order; later calls go straight to the stored pointer.
 */
#include "print_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "exceptions.h"

QStringList print_module_places(const QString& program_dir) {
    const QString file = QStringLiteral(QUORVATEX_PRINT_MODULE);
    return {program_dir + QLatin1Char('/') + file,
            QDir::cleanPath(program_dir + QStringLiteral("/" QUORVATEX_PRINT_MODULE_FROM_PROGRAM "/") + file)};
}

print_function load_print_module(const QStringList& places) {
    QStringList failures;
    for (const QString& place : places) {
        // Never unloaded: a QLibrary leaves the library loaded when it goes.
        QLibrary module(place);
        if (!module.load()) {
            failures << module.errorString();
            continue;
        }
        if (auto function = reinterpret_cast<print_function>(module.resolve(print_function_name))) return function;
        // Qt words a missing symbol so, but leaves errorString() unset here.
        failures << QStringLiteral("Cannot resolve symbol \"%1\" in %2").arg(QLatin1String(print_function_name), place);
        module.unload();
    }
    // One message per failed place, in the order tried; an empty `places` also ends here, with an
    // empty message.
    throw Exception(failures.join(QLatin1Char('\n')).toStdString());
}

bool print_document(QTextDocument& document, QWidget& parent, const QString& name, const QString& title) {
    static print_function print = nullptr;
    // A throw here leaves `print` null, so the next attempt to print searches the places again.
    if (!print) print = load_print_module(print_module_places(QCoreApplication::applicationDirPath()));
    return print(document, &parent, name, title);
}
