// Fractions in the fields and systems typed as equations, through the real window: its
// menu items, its solve, its file, paste and copy roads, and the equations dialog.

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <string_view>

#include "equations_cases.h"
#include "equations_dialog.h"
#include "error_recorder.h"
#include "fraction_cases.h"
#include "grid_entry.h"
#include "grid_fixture.h"
#include "main_menu.h"
#include "message_recorder.h"
#include "size_choice.h"
#include "solution_steps_window.h"
#include "status_line.h"
#include "system/system_text.h"
#include "system/system_writer.h"
#include "system_files.h"
#include "window/window_texts.h"

namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// What the error display shows of a terminal line "A[1][1]: …": the text after the field.
std::string displayed(const std::string& line) {
    return line.substr(line.find(": ") + 2);
}

// The window as it opens ("0,0" everywhere), the fractions choice off.
class fractions_window : public grid_fixture {
protected:
    void SetUp() override {
        grid_fixture::SetUp();
        for (auto* f : form->Content()->findChildren<TEdit*>()) f->setText(QStringLiteral("0,0"));
        FormatSettings.Fractions = false;
        form->SetFractions(false);
    }

    QAction* item(command_id id) const { return form->MenuBar->item(id); }
    // A click, and the status line it brings once the answer is analysed.
    void solve() {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !form->StatusPending(); }));
    }
    // The result lines as the terminal prints them, one a line.
    std::string x_lines() const {
        std::string out;
        for (auto* f : form->x) out += f->text().toStdString() + "\n";
        return out;
    }
    std::string row_text(std::size_t row, std::size_t unknowns) const {
        std::string text;
        for (std::size_t c = 0; c < unknowns; ++c) text += form->GridField({row, c})->text().toStdString() + ";";
        return text + form->y[row]->text().toStdString();
    }

    equations_dialog* open_equations() {
        item(command_id::enter_equations)->trigger();
        auto* dialog = form->findChild<equations_dialog*>();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }
};

// The menu item is a check box of the view menu, off at first; --fractions starts with it on.
TEST_F(fractions_window, the_choice_is_a_checkable_item_of_the_view_menu) {
    QAction* choice = item(command_id::fractions);
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->isCheckable());
    EXPECT_FALSE(choice->isChecked());
    EXPECT_TRUE(form->MenuBar->menu_of(menu_id::view)->actions().contains(choice));
    choice->trigger();
    EXPECT_TRUE(choice->isChecked());
    EXPECT_TRUE(FormatSettings.Fractions);
    choice->trigger();
    EXPECT_FALSE(FormatSettings.Fractions);

    FormatSettings.Fractions = true;
    TForm1 started;
    EXPECT_TRUE(started.MenuBar->item(command_id::fractions)->isChecked());
}

// Each system of the table opened as a file: the fields hold its texts as typed; the solve
// with the choice off refuses the first "/" text as ever, with it on gives the 64-bit X of
// the quotients and the exact X in lowest terms, or the refusal.
TEST_F(fractions_window, solves_the_table_on_and_off) {
    message_recorder messages;
    for (const fraction_case& c : fraction_cases()) {
        SCOPED_TRACE(c.name);
        form->SetFractions(false);
        form->files->fill_from_text(c.system);
        EXPECT_EQ(form->FieldTexts(), filled_fields(c.system));
        for (auto* f : form->x) f->setText(QStringLiteral("kept"));
        {
            error_recorder errors;
            solve();
            EXPECT_EQ(errors.shown, QStringList{q(displayed(c.off_error))});
            EXPECT_EQ(form->x[0]->text(), QStringLiteral("kept"));
        }
        item(command_id::fractions)->trigger();
        error_recorder errors;
        solve();
        if (!c.error.empty()) {
            EXPECT_EQ(errors.shown, QStringList{q(displayed(c.error))});
            continue;
        }
        EXPECT_TRUE(errors.shown.isEmpty()) << errors.shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(x_lines().substr(0, c.x.size()), c.x);
        item(command_id::copy_exact_solution)->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString().substr(0, c.exact.size()), c.exact);
    }
}

// A paste carries fractions as typed, and the copy and the file give them back as typed.
TEST_F(fractions_window, paste_copy_and_file_carry_fractions_as_typed) {
    message_recorder messages;
    error_recorder errors;
    item(command_id::fractions)->trigger();
    form->grid->paste(field("a0101"), QStringLiteral("1/2\t1/3\t1\n1\t-1\t1\n"));
    EXPECT_EQ(row_text(0, 2), "1/2;1/3;0,0");
    EXPECT_EQ(field("a0103")->text(), QStringLiteral("1"));
    EXPECT_EQ(field("y02")->text(), QStringLiteral("0,0"));
    item(command_id::copy_system)->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("1/2\t1/3\t1\t")));
    EXPECT_TRUE(system_file_text(form->FieldTexts()).starts_with("1/2;1/3;1;"));
    EXPECT_TRUE(errors.shown.isEmpty());
}

// The textbook's 3 x 3 typed as equations: the grid filled at size 3 in one undo step, the
// letters named by the status line after a solve.
TEST_F(fractions_window, the_equations_dialog_fills_the_grid_in_one_step) {
    message_recorder messages;
    error_recorder errors;
    equations_dialog* dialog = open_equations();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), q(equations_dialog_caption));
    dialog->Text->setPlainText(QStringLiteral("2x + y − z = 8\n−3x − y + 2z = −11\n−2x + y + 2z = −3\n"));
    QTest::mouseClick(dialog->OkButton, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(row_text(0, 3), "2;1;-1;8");
    EXPECT_EQ(row_text(2, 3), "-2;1;2;-3");
    EXPECT_EQ(field("a0404")->text(), QStringLiteral("0"));
    EXPECT_EQ(form->sizes->order(), 3u);
    solve();
    EXPECT_EQ(form->x[0]->text(), QStringLiteral("2,00000000"));
    EXPECT_EQ(form->StatusLine->text(),
              QStringLiteral("Решение единственное: x = 2 (X[1]), y = 3 (X[2]), z = -1 (X[3])."));

    // The steps name them too.
    item(command_id::solution_steps)->trigger();
    auto* steps = form->findChild<solution_steps_window*>();
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->steps().unknown_names, (std::vector<std::string>{"x", "y", "z"}));
    steps->close();

    // One undo step puts every field back, and the names go with the system.
    form->grid->undo_in(field("a0101"));
    EXPECT_EQ(field("a0101")->text(), QStringLiteral("0,0"));
    EXPECT_EQ(field("y03")->text(), QStringLiteral("0,0"));
    EXPECT_TRUE(form->grid->undo_steps().names().empty());

    // The text stays for the next opening.
    dialog = open_equations();
    EXPECT_TRUE(dialog->Text->toPlainText().startsWith(QStringLiteral("2x + y")));
    dialog->reject();
    EXPECT_TRUE(errors.shown.isEmpty());
}

// A coefficient typed as a fraction turns the choice on, so that the fields read it.
TEST_F(fractions_window, fractions_typed_in_equations_turn_the_choice_on) {
    message_recorder messages;
    error_recorder errors;
    equations_dialog* dialog = open_equations();
    dialog->Text->setPlainText(QStringLiteral("1/2x + 1/3y = 1\nx − y = 1"));
    QTest::mouseClick(dialog->OkButton, Qt::LeftButton);
    EXPECT_TRUE(item(command_id::fractions)->isChecked());
    solve();
    EXPECT_EQ(x_lines().substr(0, 22), "1,60000000\n0,60000000\n");
    EXPECT_EQ(form->StatusLine->text(), QStringLiteral("Решение единственное: x = 8/5 (X[1]), y = 3/5 (X[2])."));
    EXPECT_TRUE(errors.shown.isEmpty());
}

// Every system of the table through the dialog: the rows it gives, or its message in the
// dialog, which stays open over the grid as it was.
TEST_F(fractions_window, the_dialog_reads_the_equations_table) {
    message_recorder messages;
    error_recorder errors;
    for (const equations_case& c : equations_cases()) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < field_count; ++i) form->EntryField(i)->setText(QStringLiteral("0,0"));
        const auto before = form->FieldTexts();
        equations_dialog* dialog = open_equations();
        dialog->Text->setPlainText(q(c.text));
        QTest::mouseClick(dialog->OkButton, Qt::LeftButton);
        if (!c.error.empty()) {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->Error->text(), q(c.error));
            EXPECT_EQ(form->FieldTexts(), before);
            dialog->reject();
            continue;
        }
        EXPECT_FALSE(dialog->isVisible());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const std::size_t unknowns = static_cast<std::size_t>(std::count(c.rows[i].begin(), c.rows[i].end(), ';'));
            EXPECT_EQ(row_text(i, unknowns), c.rows[i]) << "row " << i + 1;
        }
        std::string names;
        for (const std::string& n : form->grid->undo_steps().names().all()) names += n;
        EXPECT_EQ(names, c.names);
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

// The cursor goes where the message points.
TEST_F(fractions_window, a_refused_text_puts_the_cursor_at_the_fault) {
    equations_dialog* dialog = open_equations();
    dialog->Text->setPlainText(QStringLiteral("x = 1\n2x + y = 3 -"));
    QTest::mouseClick(dialog->OkButton, Qt::LeftButton);
    EXPECT_EQ(dialog->Text->textCursor().blockNumber(), 1);
    EXPECT_EQ(dialog->Text->textCursor().positionInBlock(), 12);
    dialog->reject();
}

}  // namespace
