// Keeping a system: the open and the save through the file dialogs' seam, and the copy of
// the whole system, on the real window.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include "error_recorder.h"
#include "exceptions.h"
#include "file_dialog.h"
#include "grid_entry.h"
#include "grid_fixture.h"
#include "system_files.h"

namespace {

// Answers the file dialogs with a name given in advance ("" is a cancel) and keeps what
// they were asked.
class dialog_answers {
public:
    dialog_answers() : previous_(set_file_name_asker([this](QWidget*, const file_dialog_request& request) {
                           asked.push_back(request);
                           return answer;
                       })) {}
    ~dialog_answers() { set_file_name_asker(previous_); }
    dialog_answers(const dialog_answers&) = delete;
    dialog_answers& operator=(const dialog_answers&) = delete;

    QString answer;
    std::vector<file_dialog_request> asked;

private:
    file_name_asker previous_;
};

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class system_file : public grid_fixture {
protected:
    // Every kind of text a field holds, over all 272 fields of A and Y; X keeps its names.
    field_map every_kind_of_text() {
        const char* kinds[] = {"1,5", "  -0,736  ", "-0", "1e-400", "", "ёжик Ω", "2,5E-3", " ", "0,0", "q"};
        field_map texts;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 17; ++c) texts[grid_name(r, c)] = kinds[(r * 17 + c) % std::size(kinds)];
        return texts;
    }

    void fill(const field_map& texts) {
        for (const auto& [name, text] : texts) field(name)->setText(QString::fromStdString(text));
    }

    QTemporaryDir folder;
    dialog_answers dialogs;
    error_recorder errors;
};

// What a save writes is exactly what the fields hold, and an open of it gives all 288
// fields back: A and Y as saved, X as it stood, in one step of the grid's undo.
TEST_F(system_file, a_save_then_an_open_gives_back_every_text_and_leaves_x) {
    fill(every_kind_of_text());
    const field_map saved = all_texts();
    dialogs.answer = folder.filePath(QStringLiteral("система.txt"));
    key("y07", Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(errors.shown.isEmpty()) << errors.shown.join(u'|').toStdString();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].what, file_dialog_request::kind::save);
    EXPECT_EQ(dialogs.asked[0].caption, QStringLiteral("Сохранить систему"));
    EXPECT_EQ(dialogs.asked[0].start, QStringLiteral("система.txt"));

    QByteArray expected;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 17; ++c) expected += QByteArray::fromStdString(saved.at(grid_name(r, c))) + (c < 16 ? ";" : "\n");
    }
    EXPECT_EQ(file_bytes(dialogs.answer), expected);

    // Everything else, X too, changes before the open.
    for (auto* f : form->Content()->findChildren<TEdit*>()) f->setText(QStringLiteral("7"));
    const field_map before_open = all_texts();
    key("x02", Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(errors.shown.isEmpty()) << errors.shown.join(u'|').toStdString();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].what, file_dialog_request::kind::open);
    EXPECT_EQ(dialogs.asked[1].caption, QStringLiteral("Открыть систему"));
    EXPECT_EQ(dialogs.asked[1].start, dialogs.answer);  // where the save went
    field_map expected_fields = before_open;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 17; ++c) expected_fields[grid_name(r, c)] = saved.at(grid_name(r, c));
    EXPECT_EQ(all_texts(), expected_fields);

    key("a0101", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(all_texts(), before_open);

    // The next save suggests the same file again.
    key("a0101", Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.asked.back().start, dialogs.answer);
}

TEST_F(system_file, a_cancelled_dialog_changes_nothing) {
    const field_map before = all_texts();
    dialogs.answer.clear();
    form->files->open_system_action()->trigger();
    form->files->save_system_action()->trigger();
    EXPECT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(all_texts(), before);
    EXPECT_FALSE(form->grid->undo_pending());
    EXPECT_TRUE(errors.shown.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// A field that would not read back as itself refuses the save, and nothing is written:
// neither a new file nor over an old one.
TEST_F(system_file, a_field_with_a_semicolon_refuses_the_save_and_writes_nothing) {
    field("a0203")->setText(QStringLiteral("1;5"));
    field("y16")->setText(QStringLiteral("a\tb"));
    const QString fresh = folder.filePath(QStringLiteral("new.txt"));
    const QString old = folder.filePath(QStringLiteral("old.txt"));
    write_bytes(old, "1;2\n");
    for (const QString& path : {fresh, old}) {
        dialogs.answer = path;
        form->files->save_system_action()->trigger();
    }
    const QString message = QStringLiteral("Поле A [2][3] содержит знак, который нельзя записать в файл: ';'");
    EXPECT_EQ(errors.shown, (QStringList{message, message}));
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(file_bytes(old), QByteArray("1;2\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{QStringLiteral("old.txt")});

    field("a0203")->setText(QStringLiteral("1,5"));
    dialogs.answer = fresh;
    form->files->save_system_action()->trigger();
    EXPECT_EQ(errors.shown.back(),
              QStringLiteral("Поле Y[16] содержит знак, который нельзя записать в файл: табуляция."));
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

// Fields at the window's own limit make a line that the reader would refuse: the save and
// the copy refuse it by its line and the bound, and the file and the clipboard keep what
// they held. At the bound exactly, the file opens again as saved.
TEST_F(system_file, a_line_longer_than_the_reader_takes_is_neither_saved_nor_copied) {
    const int limit = field("a0301")->maxLength();
    for (int c = 0; c < 17; ++c) field(grid_name(2, c))->setText(QString(limit, u'7'));
    const QString old = folder.filePath(QStringLiteral("old.txt"));
    write_bytes(old, "1;2\n");
    QGuiApplication::clipboard()->setText(QStringLiteral("unchanged"));
    dialogs.answer = old;
    form->files->save_system_action()->trigger();
    form->files->copy_system_action()->trigger();
    EXPECT_EQ(errors.shown,
              (QStringList{QStringLiteral("Строка 3 системы длиннее 65536 байт: её нельзя записать в файл."),
                           QStringLiteral("Строка 3 системы длиннее 65536 байт: её нельзя скопировать в составе системы.")}));
    EXPECT_EQ(file_bytes(old), QByteArray("1;2\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("unchanged"));

    // At the bound: 16 separators and 65520 bytes in A [3][1], 32760 "ж" of two bytes each.
    errors.shown.clear();
    for (int c = 1; c < 17; ++c) field(grid_name(2, c))->setText(QString());
    field("a0301")->setText(QString(32760, u'ж'));
    form->files->save_system_action()->trigger();
    ASSERT_TRUE(errors.shown.isEmpty()) << errors.shown.join(u'|').toStdString();
    const field_map saved = all_texts();
    field("a0301")->setText(QStringLiteral("0"));
    dialogs.answer = old;
    form->files->open_system_action()->trigger();
    EXPECT_TRUE(errors.shown.isEmpty()) << errors.shown.join(u'|').toStdString();
    EXPECT_EQ(all_texts(), saved);
}

// A failed write says which file and why, and leaves the old file byte for byte.
struct failure_case {
    const char* name;
    // Makes the save fail; returns the path saved to, or "" to skip with the reason in `skip`.
    std::function<QString(const QString& folder, QString& skip)> arrange;
    std::function<void(const QString& folder)> undo = {};
};

void PrintTo(const failure_case& c, std::ostream* os) {
    *os << c.name;
}

class system_save_failure : public system_file, public ::testing::WithParamInterface<failure_case> {};

TEST_P(system_save_failure, shows_the_file_and_the_reason_and_keeps_the_old_file) {
    const failure_case& c = GetParam();
    QString skip;
    const QString path = c.arrange(folder.path(), skip);
    if (path.isEmpty()) GTEST_SKIP() << skip.toStdString();
    const QByteArray old_bytes = QFileInfo(path).isFile() ? file_bytes(path) : QByteArray();
    const QStringList entries_before = QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    dialogs.answer = path;
    form->files->save_system_action()->trigger();
    if (c.undo) c.undo(folder.path());

    ASSERT_EQ(errors.shown.size(), 1);
    const QString prefix = QStringLiteral("'%1': не удаётся записать: ").arg(path);
    EXPECT_TRUE(errors.shown[0].startsWith(prefix)) << errors.shown[0].toStdString();
    EXPECT_GT(errors.shown[0].size(), prefix.size() + 1) << "no reason given";
    if (QFileInfo(path).isFile()) {
        EXPECT_EQ(file_bytes(path), old_bytes);
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), entries_before);
}

rlimit saved_file_size_limit{};

INSTANTIATE_TEST_SUITE_P(
    table, system_save_failure,
    ::testing::Values(
        failure_case{"folder_without_write_permission",
                     [](const QString& folder, QString& skip) {
                         if (::geteuid() == 0) {
                             skip = QStringLiteral("running as root: permission bits do not stop root's writes "
                                                   "(the size limit case fails a real write instead)");
                             return QString();
                         }
                         const QString locked = folder + QStringLiteral("/locked");
                         QDir().mkdir(locked);
                         write_bytes(locked + QStringLiteral("/system.txt"), "old;1\n");
                         QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                         return locked + QStringLiteral("/system.txt");
                     },
                     [](const QString& folder) {
                         QFile::setPermissions(folder + QStringLiteral("/locked"),
                                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                     }},
        failure_case{"onto_a_folder",
                     [](const QString& folder, QString&) {
                         const QString inside = folder + QStringLiteral("/a folder");
                         QDir().mkdir(inside);
                         write_bytes(inside + QStringLiteral("/kept.txt"), "kept\n");
                         return inside;
                     }},
        // The disk filling up, as the kernel reports it: a write past the process's file
        // size limit fails (with the signal ignored) even for root.
        failure_case{"write_past_the_file_size_limit",
                     [](const QString& folder, QString&) {
                         const QString path = folder + QStringLiteral("/system.txt");
                         write_bytes(path, "old;1\n");
                         std::signal(SIGXFSZ, SIG_IGN);
                         ::getrlimit(RLIMIT_FSIZE, &saved_file_size_limit);
                         rlimit small = saved_file_size_limit;
                         small.rlim_cur = 100;
                         ::setrlimit(RLIMIT_FSIZE, &small);
                         return path;
                     },
                     [](const QString&) {
                         ::setrlimit(RLIMIT_FSIZE, &saved_file_size_limit);
                         std::signal(SIGXFSZ, SIG_DFL);
                     }},
        failure_case{"name_too_long",
                     [](const QString& folder, QString&) { return folder + "/" + QString(300, u'я') + ".txt"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(system_file, an_open_of_a_seventeenth_line_is_refused_and_changes_nothing) {
    const field_map before = all_texts();
    dialogs.answer = folder.filePath(QStringLiteral("long.txt"));
    QByteArray seventeen;
    for (int i = 0; i < 17; ++i) seventeen += "1;2\n";
    write_bytes(dialogs.answer, seventeen);
    key("a0101", Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(errors.shown, QStringList{QStringLiteral("строка 17: больше 16 уравнений.")});
    EXPECT_EQ(all_texts(), before);
    EXPECT_FALSE(form->grid->undo_pending());
}

// A file that is huge without a line end, or no file at all, is refused through every road
// into the window, promptly, without the window's memory growing by what it holds.
TEST_F(system_file, a_hostile_file_is_refused_by_the_open_and_the_drop_without_eating_memory) {
    const QString sparse = folder.filePath(QStringLiteral("sparse"));
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{8} << 30));  // 8 GiB of zeros, none of them on disk
    }
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct hostile {
        QString path;
        QString message;
    };
    const QString not_a_file = QStringLiteral("': не удаётся прочитать: это не обычный файл.");
    const std::vector<hostile> files = {
        {sparse, QStringLiteral("строка 1: длиннее 65536 байт.")},
        {QStringLiteral("/dev/zero"), QStringLiteral("'/dev/zero") + not_a_file},
        {QStringLiteral("/dev/urandom"), QStringLiteral("'/dev/urandom") + not_a_file},
        {fifo, QStringLiteral("'") + fifo + not_a_file},
    };
    const field_map before = all_texts();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const long peak_before = usage.ru_maxrss;
    for (const hostile& file : files) {
        errors.shown.clear();
        dialogs.answer = file.path;
        form->files->open_system_action()->trigger();
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(file.path)});
        try {
            form->grid->drop(dropped);
        } catch (const Exception& error) {
            errors.shown << QString::fromStdString(error.Message()) + u'.';
        }
        EXPECT_EQ(errors.shown, QStringList({file.message, file.message})) << file.path.toStdString();
        EXPECT_EQ(all_texts(), before);
    }
    ::getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss - peak_before, 4 * 1024) << "KiB of peak resident memory more";
    // None of them was opened, so the dialogs still start from nothing.
    dialogs.answer.clear();
    form->files->save_system_action()->trigger();
    EXPECT_EQ(dialogs.asked.back().start, QStringLiteral("система.txt"));
}

// The dialogs start from the file last opened or saved: a failed open or a refused save
// was never the user's file.
TEST_F(system_file, the_dialogs_suggest_only_a_file_that_was_opened_or_saved) {
    const QString good = folder.filePath(QStringLiteral("good.txt"));
    write_bytes(good, "1;2\n");
    dialogs.answer = good;
    form->files->open_system_action()->trigger();
    ASSERT_TRUE(errors.shown.isEmpty());

    dialogs.answer = folder.filePath(QStringLiteral("missing.txt"));
    form->files->open_system_action()->trigger();
    field("a0101")->setText(QStringLiteral("1;5"));
    dialogs.answer = folder.filePath(QStringLiteral("refused.txt"));
    form->files->save_system_action()->trigger();
    EXPECT_EQ(errors.shown.size(), 2);

    dialogs.answer.clear();
    form->files->open_system_action()->trigger();
    EXPECT_EQ(dialogs.asked.back().start, good);
    form->files->save_system_action()->trigger();
    EXPECT_EQ(dialogs.asked.back().start, good);
}

// Rows as a textbook or a chat gives them, numbers between blanks, come in as fields by
// every way in of the window: the open, a dropped file or text and «Вставить систему» as
// equations, a block pasted into a field as its cells.
TEST_F(system_file, rows_between_blanks_are_fields_by_every_way_in) {
    const QByteArray rows = "2 1 -1 8\n  -3 -1  2 -11\r\n-2 1 2 -3 \n";
    const field_map equations = {{"a0101", "2"}, {"a0102", "1"}, {"a0103", "-1"}, {"y01", "8"},
                                 {"a0201", "-3"}, {"a0202", "-1"}, {"a0203", "2"}, {"y02", "-11"},
                                 {"a0301", "-2"}, {"a0302", "1"}, {"a0303", "2"}, {"y03", "-3"}};
    const field_map cells = {{"a0513", "2"}, {"a0514", "1"}, {"a0515", "-1"}, {"a0516", "8"},
                             {"a0613", "-3"}, {"a0614", "-1"}, {"a0615", "2"}, {"a0616", "-11"},
                             {"a0713", "-2"}, {"a0714", "1"}, {"a0715", "2"}, {"a0716", "-3"}};
    const QString path = folder.filePath(QStringLiteral("учебник.txt"));
    write_bytes(path, rows);
    const struct {
        const char* way;
        std::function<void()> read;
        const field_map& filled;
    } ways[] = {
        {"open",
         [&] {
             dialogs.answer = path;
             form->files->open_system_action()->trigger();
         },
         equations},
        {"a dropped file",
         [&] {
             QMimeData dropped;
             dropped.setUrls({QUrl::fromLocalFile(path)});
             form->grid->drop(dropped);
         },
         equations},
        {"a dropped text",
         [&] {
             QMimeData dropped;
             dropped.setText(QString::fromUtf8(rows));
             form->grid->drop(dropped);
         },
         equations},
        {"the paste of a system", [&] { form->grid->paste_system(QString::fromUtf8(rows)); }, equations},
        {"a block pasted into a field",
         [&] {
             QGuiApplication::clipboard()->setText(QString::fromUtf8(rows));
             key("a0513", Qt::Key_V, Qt::ControlModifier);
         },
         cells},
    };
    for (const auto& [way, read, filled] : ways) {
        SCOPED_TRACE(way);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 17; ++c) field(grid_name(r, c))->setText(QStringLiteral("0"));
        read();
        EXPECT_TRUE(errors.shown.isEmpty()) << errors.shown.join(u'|').toStdString();
        field_map not_zero;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 17; ++c)
                if (const std::string text = field(grid_name(r, c))->text().toStdString(); text != "0")
                    not_zero[grid_name(r, c)] = text;
        EXPECT_EQ(not_zero, filled);
    }
}

// The whole system on the clipboard, 16 lines of tab-separated texts, pasted back at
// A [1][1] gives every field back.
TEST_F(system_file, the_copied_system_pastes_back_equal) {
    fill(every_kind_of_text());
    const field_map copied = all_texts();
    QGuiApplication::clipboard()->clear();
    key("x09", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text.count(u'\n'), 16);
    EXPECT_EQ(text.count(u'\t'), 16 * 16);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1,5\t  -0,736  \t-0\t1e-400\t\tёжик Ω\t"))) << text.left(60).toStdString();

    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 17; ++c) field(grid_name(r, c))->setText(QStringLiteral("0"));
    key("a0101", Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(all_texts(), copied);
    EXPECT_TRUE(errors.shown.isEmpty());

    // A field that would split on the way back refuses the copy and keeps the clipboard.
    field("a1616")->setText(QStringLiteral("1;2"));
    form->files->copy_system_action()->trigger();
    EXPECT_EQ(errors.shown, QStringList{QStringLiteral(
                                "Поле A [16][16] содержит знак, который нельзя скопировать в составе системы: ';'")});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

}  // namespace
