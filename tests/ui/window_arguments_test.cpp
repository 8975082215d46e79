// The window program's command line: a file to open, --help and --version without a
// display, and a wrong argument refused with one line.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

#include "answer/solve_command.h"
#include "application.h"
#include "error_recorder.h"
#include "grid_entry.h"
#include "start_up.h"
#include "system_files.h"
#include "unit1.h"
#include "window/maker.h"
#include "window_arguments.h"

namespace {

// These tests check the command line at three depths. The parser is called in-process on a
// hand-built argv and its returned struct is inspected. The built program is then run as a child
// process from a table of cases, each giving the expected exit code and a check of both output
// streams. Last, start_with runs start-up in-process and opens a file from the callback, while a
// timer plays the user who reads the fields and closes the window.
window_arguments read(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    // The loop variable has to be a reference: argv keeps pointers into these strings' own
    // buffers, and pointers into a per-iteration copy would dangle before the parser runs.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // The terminating null matches what main() receives. It is not counted in argc, which comes
    // from arguments.size().
    argv.push_back(nullptr);
    return read_window_arguments(static_cast<int>(arguments.size()), argv.data());
}

TEST(window_arguments, none_starts_as_always_and_a_file_is_made_absolute) {
    const window_arguments none = read({"quorvatex"});
    EXPECT_TRUE(none.file.isEmpty());
    EXPECT_FALSE(none.exit_code);

    const window_arguments relative = read({"quorvatex", "систем а.csv"});
    EXPECT_EQ(relative.file, QDir::current().absoluteFilePath(QStringLiteral("систем а.csv")));
    EXPECT_FALSE(relative.exit_code);

    // After "--" a name that starts with a dash is a file.
    EXPECT_EQ(read({"quorvatex", "--", "/tmp/-x.txt"}).file, QStringLiteral("/tmp/-x.txt"));
}

// --fractions starts with «Дроби в полях» on, beside a file or alone; without it, off.
TEST(window_arguments, fractions_ask_for_the_choice_from_the_start) {
    EXPECT_FALSE(read({"quorvatex"}).fractions);
    EXPECT_FALSE(read({"quorvatex", "a.csv"}).fractions);
    EXPECT_TRUE(read({"quorvatex", "--fractions"}).fractions);
    const window_arguments both = read({"quorvatex", "--fractions", "/tmp/a.csv"});
    EXPECT_TRUE(both.fractions);
    EXPECT_EQ(both.file, QStringLiteral("/tmp/a.csv"));
    EXPECT_FALSE(both.exit_code);
}

// The real program, with no display to be had: these must not need one.
struct run_case {
    const char* name;
    QStringList arguments;
    int exit_code;
    std::function<void(const QString& out, const QString& err)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const run_case& c, std::ostream* os) {
    *os << c.name;
}

class window_program : public ::testing::TestWithParam<run_case> {};

TEST_P(window_program, answers_without_a_display) {
    const run_case& c = GetParam();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The xcb plugin needs an X server, so creating a GUI application here would fail. Setting it
    // explicitly also overrides an inherited value such as offscreen, which would let the test
    // pass without proving anything.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUORVATEX_WINDOW_PROGRAM), c.arguments);
    // False also when the program could not be started. The assertion stops the test there, since
    // the exit status and code mean nothing until the process has ended.
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.exit_code);
    c.check(QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError()));
}

void refused_in_one_line(const QString& out, const QString& err, const QString& naming) {
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    EXPECT_TRUE(err.startsWith(QStringLiteral("quorvatex: "))) << err.toStdString();
    EXPECT_TRUE(err.endsWith(QStringLiteral(" (справка: quorvatex --help)\n"))) << err.toStdString();
    // Together with the required ending, a count of one means that the only line break is the last
    // character.
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(naming)) << err.toStdString();
}

// The last argument names each test after its case, so a case name must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    table, window_program,
    ::testing::Values(
        run_case{"help", {"--help"}, 0,
                 [](const QString& out, const QString& err) {
                     EXPECT_TRUE(err.isEmpty()) << err.toStdString();
                     for (const char* line :
                          {"[файл]", "-h, --help", "-v, --version", "Показать версию программы и выйти.", "--fractions"})
                         EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line << '\n' << out.toStdString();
                 }},
        run_case{"version", {"--version"}, 0,
                 [](const QString& out, const QString& err) {
                     EXPECT_EQ(out, QStringLiteral("quorvatex " QUORVATEX_VERSION "\n"));
                     EXPECT_TRUE(err.isEmpty()) << err.toStdString();
                 }},
        run_case{"unknown_option", {"--frobnicate", "file.txt"}, 2,
                 [](const QString& out, const QString& err) { refused_in_one_line(out, err, QStringLiteral("frobnicate")); }},
        run_case{"qt_option", {"-platform", "offscreen"}, 2,
                 [](const QString& out, const QString& err) { refused_in_one_line(out, err, QStringLiteral("platform")); }},
        run_case{"two_files", {"one.txt", "two.txt"}, 2,
                 [](const QString& out, const QString& err) {
                     // The first file is accepted, so the message has to name the second.
                     refused_in_one_line(out, err, QStringLiteral("two.txt: лишний аргумент"));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// `quorvatex FILE`: start-up as main() does it, the file opened once the window is up.
// Returns every A and Y text, and what the error display showed meanwhile.
std::vector<QString> start_with(const QString& file, QStringList& shown, bool& window_up_when_opened) {
    error_recorder errors;
    TApplication application("quorvatex");
    TForm1* main_form = nullptr;
    TForm* help_form = nullptr;
    std::vector<QString> texts;
    QTimer user;
    // Ticks arrive only while an event loop runs, so the timer is started before start_up and
    // fires within it. Until the form exists and is visible, a tick does nothing.
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!main_form || !main_form->isVisible()) return;
        // Stopped before the fields are read, so that no later tick can append a second set of
        // texts.
        user.stop();
        for (std::size_t i = 0; i < field_count; ++i) texts.push_back(main_form->EntryField(i)->text());
        main_form->close();
    });
    user.start(10);
    start_up(main_form, help_form, [&] {
        window_up_when_opened = main_form->isVisible();
        main_form->files->open_file(file);
    });
    shown = errors.shown;
    return texts;
}

TEST(window_arguments, the_file_given_is_open_when_the_window_shows_and_a_bad_one_is_reported) {
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("система.txt"));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The last cell of a line goes to Y: the first line gives A[1][1], A[1][2] and Y[1]. The blank
    // line still counts as the second equation, so the 7, after sixteen empty cells, is Y[3]. A
    // double cannot hold 1e-400, so finding it unchanged shows that the text is kept as written.
    file.write("2;-0;1e-400\n\n;;;;;;;;;;;;;;;;7\n");
    file.close();

    QStringList shown;
    bool window_up = false;
    std::vector<QString> texts = start_with(good, shown, window_up);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_TRUE(window_up);
    ASSERT_EQ(texts.size(), field_count);
    std::vector<QString> expected(field_count, QStringLiteral("0"));
    expected[0] = QStringLiteral("2");
    expected[1] = QStringLiteral("-0");
    // Fields are indexed with A first, row by row, then Y: 16 * 16 = 256 is Y[1], and 256 + 2 is
    // Y[3].
    expected[256] = QStringLiteral("1e-400");
    for (std::size_t c = 0; c < 16; ++c) expected[2 * 16 + c] = QString();
    expected[256 + 2] = QStringLiteral("7");
    EXPECT_EQ(texts, expected);

    const QString missing = folder.filePath(QStringLiteral("нет.txt"));
    texts = start_with(missing, shown, window_up);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("'%1': не удаётся прочитать: ").arg(missing))) << shown[0].toStdString();
    // Loading a file writes "0" into the fields it leaves out, so "0,0" everywhere shows that the
    // failed open changed nothing.
    EXPECT_EQ(texts, std::vector<QString>(field_count, QStringLiteral("0,0")));
}

}  // namespace
