// The fields' item "Решаю сам…": a 3 x 3 done by hand from the keyboard alone in a
// non-modal window, one wrong typed entry caught, a hint, an undo and a right answer
// checked; every verdict the text a screen reader is told of; Escape closes; no field
// changes.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "error_recorder.h"
#include "grid_fixture.h"
#include "main_menu.h"
#include "practice_window.h"
#include "window/commands.h"

namespace {

class practice : public grid_fixture {
protected:
    void three_by_three() {
        for (auto* f : form->Content()->findChildren<TEdit*>()) f->setText(QStringLiteral("0"));
        const char* values[3][4] = {{"2", "1", "-1", "8"}, {"-3", "-1", "2", "-11"}, {"-2", "1", "2", "-3"}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                field(j == 3 ? "y0" + std::to_string(i + 1) : "a0" + std::to_string(i + 1) + "0" + std::to_string(j + 1))
                    ->setText(QString::fromUtf8(values[i][j]));
    }
    practice_window* window() const { return form->findChild<practice_window*>(QString(), Qt::FindDirectChildrenOnly); }
    // Typed into whatever has the focus, as a learner types: the keyboard alone.
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void press(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    // Tab until the focus is on `target`, as a keyboard user reaches it.
    static void tab_to(QWidget* target) {
        for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i) press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), target) << target->objectName().toStdString() << " "
                                                       << QApplication::focusWidget()->objectName().toStdString();
    }
    static QString verdict(const practice_window* w) { return w->Verdict->text(); }
    // Under an X server with QUORVATEX_WINDOW_SHOTS set, the screen as it stands, to look at.
    static void shot(const char* name) {
        const QString folder = qEnvironmentVariable("QUORVATEX_WINDOW_SHOTS");
        if (folder.isEmpty()) return;
        QTest::qWait(300);
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                     folder + QLatin1Char('/') + QString::fromLatin1(name)});
    }
};

TEST_F(practice, a_three_by_three_by_hand_with_a_wrong_entry_a_hint_an_undo_and_the_answer) {
    three_by_three();
    const field_map before = all_texts();
    error_recorder errors;
    const command& row = command_of(command_id::practice);
    ASSERT_EQ(row.caption, "Решаю сам…");
    key("a0101", Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    practice_window* w = window();
    ASSERT_NE(w, nullptr);
    // The window system's activation reaches the application from its event loop.
    for (int i = 0; i < 200 && !w->isActiveWindow(); ++i) QTest::qWait(5);
    ASSERT_TRUE(w->isActiveWindow());
    EXPECT_TRUE(w->isWindow());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Решаю сам"));
    EXPECT_EQ(QApplication::focusWidget(), w->Typed) << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_TRUE(w->CardsText->toPlainText().contains(QStringLiteral("Система, как она введена")));

    // By hand: the box from the keyboard, then an operation typed whole; its row's fields open.
    tab_to(w->ByHand);
    press(Qt::Key_Space);
    EXPECT_TRUE(w->ByHand->isChecked());
    tab_to(w->Typed);
    type(QStringLiteral("R2 <- 2R2 + 3R1"));
    press(Qt::Key_Return);
    EXPECT_TRUE(w->awaiting_row()) << verdict(w).toStdString();
    EXPECT_TRUE(w->RowBar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Entries[0]);
    // The card does not give the row away while the learner works it out.
    EXPECT_TRUE(w->CardsText->toPlainText().contains(QStringLiteral("Строку R₂ считаете вы"))) << w->CardsText->toPlainText().toStdString();
    // One wrong entry (Y is 2, not 3): caught and named, the focus on it.
    for (const char* entry : {"0", "1", "1"}) {
        type(QString::fromUtf8(entry));
        press(Qt::Key_Tab);
    }
    type(QStringLiteral("3"));
    press(Qt::Key_Return);
    EXPECT_TRUE(verdict(w).contains(QStringLiteral("В строке R₂ неверно число 4"))) << verdict(w).toStdString();
    EXPECT_EQ(w->Verdict->accessibleName(), verdict(w));
    shot("practice2-window-wrong-entry.png");
    EXPECT_EQ(QApplication::focusWidget(), w->Entries[3]);
    EXPECT_TRUE(w->awaiting_row());
    // Corrected: right, and the row bar closes.
    type(QStringLiteral("2"));
    press(Qt::Key_Return);
    EXPECT_TRUE(verdict(w).contains(QStringLiteral("Строка R₂ сосчитана верно."))) << verdict(w).toStdString();
    EXPECT_FALSE(w->awaiting_row());
    EXPECT_EQ(QApplication::focusWidget(), w->Typed);

    // A hint by the taught rule from where the learner is.
    tab_to(w->Hint);
    press(Qt::Key_Space);
    EXPECT_TRUE(verdict(w).contains(QStringLiteral("Подсказка. Следующий шаг методом Гаусса — Жордана: R₁ ← 1/2·R₁.")))
        << verdict(w).toStdString();
    shot("practice2-window-hint.png");

    // A refused operation: the message, nothing changed.
    tab_to(w->Typed);
    type(QStringLiteral("R4 - R1"));
    press(Qt::Key_Return);
    EXPECT_TRUE(verdict(w).contains(QStringLiteral("строки R4 нет"))) << verdict(w).toStdString();
    EXPECT_EQ(w->session()->position(), 1u);

    // Another step without typing its row, then undone, then redone, then undone again.
    w->ByHand->setChecked(false);
    w->Typed->selectAll();
    type(QStringLiteral("R3 + R1"));
    press(Qt::Key_Return);
    EXPECT_EQ(w->session()->position(), 2u);
    tab_to(w->Undo);
    press(Qt::Key_Space);
    EXPECT_EQ(w->session()->position(), 1u);
    EXPECT_EQ(verdict(w), QStringLiteral("Шаг отменён."));
    EXPECT_EQ(w->Cards->count(), 3);
    EXPECT_EQ(w->Cards->currentRow(), 1);
    tab_to(w->Redo);
    press(Qt::Key_Space);
    EXPECT_EQ(w->session()->position(), 2u);
    // Back to any earlier card from the list of cards.
    tab_to(w->Cards);
    press(Qt::Key_Up);
    EXPECT_EQ(w->session()->position(), 1u);

    // The rest by the taught rule, "Следующий шаг" until it has nothing left.
    for (int k = 0; k < 20 && w->session()->position() < 30; ++k) {
        w->NextStep->setFocus();
        press(Qt::Key_Space);
        if (verdict(w).contains(QStringLiteral("больше нет"))) break;
    }
    EXPECT_TRUE(w->CardsText->toPlainText().contains(QStringLiteral("Матрица в приведённом ступенчатом виде.")));
    EXPECT_TRUE(w->CardsText->toPlainText().contains(QStringLiteral("X[3] = −1")));

    // The answer checked: a wrong one named by its equation, then the right one.
    tab_to(w->CheckAnswer);
    press(Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), w->Answer);
    type(QStringLiteral("2; 3; 1"));
    press(Qt::Key_Return);
    EXPECT_EQ(verdict(w), QStringLiteral("Неверно. Не выполняется уравнение 1: слева 6, справа 8. Не выполняется уравнение 2: "
                                         "слева -7, справа -11. Не выполняется уравнение 3: слева 1, справа -3."));
    w->Answer->selectAll();
    type(QStringLiteral("2; 3; -1"));
    press(Qt::Key_Return);
    EXPECT_EQ(verdict(w), QStringLiteral("Верно: это единственное решение системы."));
    EXPECT_EQ(w->Verdict->accessibleName(), verdict(w));
    shot("practice2-window-answer.png");

    // The cards copied as text hold the learner's own steps.
    w->CopyText->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Строка R₂ сосчитана верно.")));

    // Escape closes it; the fields are as they were.
    press(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(all_texts(), before);
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST_F(practice, the_fields_menu_and_the_menu_bar_offer_it_and_a_field_that_is_no_number_is_said) {
    for (auto* f : form->Content()->findChildren<TEdit*>()) f->setText(QStringLiteral("0"));
    field("a0101")->setText(QStringLiteral("1"));
    field("y01")->setText(QStringLiteral("abc"));
    form->MenuBar->item(command_id::practice)->trigger();
    practice_window* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->session(), nullptr);
    EXPECT_TRUE(verdict(w).contains(QStringLiteral("Шаги не записаны"))) << verdict(w).toStdString();
    // Opened again on a system, a session on it.
    field("y01")->setText(QStringLiteral("2"));
    form->MenuBar->item(command_id::practice)->trigger();
    ASSERT_NE(w->session(), nullptr);
    EXPECT_EQ(w->session()->start().rows, 1u);
}

// X₀ and the basis typed in the answer's line, as columns and by name, judged as the general
// solution they describe; the verdict's sentences each from a capital.
TEST_F(practice, checks_x0_and_the_basis_typed_as_columns_or_by_name) {
    for (auto* f : form->Content()->findChildren<TEdit*>()) f->setText(QStringLiteral("0"));
    const std::pair<const char*, const char*> fields[] = {{"a0101", "1"}, {"a0102", "2"}, {"y01", "3"},
                                                          {"a0201", "2"}, {"a0202", "4"}, {"y02", "6"}};
    for (const auto& [name, text] : fields) field(name)->setText(QString::fromLatin1(text));
    form->MenuBar->item(command_id::practice)->trigger();
    practice_window* w = window();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->session(), nullptr);
    const std::pair<const char*, const char*> answers[] = {
        {"3 | -2; 0 | 1", "Верно: это все решения системы."},
        {"X0 = (3; 0); v1 = (-2; 1)", "Верно: это все решения системы."},
        {"X₀ 3 0 v₁ −4 2", "Верно: это все решения системы."},
        {"X0 = (3; 0)", "Это решение системы, но не все её решения: независимых векторов базиса в ответе — 0, а нужно — 1."},
        {"3 | 2; 0 | 1", "Неверно. Не выполняется уравнение 1: слева 7, справа 3 (при t1 = 1, остальных 0). "
                         "Не выполняется уравнение 2: слева 14, справа 6 (при t1 = 1, остальных 0)."},
    };
    for (const auto& [answer, said] : answers) {
        w->Answer->setText(QString::fromUtf8(answer));
        QTest::keyClick(w->Answer, Qt::Key_Return);
        EXPECT_EQ(verdict(w), QString::fromUtf8(said)) << answer;
    }
    w->Answer->setText(QStringLiteral("X0 = (3; 0); v1 = (-2; 1)"));
    QTest::keyClick(w->Answer, Qt::Key_Return);
    shot("practice2-window-x0-basis.png");
}

}  // namespace
