// Every way a field's text leaves the grid and comes back, on the real window: each must
// give back every text exactly, character for character. The texts are those that a UTF-8
// decoder is tempted to change: a U+FEFF at the start (a byte-order mark to some), in the
// first field, where a file's own mark stands, too.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <map>
#include <ostream>

#include "error_recorder.h"
#include "file_dialog.h"
#include "grid_entry.h"
#include "grid_fixture.h"
#include "message_recorder.h"
#include "system_files.h"

namespace {

constexpr QChar mark(0xFEFF);

// Field name -> text, as QStrings: a test that went through UTF-8 itself would hide the fault.
using field_texts_map = std::map<QString, QString>;

class field_text_road;

struct road_case {
    const char* name;
    std::function<void(field_text_road&)> out_and_back;
};

void PrintTo(const road_case& c, std::ostream* os) {
    *os << c.name;
}

class field_text_road : public grid_fixture, public ::testing::WithParamInterface<road_case> {
public:
    using grid_fixture::field;
    using grid_fixture::form;
    using grid_fixture::key;

    // The first field holds two marks, so that a reader taking a file's mark away and a
    // decoder dropping another both show; the others cycle through the texts below.
    void fill_every_field() {
        const QString kinds[] = {QString(mark) + QStringLiteral("7"),
                                 QString(mark),
                                 QString(mark) + mark + QStringLiteral("1,5"),
                                 QStringLiteral("2") + mark,
                                 QString::fromUtf8("\u00A0\u200D\u0308 ёж"),
                                 QString::fromUtf8("😀𝔘"),
                                 QString(),
                                 QStringLiteral(" -0,25 ")};
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 17; ++c) grid(r, c)->setText(kinds[(r * 17 + c) % std::size(kinds)]);
        grid(0, 0)->setText(QString(mark) + mark + QStringLiteral("0,5"));
    }

    TEdit* grid(int r, int c) const { return field(grid_name(r, c)); }

    field_texts_map texts() const {
        field_texts_map all;
        for (auto* f : form->Content()->findChildren<TEdit*>()) all[f->objectName()] = f->text();
        return all;
    }

    // A and Y all "8", so that a road that gives nothing back shows.
    void overwrite_the_system() {
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 17; ++c) grid(r, c)->setText(QStringLiteral("8"));
    }

    void drop_onto(QWidget* target, QMimeData& data) {
        const QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCoreApplication::processEvents();
    }

    QString saved_file() {
        const QString path = folder.filePath(QStringLiteral("система.txt"));
        form->files->save_file(path);
        return path;
    }

    QTemporaryDir folder;
    error_recorder errors;
    message_recorder messages;
};

TEST_P(field_text_road, gives_back_every_text_exactly) {
    fill_every_field();
    const field_texts_map before = texts();
    GetParam().out_and_back(*this);
    EXPECT_TRUE(errors.shown.isEmpty()) << errors.shown.join(u'|').toStdString();
    EXPECT_TRUE(messages.shown.empty());
    const field_texts_map after = texts();
    QStringList changed;
    for (const auto& [name, text] : before)
        if (after.at(name) != text)
            changed << QStringLiteral("%1 (%2 UTF-16 units, then %3)").arg(name).arg(text.size()).arg(after.at(name).size());
    EXPECT_TRUE(changed.isEmpty()) << changed.size() << " fields changed: " << changed.mid(0, 4).join(u',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    table, field_text_road,
    ::testing::Values(
        road_case{"saved_then_opened",
                  [](field_text_road& t) {
                      const QString path = t.saved_file();
                      t.overwrite_the_system();
                      t.form->files->open_file(path);
                  }},
        road_case{"saved_then_the_file_dropped",
                  [](field_text_road& t) {
                      QMimeData data;
                      data.setUrls({QUrl::fromLocalFile(t.saved_file())});
                      t.overwrite_the_system();
                      t.drop_onto(t.field("a0416"), data);
                  }},
        road_case{"saved_then_the_file_s_text_dropped",
                  [](field_text_road& t) {
                      QFile file(t.saved_file());
                      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                      // Every character of the file, its own mark too.
                      QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
                      QMimeData data;
                      data.setText(decode(file.readAll()));
                      t.overwrite_the_system();
                      t.drop_onto(t.form->Content(), data);
                  }},
        road_case{"copied_then_pasted_as_a_system",
                  [](field_text_road& t) {
                      t.form->files->copy_system();
                      t.overwrite_the_system();
                      t.form->grid->paste_system();
                  }},
        road_case{"copied_then_pasted_as_a_block_at_a0101",
                  [](field_text_road& t) {
                      t.form->files->copy_system();
                      t.overwrite_the_system();
                      t.key("a0101", Qt::Key_V, Qt::ControlModifier);
                  }},
        road_case{"cleared_then_undone",
                  [](field_text_road& t) {
                      t.form->grid->clear_system();
                      t.key("a0101", Qt::Key_Z, Qt::ControlModifier);
                  }},
        road_case{"a_block_pasted_then_undone",
                  [](field_text_road& t) {
                      t.form->grid->paste(t.field("a0101"), QStringLiteral("8\t8\n8\t8\n"));
                      t.key("y16", Qt::Key_Z, Qt::ControlModifier);
                  }},
        road_case{"each_field_copied_then_pasted_back_alone",
                  [](field_text_road& t) {
                      for (int r = 0; r < 16; ++r) {
                          for (int c = 0; c < 17; ++c) {
                              TEdit* f = t.grid(r, c);
                              QGuiApplication::clipboard()->clear();  // an empty field copies nothing
                              f->selectAll();
                              f->copy();
                              f->setText(QString());
                              t.key(grid_name(r, c), Qt::Key_V, Qt::ControlModifier);
                          }
                      }
                  }}),
    [](const ::testing::TestParamInfo<road_case>& info) { return std::string(info.param.name); });

// The file keeps a first field's leading U+FEFF behind a byte-order mark of its own, which
// the reader takes away again: the save need not refuse such a field.
TEST_F(field_text_road, a_first_field_starting_with_u_feff_is_saved_behind_the_file_s_own_mark) {
    fill_every_field();
    QFile file(saved_file());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF" "\xEF\xBB\xBF" "\xEF\xBB\xBF" "0,5;"));
    EXPECT_TRUE(errors.shown.isEmpty());
}

}  // namespace
