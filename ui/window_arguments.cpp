/*
 * Turns the command line into either start settings or an exit code with its message already
 * written. Arguments are decoded once and parsed without an application object; a plain start and
 * a version request end there. Help and refusals go on to a temporary core application and a
 * second parse of the same list, because the parser's messages take their language when they are
 * produced.
 */
#include "window_arguments.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <cstdio>

#include "window/maker.h"

namespace {

constexpr int refused = 2;

// After a failed parse only the error is filled in, so the flags stay false and a bad option given
// along with --help is refused rather than answered with help.
struct parsed {
    bool ok = false;
    bool help = false;
    bool version = false;
    bool fractions = false;
    QStringList files;
    QString error;
    QString help_text;
};

parsed parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-platform" is one unknown option, not the letters p, l, a …
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "quorvatex: решение системы линейных алгебраических уравнений A X = Y размером до 16 x 16."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показать эту справку и выйти."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Показать версию программы и выйти."));
    const QCommandLineOption fractions(QStringLiteral("fractions"),
                                       QStringLiteral("Начать с включённым «Дроби в полях»: поле может содержать дробь, например 1/3."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(fractions);
    parser.addPositionalArgument(
        QStringLiteral("файл"),
        QStringLiteral("Открыть систему из файла: уравнение в строке, поля через \";\" или табуляцию."),
        QStringLiteral("[файл]"));
    parsed result;
    // parse() reports a failure to the caller, where process() would print and exit by itself.
    result.ok = parser.parse(arguments);
    result.error = parser.errorText();
    if (!result.ok) return result;
    result.help = parser.isSet(help);
    result.version = parser.isSet(version);
    result.fractions = parser.isSet(fractions);
    result.files = parser.positionalArguments();
    if (result.help) result.help_text = parser.helpText();
    return result;
}

void write(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

}  // namespace

window_arguments read_window_arguments(int argc, char** argv) {
    if (argc <= 1) return {};
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);

    const parsed first = parse(arguments);
    // One file at most: a second one goes on to the refusal below.
    if (first.ok && !first.help && !first.version && first.files.size() <= 1) {
        window_arguments start;
        start.fractions = first.fractions;
        if (!first.files.isEmpty() && !first.files.front().isEmpty())
            start.file = QFileInfo(first.files.front()).absoluteFilePath();
        return start;
    }
    // With both --help and --version given, help wins.
    if (first.ok && first.version && !first.help) {
        write(stdout, QStringLiteral("quorvatex " QUORVATEX_VERSION "\n"));
        return {{}, 0};
    }

    // The help and a refusal hold Qt's own words ("Usage", the reason): a core application
    // (no display) with Qt's Russian translation, as the window has, says them in Russian.
    int count = argc;
    // QCoreApplication keeps a reference to the count, so this copy is declared first and outlives
    // it.
    QCoreApplication core(count, argv);
    QTranslator translation;
    // If the translation cannot be loaded, Qt's own words stay in English.
    if (translation.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translation);
    const parsed again = parse(arguments);
    if (again.ok && again.help) {
        write(stdout, again.help_text);
        return {{}, 0};
    }
    // A successful parse gets here only with two or more files, so index 1 exists: for "a.txt
    // b.txt" the message names b.txt.
    const QString reason =
        again.ok ? QStringLiteral("%1: лишний аргумент, открывается только один файл").arg(again.files.at(1)) : again.error;
    write(stderr, QStringLiteral("quorvatex: %1 (справка: quorvatex --help)\n").arg(reason));
    return {{}, refused};
}
