// The fields' item "Сведения о решении…": the report of the fields as they stand, in a
// non-modal, read-only window that can be copied from, with no field changed.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <memory>

#include "answer/solution_report.h"
#include "error_recorder.h"
#include "grid_entry.h"
#include "grid_fixture.h"
#include "screen_area.h"
#include "solution_report_window.h"

namespace {

// The available area windows open on, for as long as it lives.
class test_screen {
public:
    // The lambda returns the same area whatever rectangle it is asked about. The source that was
    // in force is kept from the setter's return value, and the destructor puts it back, so nested
    // instances have to end in reverse order.
    explicit test_screen(QRect area) : previous_(set_screen_area_source([area](const QRect&) { return area; })) {}
    ~test_screen() { set_screen_area_source(previous_); }
    // A copy would hold the same previous source and restore it a second time, perhaps while
    // another instance is still in use.
    test_screen(const test_screen&) = delete;
    test_screen& operator=(const test_screen&) = delete;

private:
    screen_area_source previous_;
};

class report_window : public grid_fixture {
protected:
    // Row 1 reads 1,5·X[1] − 0,736·X[2] + X[3] = 0 and row 2 reads −X[3] = 1,37011. Column 2 gets
    // no pivot of its own, which is why the report must name X[2] as free.
    void help_example() {
        for (auto* f : form->Content()->findChildren<TEdit*>()) f->setText(QStringLiteral("0,0"));
        field("a0101")->setText(QStringLiteral("1,5"));
        field("a0102")->setText(QStringLiteral("-0,736"));
        field("a0103")->setText(QStringLiteral("1"));
        field("a0203")->setText(QStringLiteral("-1"));
        field("y02")->setText(QStringLiteral("1,37011"));
    }

    // Null until the first opening, so callers assert on it before using it.
    solution_report_window* window() const {
        return form->findChild<solution_report_window*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The report app/ gives for the fields as they stand.
    QString expected_report() const {
        // Both arrays stay alive until the report is made, so this holds even if the fields merely
        // refer to the strings.
        std::array<std::string, field_count> texts;
        field_texts fields;
        for (std::size_t i = 0; i < field_count; ++i) {
            texts[i] = form->EntryField(i)->text().toStdString();
            fields[i] = texts[i];
        }
        return QString::fromStdString(make_solution_report(fields, FormatSettings).text);
    }
};

TEST_F(report_window, the_key_in_any_field_opens_the_report_without_a_solve_and_changes_no_field) {
    help_example();
    const field_map before = all_texts();
    error_recorder errors;
    key("x05", Qt::Key_I, Qt::ControlModifier);
    solution_report_window* shown = window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->isWindow());
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Сведения о решении"));
    EXPECT_EQ(shown->ReportText->toPlainText(), expected_report());
    EXPECT_TRUE(shown->ReportText->toPlainText().contains(QStringLiteral("Свободная неизвестная: X[2]")));
    EXPECT_EQ(all_texts(), before);
    EXPECT_TRUE(errors.shown.isEmpty());

    // Read-only, yet its text can be selected and copied.
    EXPECT_TRUE(shown->ReportText->isReadOnly());
    shown->ReportText->selectAll();
    shown->ReportText->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected_report());
    QTest::keyClick(shown->ReportText, Qt::Key_A);
    EXPECT_EQ(shown->ReportText->toPlainText(), expected_report());

    // Opened again, it is the same window, computed afresh from the fields.
    field("y02")->setText(QStringLiteral("abc"));
    // A different field sends the key this time. The unreadable Y[2] becomes the text of the
    // report, while the error recorder must stay empty.
    key("a1616", Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(window(), shown);
    // The lookup above returns a single match and would not notice a second window, hence the
    // count.
    EXPECT_EQ(form->findChildren<solution_report_window*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(shown->ReportText->toPlainText(),
              QStringLiteral("Поле Y[2] не прочитано: 'abc' is not a valid floating point value.\n"));
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST_F(report_window, the_menu_item_works_from_a_field_and_the_window_fits_the_screen_and_resizes) {
    help_example();
    const QRect netbook(0, 0, 1024, 600);
    // Installed before the item is triggered, since the window takes its place from the screen
    // area when it opens.
    test_screen screen(netbook);
    std::unique_ptr<QMenu> menu(form->grid->context_menu(field("y01")));
    QAction* item = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("Сведения о решении…"))) item = action;
    ASSERT_NE(item, nullptr);
    item->trigger();
    solution_report_window* shown = window();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ReportText->toPlainText(), expected_report());

    // The frame's margins are dependable once the window system has shown the window, so the
    // geometry is read after that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    EXPECT_TRUE(netbook.contains(shown->frameGeometry())) << "window outside the screen";
    shown->resize(500, 300);
    QApplication::processEvents();
    EXPECT_EQ(shown->ReportText->size(), shown->viewport()->size());
    EXPECT_EQ(shown->minimumSize(), QSize(0, 0));
}

// An exact value of hundreds of digits wraps inside the window's width and copies whole:
// one line of the text, no line break of ours in it.
TEST_F(report_window, a_long_exact_value_wraps_and_copies_whole) {
    for (auto* f : form->Content()->findChildren<TEdit*>()) f->setText(QStringLiteral("0"));
    // The coefficient has 301 decimals, so X[1] is 10^301 over a 301-digit number ending in 1.
    // That number shares no factor with 10, so nothing cancels: 302 + 301 digits and the slash
    // pass the 600 characters expected below.
    const QString digits = QStringLiteral("0,") + QString(300, u'3') + QStringLiteral("1");
    field("a0101")->setText(digits);
    field("y01")->setText(QStringLiteral("1"));
    key("a0101", Qt::Key_I, Qt::ControlModifier);
    solution_report_window* shown = window();
    ASSERT_NE(shown, nullptr);
    const QString text = shown->ReportText->toPlainText();
    // The search starts at the exact answer's heading, because X[1] may also be given earlier in
    // the report in another form.
    const qsizetype at = text.indexOf(QStringLiteral("X[1] = "), text.indexOf(QStringLiteral("Точный ответ")));
    ASSERT_GE(at, 0) << text.toStdString();
    const QString line = text.mid(at, text.indexOf(u'\n', at) - at);
    EXPECT_GT(line.size(), 600) << line.toStdString();
    // A maximum of 0 means there is nothing to scroll to sideways: the long value was wrapped, not
    // cut off.
    EXPECT_EQ(shown->ReportText->horizontalScrollBar()->maximum(), 0);
    shown->ReportText->selectAll();
    shown->ReportText->copy();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(line));
}

}  // namespace
