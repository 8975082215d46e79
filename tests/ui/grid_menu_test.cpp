// The fields' context menu in Russian, with the copy of X, the clear of A and Y, the open,
// the save and the copy of the system, and their window-wide keys.

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <memory>
#include <vector>

#include "error_recorder.h"
#include "grid_entry.h"
#include "grid_fixture.h"
#include "message_recorder.h"

namespace {

class grid_menu : public grid_fixture {
protected:
    // Each item's text, "-" for a separator.
    static QStringList items(const QMenu& menu) {
        QStringList texts;
        for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    void start_as_new() {
        for (auto* f : form->Content()->findChildren<TEdit*>()) f->setText(QStringLiteral("0,0"));
    }
};

TEST_F(grid_menu, every_field_has_the_standard_items_in_russian_then_the_copy_and_the_clear) {
    for (const char* name : {"a0101", "y16", "x08"}) {
        std::unique_ptr<QMenu> menu(form->grid->context_menu(field(name)));
        const QStringList texts = items(*menu);
        ASSERT_GE(texts.size(), 10) << name;
        EXPECT_TRUE(texts.contains(QStringLiteral("В&ставить\tCtrl+V"))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Выделить всё\tCtrl+A"))) << texts.join(u'|').toStdString();
        // The picture's item and last the learner's own, after the report's and the steps'.
        EXPECT_EQ(texts.last(), QStringLiteral("Решаю сам…")) << name;
        EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("График системы…")) << name;
        EXPECT_EQ(texts.mid(texts.size() - 11, 9),
                  (QStringList{QStringLiteral("-"), QStringLiteral("Копировать столбец X"),
                               QStringLiteral("Копировать точный столбец X"), QStringLiteral("Очистить A и Y"),
                               QStringLiteral("Открыть систему…"), QStringLiteral("Сохранить систему…"),
                               QStringLiteral("Копировать систему"), QStringLiteral("Сведения о решении…"),
                               QStringLiteral("Решение по шагам…")}))
            << name;
        const QList<QAction*> actions = menu->actions();
        const QStringList keys{"Ctrl+Shift+C", "Ctrl+Shift+E", "Ctrl+Shift+Delete", "Ctrl+O", "Ctrl+S",
                               "Ctrl+Shift+S", "Ctrl+I", "Ctrl+J", "Ctrl+G", "Ctrl+Shift+J"};
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QAction* item = actions[actions.size() - keys.size() + i];
            EXPECT_EQ(item->shortcut(), QKeySequence(keys[i])) << name << ' ' << item->text().toStdString();
            EXPECT_TRUE(item->isShortcutVisibleInContextMenu()) << name << ' ' << item->text().toStdString();
        }
    }
}

// The copy takes what the X fields show, before any solve and after one, as 16 lines.
TEST_F(grid_menu, the_copy_puts_the_sixteen_x_texts_on_the_clipboard) {
    start_as_new();
    QString zeros;
    for (int i = 0; i < 16; ++i) zeros += QStringLiteral("0,0\n");
    QGuiApplication::clipboard()->clear();
    form->grid->copy_solution_action()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), zeros);

    error_recorder errors;
    field("a0101")->setText(QStringLiteral("2"));
    field("y01")->setText(QStringLiteral("1"));
    field("a1616")->setText(QStringLiteral("-4"));
    field("y16")->setText(QStringLiteral("1"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    form->grid->copy_solution_action()->trigger();
    QString solved = QStringLiteral("0,50000000\n");
    for (int i = 0; i < 14; ++i) solved += QStringLiteral("0,00000000\n");
    solved += QStringLiteral("-0,25000000\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), solved);
    EXPECT_TRUE(errors.shown.isEmpty());

    // Pasted back into Y it is a column of 16.
    key("y01", Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field("y01")->text(), QStringLiteral("0,50000000"));
    EXPECT_EQ(field("y16")->text(), QStringLiteral("-0,25000000"));
}

// The exact copy solves the fields as they stand: fractions, one a line, the 16 of them;
// without an exact X a message says why and the clipboard keeps what it had; a field that
// is no number gets the solve's own error.
TEST_F(grid_menu, the_exact_copy_puts_the_exact_x_or_says_why_not) {
    start_as_new();
    error_recorder errors;
    message_recorder messages;
    field("a0101")->setText(QStringLiteral("3"));
    field("y01")->setText(QStringLiteral("1"));
    field("a0202")->setText(QStringLiteral("0,7"));
    field("y02")->setText(QStringLiteral("-1,3"));
    form->grid->copy_exact_solution_action()->trigger();
    QString exact = QStringLiteral("1/3\n-13/7\n");
    for (int i = 0; i < 14; ++i) exact += QStringLiteral("0\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), exact);

    field("a0102")->setText(QStringLiteral("0"));
    field("a0202")->setText(QStringLiteral("0"));
    form->grid->copy_exact_solution_action()->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Линейная система не имеет решения: точно ранг A равен 1, а ранг [A | Y] — 2");

    // The largest numbers a field takes: measured, refused at once, never multiplied out.
    field("a0202")->setText(QStringLiteral("1e-4999"));
    field("y02")->setText(QStringLiteral("0,") + QString(32000, u'7'));
    form->grid->copy_exact_solution_action()->trigger();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].starts_with("точный ответ не вычислен: числа слишком длинные")) << messages.shown[1];
    EXPECT_EQ(QGuiApplication::clipboard()->text(), exact);
    EXPECT_TRUE(errors.shown.isEmpty());

    field("a0303")->setText(QStringLiteral("abc"));
    form->grid->copy_exact_solution_action()->trigger();
    EXPECT_EQ(errors.shown, QStringList{QStringLiteral("'abc' is not a valid floating point value.")});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), exact);
}

TEST_F(grid_menu, the_clear_zeroes_a_and_y_keeps_x_and_the_focus_and_undoes_in_one_step) {
    const field_map before = all_texts();
    field("x04")->setFocus();
    form->grid->clear_system_action()->trigger();
    field_map expected = before;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 17; ++c) expected[grid_name(r, c)] = "0";
    EXPECT_EQ(all_texts(), expected);
    EXPECT_TRUE(field("x04")->hasFocus());

    key("x04", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(all_texts(), before);
}

// Both keys work from any field of the window, whichever field has the focus.
TEST_F(grid_menu, ctrl_shift_c_copies_and_ctrl_shift_delete_clears_from_any_field) {
    for (const char* name : {"a0101", "y09", "x16"}) {
        const field_map before = all_texts();
        QGuiApplication::clipboard()->clear();
        key(name, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("x01\nx02\n"))) << name;
        EXPECT_EQ(all_texts(), before) << name;

        key(name, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(field("a0505")->text(), QStringLiteral("0")) << name;
        EXPECT_EQ(field("y16")->text(), QStringLiteral("0")) << name;
        EXPECT_EQ(field("x16")->text(), QStringLiteral("x16")) << name;
        key(name, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(all_texts(), before) << name;
    }
}

}  // namespace
