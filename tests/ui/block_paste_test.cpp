// Block paste and drop into the real window, and the grid's one-step undo of them.

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "error_recorder.h"
#include "exceptions.h"
#include "grid_entry.h"
#include "grid_fixture.h"
#include "message_recorder.h"

namespace {

// rows x columns pieces "r.c" (counted from 1), tab-separated, each line ended by LF.
QString block_text(int rows, int columns) {
    // The tab goes before each piece but the first, so a row of n pieces holds n - 1 separators
    // and no empty piece at its end. block_text(2, 2) is "1.1\t1.2\n2.1\t2.2\n".
    QString text;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c)
            text += (c > 1 ? QStringLiteral("\t") : QString()) + QStringLiteral("%1.%2").arg(r).arg(c);
        // The last row gets its LF too. whole_grid_into_a0101 relies on that final LF not counting
        // as the start of a 17th line.
        text += u'\n';
    }
    return text;
}

// Where block_text(rows, columns) lands from row r0, column c0 of [A | Y].
field_map block_fields(int rows, int columns, int r0 = 0, int c0 = 0) {
    // r0 and c0 count from 0, unlike the names and the pieces, and column 16 is Y. block_fields(1,
    // 2, 15, 15) therefore gives a1616 = "1.1" and y16 = "1.2".
    field_map fields;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            fields[grid_name(r0 + r, c0 + c)] = std::to_string(r + 1) + "." + std::to_string(c + 1);
    return fields;
}

// One paste with the focus in the field named by into. A case either fills fields or is refused; a
// refused one has an empty filled, so the same comparison then demands an unchanged grid.
struct block_case {
    const char* name;
    const char* into;
    QString text;
    // Holds only the fields the block sets. An empty string here is a piece that clears its field,
    // while a field left out must keep its text.
    field_map filled;
    std::string refused = {};  // the message box's text when the block does not fit
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// block_case. It makes a failure show the case's name instead of the raw bytes of the struct.
void PrintTo(const block_case& c, std::ostream* os) {
    *os << c.name;
}

// Serves both the table below and the TEST_F tests. The latter have no parameter, so they must not
// call GetParam().
class block_paste : public grid_fixture, public ::testing::WithParamInterface<block_case> {};

TEST_P(block_paste, fills_from_the_focused_field_and_one_undo_puts_it_back) {
    const block_case& c = GetParam();
    // The snapshot takes in the fields outside the block as well, so a piece written to a wrong
    // place fails the comparison.
    const field_map before = all_texts();
    // Has to exist before the key press: message_box's text is collected only while the recorder
    // lives.
    message_recorder messages;
    QGuiApplication::clipboard()->setText(c.text);

    key(c.into, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(all_texts(), with(before, c.filled));
    // A refused block gives exactly one message and one that fits gives none, so a repeated
    // message fails too.
    EXPECT_EQ(messages.shown, c.refused.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.refused});
    // Only a block that went in leaves a step to undo; a refused one must not offer an undo that
    // does nothing.
    EXPECT_EQ(form->grid->undo_pending(), c.refused.empty());
    EXPECT_EQ(field(c.into)->hasFocus(), true);

    // Ctrl+Z in any field of the grid, also one the block never touched.
    key("x16", Qt::Key_Z, Qt::ControlModifier);
    // After a refusal there was nothing to undo, and this then checks that Ctrl+Z itself did no
    // harm to the grid.
    EXPECT_EQ(all_texts(), before);
    EXPECT_FALSE(form->grid->undo_pending());
}

// Sizes are rows x columns, and the room left from row r, column c is (17 - r) x (18 - c), with Y
// as column 17: Y[15] leaves 2 x 1, A [16][1] leaves 1 x 17. In the ragged block the empty third
// line fills nothing but still uses up a row, so "5" lands in a0401. The empty piece between the
// two tabs after it clears a0402. A comma does not separate pieces, as " 2,5 " shows.
INSTANTIATE_TEST_SUITE_P(
    table, block_paste,
    ::testing::Values(
        block_case{"tabs", "a0101", "1\t2\n3\t4\n", {{"a0101", "1"}, {"a0102", "2"}, {"a0201", "3"}, {"a0202", "4"}}},
        block_case{"semicolons_mid_grid", "a0505", "1;2;3", {{"a0505", "1"}, {"a0506", "2"}, {"a0507", "3"}}},
        block_case{"crlf", "a0303", "1\t2\r\n3\t4\r\n", {{"a0303", "1"}, {"a0304", "2"}, {"a0403", "3"}, {"a0404", "4"}}},
        block_case{"ragged_fills_only_what_is_given",
                   "a0101",
                   "1\t2\t3\n4\n\n5\t\t6",
                   {{"a0101", "1"}, {"a0102", "2"}, {"a0103", "3"}, {"a0201", "4"}, {"a0401", "5"}, {"a0402", ""},
                    {"a0403", "6"}}},
        block_case{"byte_order_mark_ignored", "a0101", QChar(0xFEFF) + QStringLiteral("1;2\n"),
                   {{"a0101", "1"}, {"a0102", "2"}}},
        block_case{"pieces_kept_exactly", "a0101", QStringLiteral(" 2,5 ;abc;1.5e3\n"),
                   {{"a0101", " 2,5 "}, {"a0102", "abc"}, {"a0103", "1.5e3"}}},
        block_case{"row_of_17_into_a0101", "a0101", block_text(1, 17), block_fields(1, 17)},
        block_case{"whole_grid_into_a0101", "a0101", block_text(16, 17), block_fields(16, 17)},
        block_case{"last_row_and_column_exactly", "a1616", block_text(1, 2), block_fields(1, 2, 15, 15)},
        block_case{"a column into y", "y03", "5\n6\n", {{"y03", "5"}, {"y04", "6"}}},
        block_case{"too_wide_for_y15", "y15", "1;2\n3;4", {},
                   "Блок 2 x 2 не помещается: от поля Y[15] есть место для 2 x 1"},
        block_case{"too_tall_for_a1601", "a1601", "1\n2\n3\n", {},
                   "Блок 3 x 1 не помещается: от поля A [16][1] есть место для 1 x 17"},
        block_case{"too_wide_for_a0101", "a0101", block_text(3, 18), {},
                   "Блок 3 x 18 не помещается: от поля A [1][1] есть место для 16 x 17"},
        // The reader's bounds, as on a file: the split stops at the 17th line, and a cell
        // longer than a line may be is refused, in a block or alone.
        block_case{"a_seventeenth_line", "a0101", block_text(17, 1), {}, "строка 17: больше 16 уравнений"},
        block_case{"a_long_cell_in_a_two_line_block", "a0101", "1;2\n" + QString(70000, u'7') + ";3", {},
                   "строка 2: длиннее 65536 байт"},
        block_case{"a_long_ordinary_paste", "y01", QString(70000, u'7'), {}, "строка 1: длиннее 65536 байт"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so "a column into
        // y" is registered as a_column_into_y.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// This is the highest value since the process started and it never falls. Only a difference taken
// around a step tells anything, and only if the step goes above every earlier peak.
long peak_resident_kib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB already; some other systems use another unit.
    return usage.ru_maxrss;
}

// Unlike the peak, this value can fall again, which is what shows that memory was given back.
long resident_kib() {
    long pages = 0;
    long resident = 0;
    QFile statm(QStringLiteral("/proc/self/statm"));
    // The second number in statm is the resident size, counted in pages. If the file cannot be
    // opened, both numbers stay 0 and so does the result.
    if (statm.open(QIODevice::ReadOnly)) std::sscanf(statm.readAll().constData(), "%ld %ld", &pages, &resident);
    // The page size is turned into KiB first: with pages of 4096 bytes, 1000 resident pages give
    // 1000 * 4 = 4000.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// AddressSanitizer keeps what is freed in quarantine: there, it does not go back at once.
#ifdef __SANITIZE_ADDRESS__
constexpr bool freed_memory_goes_back = false;
#else
// A constant tested by a plain if, so the check that depends on it is compiled in both kinds of
// build.
constexpr bool freed_memory_goes_back = true;
#endif

// 100 MB on the clipboard (200 MiB as the platform holds it) or dropped as a text: refused
// with the reader's message, nothing changed, and nothing of ours copies the text: the
// peak grows by no more than one bounded system, and the memory goes back to where it was.
TEST_F(block_paste, a_100_mb_clipboard_or_dropped_text_is_refused_without_a_copy) {
    const field_map before = all_texts();
    message_recorder messages;
    error_recorder errors;
    // Taken before the big text exists, so the last check covers the text itself as well as what
    // handling it left behind.
    const long resident_before = resident_kib();
    long peak_growth = 0;
    {
        // A block whose second line never ends.
        QString huge(100 << 20, u'7');
        huge[1] = u'\n';
        // QString shares its data between copies, so the clipboard, and the drop data below, refer
        // to the one text held by huge.
        QGuiApplication::clipboard()->setText(huge);
        // Read once the text is in memory, so its 200 MiB already belong to the peak and only what
        // the paste and the drop add is measured.
        const long peak_before = peak_resident_kib();
        key("a0505", Qt::Key_V, Qt::ControlModifier);
        QMimeData dropped;
        dropped.setText(huge);
        // The drop is called directly here, not through a drag event, so its exception arrives in
        // this test and is put in the list by hand.
        try {
            form->grid->drop(dropped);
        } catch (const Exception& error) {
            errors.shown << QString::fromStdString(error.Message());
        }
        peak_growth = peak_resident_kib() - peak_before;
        // The clipboard would otherwise keep the shared text alive past this block, and the check
        // of the resident size would fail.
        QGuiApplication::clipboard()->clear();
    }
    // The same refusal comes out in two ways: the paste shows it in a message box, the drop throws
    // it.
    EXPECT_EQ(messages.shown, std::vector<std::string>{"строка 2: длиннее 65536 байт"});
    EXPECT_EQ(errors.shown, QStringList{QStringLiteral("строка 2: длиннее 65536 байт")});
    EXPECT_EQ(all_texts(), before);
    EXPECT_FALSE(form->grid->undo_pending());
    // The limit is 4 MiB, while a single copy of the text would add about 200 MiB.
    EXPECT_LT(peak_growth, 4 * 1024) << "KiB of peak resident memory more";
    if (freed_memory_goes_back) {
        EXPECT_LT(resident_kib() - resident_before, 4 * 1024) << "KiB resident more than before";
    }
}

// Ctrl+V, Shift+Insert and the context menu's paste all take a block.
TEST_F(block_paste, every_way_to_paste_takes_a_block) {
    // Each entry pastes into the field it is given; the loop below does the preparation, the
    // comparison and the undo for all of them.
    const std::vector<std::pair<const char*, std::function<void(TEdit*)>>> ways = {
        {"ctrl_v", [](TEdit* f) { QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier); }},
        {"shift_insert", [](TEdit* f) { QTest::keyClick(f, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"menu",
         [this](TEdit* f) {
             // The caller owns the menu that context_menu returns. It is never shown: triggering
             // its action is enough.
             std::unique_ptr<QMenu> menu(form->grid->context_menu(f));
             // A failed ASSERT returns from this lambda only, not from the test. It keeps the next
             // line from using a null action.
             ASSERT_NE(standard_item(*menu, "&Paste"), nullptr);
             standard_item(*menu, "&Paste")->trigger();
         }},
    };
    for (const auto& [way, paste] : ways) {
        const field_map before = all_texts();
        QGuiApplication::clipboard()->setText(QStringLiteral("7;8\n"));
        field("a0909")->setFocus();
        paste(field("a0909"));
        EXPECT_EQ(all_texts(), with(before, {{"a0909", "7"}, {"a0910", "8"}})) << way;
        // This both checks that the paste left a step and restores the grid, so the next way
        // starts from the same texts.
        EXPECT_TRUE(form->grid->undo() ) << way;
    }
}

// The expected text joins what was typed and what was pasted: "12" and "3,5" give "123,5".
struct one_field_case {
    const char* name;
    const char* into;
    QString pasted;
    const char* after;  // typed "12" first, the cursor at its end
};

void PrintTo(const one_field_case& c, std::ostream* os) {
    *os << c.name;
}

// A fixture of its own, because its table has another parameter type than block_paste's.
class one_field_paste : public grid_fixture, public ::testing::WithParamInterface<one_field_case> {};

// Without a separator a paste is the field's own, one step of its own undo.
TEST_P(one_field_paste, inserts_at_the_cursor_and_undoes_as_its_own_step) {
    const one_field_case& c = GetParam();
    TEdit* target = field(c.into);
    target->setFocus();
    target->clear();
    QTest::keyClicks(target, QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(c.pasted);

    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(target->text().toStdString(), c.after);
    // The grid must not count such a paste as a block, or Ctrl+Z would go to the grid's step
    // instead of the field's own history.
    EXPECT_FALSE(form->grid->undo_pending());

    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(target->text(), QStringLiteral("12"));
    // The two typed digits are one step, separate from the paste: the first undo takes back the
    // paste, this one "12" as a whole.
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(target->text(), QString());
}

// One line end after the text is dropped in a field of A or Y, so a value copied with its line end
// is still a one-field paste. The x fields take no blocks: "1;2\n" goes in whole, with separator
// and LF, after the "12".
INSTANTIATE_TEST_SUITE_P(table, one_field_paste,
                         ::testing::Values(one_field_case{"plain", "a0101", "3,5", "123,5"},
                                           one_field_case{"final_lf_dropped", "a0101", "3,5\n", "123,5"},
                                           one_field_case{"final_crlf_dropped", "y16", "3,5\r\n", "123,5"},
                                           one_field_case{"x_takes_anything_as_it_is", "x01", "1;2\n", "121;2\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What one block paste leaves to undo, and what ends it.
TEST_F(block_paste, an_ordinary_edit_ends_the_grid_undo_and_the_fields_own_undo_goes_on) {
    const field_map before = all_texts();
    QGuiApplication::clipboard()->setText(QStringLiteral("1;2\n"));
    key("a0101", Qt::Key_V, Qt::ControlModifier);
    const field_map pasted = all_texts();
    // Without this, a paste that did nothing would let the comparisons below pass.
    ASSERT_NE(pasted, before);

    // Each field starts with its own name as text. With the cursor at the end and nothing
    // selected, the typed 9 gives "a09099".
    field("a0909")->end(false);
    key("a0909", Qt::Key_9);
    // The edit in a0909 has ended the grid's undo, so this key press finds nothing to take back
    // and the block stays.
    key("a0101", Qt::Key_Z, Qt::ControlModifier);  // a0101's own history is empty now
    EXPECT_EQ(all_texts(), with(pasted, {{"a0909", "a09099"}}));
    // The field's own history is unaffected by the end of the grid's undo, and only the 9 goes.
    key("a0909", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(all_texts(), pasted);
}

// The second block overlaps the first in a0102, which goes from "2" to "3". The first undo has to
// bring back "2", not the text from before both pastes.
TEST_F(block_paste, block_changes_undo_one_at_a_time_and_the_menu_undo_does_it_too) {
    const field_map before = all_texts();
    QGuiApplication::clipboard()->setText(QStringLiteral("1;2\n"));
    key("a0101", Qt::Key_V, Qt::ControlModifier);
    const field_map first = all_texts();
    QGuiApplication::clipboard()->setText(QStringLiteral("3\n4\n"));
    key("a0102", Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(all_texts(), with(first, {{"a0102", "3"}, {"a0202", "4"}}));

    // Neither block touched y05; the undo belongs to the grid, whichever field has the focus.
    key("y05", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(all_texts(), first);
    // x05 has no history of its own: the menu offers the grid's undo all the same.
    std::unique_ptr<QMenu> menu(form->grid->context_menu(field("x05")));
    QAction* undo = standard_item(*menu, "&Undo");
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(all_texts(), before);
}

// A drop through real drag events: onto a field or anywhere else on the window.
struct drop_case {
    const char* name;
    // Runs inside the test, once the temporary folder exists, so a case can create the file it
    // drops.
    std::function<void(QMimeData&, const QString& folder)> content;
    const char* onto;                    // a field's name, or "" for the window between the fields
    std::function<field_map()> filled;   // A and Y fields that are not "0"; or nothing on an error
    // Gets the folder because some messages quote the full path. Left empty, it marks a case that
    // must succeed; when it is set, the test returns before calling filled, which may then be
    // empty.
    std::function<QString(const QString& folder)> error = {};
};

void PrintTo(const drop_case& c, std::ostream* os) {
    *os << c.name;
}

// The file is closed when the function returns, so its bytes are written out before the path is
// used. The name is fixed: a second call for the same folder overwrites the first file.
QString write_file(const QString& folder, const QByteArray& bytes) {
    const QString path = folder + QStringLiteral("/system.csv");
    QFile file(path);
    // EXPECT and not ASSERT, since ASSERT needs a function that returns void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray lines(int count, const char* line) {
    QByteArray text;
    for (int i = 0; i < count; ++i) text += line;
    return text;
}

class system_drop : public grid_fixture, public ::testing::WithParamInterface<drop_case> {};

// Sends the enter and the drop to the target as a drag would, then checks either the error and an
// untouched grid, or the new system and its undo in one step.
TEST_P(system_drop, fills_a_and_y_or_changes_nothing) {
    const drop_case& c = GetParam();
    // Lives to the end of the test and then removes the folder, so the dropped file is there while
    // it is read.
    QTemporaryDir folder;
    QMimeData data;
    c.content(data, folder.path());
    QWidget* target = *c.onto ? static_cast<QWidget*>(field(c.onto)) : form->Content();
    const QPointF at(5, 5);
    const field_map before = all_texts();
    error_recorder errors;

    // The source offers both copy and move, so the check of the drop action below shows a choice
    // by the window and not the only one possible.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);  // the source keeps what it gave
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // Holds for the error cases too: a drop whose content turns out to be unusable is still
    // accepted, and the reason is shown as an error.
    EXPECT_TRUE(drop.isAccepted());
    // Lets events queued by the drop run before the errors and the texts are read.
    QCoreApplication::processEvents();

    if (c.error) {
        EXPECT_EQ(errors.shown, QStringList{c.error(folder.path())});
        EXPECT_EQ(all_texts(), before);
        EXPECT_FALSE(form->grid->undo_pending());
        return;
    }
    EXPECT_TRUE(errors.shown.isEmpty());
    // A drop replaces the whole system, unlike a block paste: all 16 * 17 = 272 fields of A and Y
    // become "0" unless the content gives them, and the x fields keep their texts.
    field_map expected = before;
    for (int r = 0; r < 16; ++r)
        for (int col = 0; col < 17; ++col) expected[grid_name(r, col)] = "0";
    EXPECT_EQ(all_texts(), with(expected, c.filled()));
    key("a1616", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(all_texts(), before);
}

INSTANTIATE_TEST_SUITE_P(
    table, system_drop,
    ::testing::Values(
        drop_case{"file_onto_a_field",
                  [](QMimeData& d, const QString& folder) {
                      d.setUrls({QUrl::fromLocalFile(write_file(folder, "1;2\n0;3;4\n"))});
                  },
                  "a0707", [] { return field_map{{"a0101", "1"}, {"y01", "2"}, {"a0202", "3"}, {"y02", "4"}}; }},
        drop_case{"text_onto_the_window",
                  [](QMimeData& d, const QString&) { d.setText(QChar(0xFEFF) + QStringLiteral("5\t 6 \r\n\n\t\t7\r\n")); },
                  "", [] { return field_map{{"a0101", "5"}, {"y01", " 6 "}, {"a0301", ""}, {"a0302", ""}, {"y03", "7"}}; }},
        drop_case{"whole_system_file",
                  [](QMimeData& d, const QString& folder) {
                      d.setUrls({QUrl::fromLocalFile(write_file(folder, block_text(16, 17).toUtf8()))});
                  },
                  "y16", [] { return block_fields(16, 17); }},
        drop_case{"seventeenth_line_refused",
                  [](QMimeData& d, const QString&) { d.setText(QString::fromLatin1(lines(17, "1\n"))); }, "a0101",
                  {}, [](const QString&) { return QStringLiteral("строка 17: больше 16 уравнений."); }},
        drop_case{"eighteenth_field_refused",
                  [](QMimeData& d, const QString& folder) {
                      // One piece more than a row can hold, 16 for A and one for Y.
                      d.setUrls({QUrl::fromLocalFile(write_file(folder, block_text(1, 18).toUtf8()))});
                  },
                  "", {}, [](const QString&) { return QStringLiteral("строка 1: больше 17 полей (16 элементов A и Y)"); }},
        drop_case{"unreadable_file",
                  [](QMimeData& d, const QString& folder) { d.setUrls({QUrl::fromLocalFile(folder + "/missing.csv")}); },
                  "x03", {},
                  [](const QString& folder) {
                      // The reason is taken from strerror, so the expected text follows the
                      // system's wording instead of repeating it here.
                      return QStringLiteral("'%1/missing.csv': не удаётся прочитать: %2.")
                          .arg(folder, QString::fromLocal8Bit(std::strerror(ENOENT)));
                  }},
        // Neither may hang the window: a pipe with no writer blocks an ordinary open, and
        // a device without line ends never ends a read.
        drop_case{"named_pipe_refused",
                  [](QMimeData& d, const QString& folder) {
                      // mkfifo needs the path as bytes in the file system's encoding, which
                      // encodeName gives.
                      const QByteArray path = QFile::encodeName(folder + "/pipe");
                      EXPECT_EQ(::mkfifo(path.constData(), 0600), 0);
                      d.setUrls({QUrl::fromLocalFile(folder + "/pipe")});
                  },
                  "a0101", {},
                  [](const QString& folder) {
                      return QStringLiteral("'%1/pipe': не удаётся прочитать: это не обычный файл.").arg(folder);
                  }},
        drop_case{"device_refused",
                  [](QMimeData& d, const QString&) { d.setUrls({QUrl::fromLocalFile("/dev/zero")}); }, "", {},
                  [](const QString&) { return QStringLiteral("'/dev/zero': не удаётся прочитать: это не обычный файл."); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What the window does not take: nothing it could read as one system.
TEST_F(system_drop, refuses_several_files_addresses_and_other_data) {
    // The web address comes with the same address as text. That text must not be read as a system
    // just because the link cannot be.
    const std::vector<std::pair<const char*, std::function<void(QMimeData&)>>> refused = {
        {"two_files", [](QMimeData& d) { d.setUrls({QUrl::fromLocalFile("/tmp/a"), QUrl::fromLocalFile("/tmp/b")}); }},
        {"web_address",
         [](QMimeData& d) {
             d.setUrls({QUrl(QStringLiteral("https://example.org/a.csv"))});
             d.setText(QStringLiteral("https://example.org/a.csv"));
         }},
        {"image_only", [](QMimeData& d) { d.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4)); }},
    };
    const field_map before = all_texts();
    for (const auto& [name, fill] : refused) {
        QMimeData data;
        fill(data);
        // A field and the window between the fields are separate event targets, and both have to
        // refuse.
        for (QWidget* target : {static_cast<QWidget*>(field("a0101")), form->Content()}) {
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            EXPECT_FALSE(enter.isAccepted()) << name;
            // Qt sends no drop to a widget that refused the enter. It is sent here all the same,
            // to show that the drop alone changes nothing either.
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(all_texts(), before) << name;
    }
}

// The texts a paste or a drop leaves are solved exactly as the same texts typed.
TEST_F(block_paste, the_solve_after_a_paste_or_a_drop_is_the_solve_of_the_typed_texts) {
    QString system;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 17; ++c) {
            // n runs from -5 to 5. For r = 1, c = 0 it is 7 % 11 - 5 = 2, and with the digit (1 +
            // 0) % 10 the text is "2,1".
            const int n = (r * 7 + c * 3) % 11 - 5;
            const QString text = r == c ? QStringLiteral("20,25") : QStringLiteral("%1,%2").arg(n).arg((r + c) % 10);
            // Column 3 gets a leading space, so the comparison also covers a piece that is more
            // than the bare number.
            system += (c ? QStringLiteral(";") : QString()) + (c == 3 ? QStringLiteral(" ") + text : text);
        }
        system += QStringLiteral("\r\n");
    }
    // Returns the x fields as text, so the three solves are compared down to the last digit shown.
    const auto solve = [this] {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        std::vector<std::string> x;
        for (TEdit* f : form->x) x.push_back(f->text().toStdString());
        return x;
    };
    // Clears the x fields as well: a result left from the solve before cannot pass for a new one.
    const auto reset = [this] {
        for (auto* f : form->Content()->findChildren<TEdit*>()) f->setText(QStringLiteral("0,0"));
    };
    error_recorder errors;

    reset();
    // The text ends with CRLF, and skipping empty parts drops the empty piece after it, which
    // leaves 16 rows.
    const QStringList rows = system.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (int r = 0; r < 16; ++r) {
        const QStringList pieces = rows[r].split(u';');
        for (int c = 0; c < 17; ++c) {
            TEdit* target = field(grid_name(r, c));
            target->setFocus();
            // The typed text has to replace the "0,0" from reset, not be added to it.
            target->selectAll();
            QTest::keyClicks(target, pieces[c]);
        }
    }
    const auto typed = solve();
    // Guards the comparisons below: if every solve gave only zeros, they would agree without
    // showing anything.
    EXPECT_NE(typed, std::vector<std::string>(16, "0,00000000"));

    reset();
    QGuiApplication::clipboard()->setText(system);
    key("a0101", Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(solve(), typed);

    reset();
    QMimeData data;
    data.setText(system);
    // Takes no target field: a dropped system always starts at A [1][1], while the paste above
    // starts at the field it is made in.
    form->grid->drop(data);
    EXPECT_EQ(solve(), typed);
    EXPECT_TRUE(errors.shown.isEmpty());
}

}  // namespace
