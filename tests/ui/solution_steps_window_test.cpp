// The fields' item "Решение по шагам…": the steps of the fields as they stand, in a
// non-modal window of cards, with the method and the numbers to choose, copies as LaTeX and
// as text, and Escape to close it; no field changed.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <dlfcn.h>

#include <iostream>
#include <memory>
#include <random>

#include "steps/writers.h"
#include "error_recorder.h"
#include "exceptions.h"
#include "grid_entry.h"
#include "grid_fixture.h"
#include "print_support.h"
#include "solution_steps_window.h"

namespace {

class steps_window : public grid_fixture {
protected:
    void zeros() {
        for (auto* f : form->Content()->findChildren<TEdit*>()) f->setText(QStringLiteral("0"));
    }
    void help_example() {
        zeros();
        field("a0101")->setText(QStringLiteral("1,5"));
        field("a0102")->setText(QStringLiteral("-0,736"));
        field("a0103")->setText(QStringLiteral("1"));
        field("a0203")->setText(QStringLiteral("-1"));
        field("y02")->setText(QStringLiteral("1,37011"));
    }
    // The cards after the first view come from the event loop.
    static void wait_for_all_cards(solution_steps_window* shown) {
        // QTest::qWait runs the event loop, which is what adds the remaining cards; a plain sleep
        // would not. The limit is 400 rounds of 5 ms, about two seconds, and the loop ends as soon
        // as the cards are complete.
        for (int i = 0; i < 400 && !shown->all_cards_shown(); ++i) QTest::qWait(5);
        EXPECT_TRUE(shown->all_cards_shown());
    }
    solution_steps_window* window() const {
        return form->findChild<solution_steps_window*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // The steps app/ gives for the fields as they stand.
    solution_steps expected(steps_method method) const {
        // Solves the fields again, apart from the window, and lays out the recorded trace by the
        // given method. The tests therefore compare the window with the same functions it should
        // be using, and the arithmetic itself is not judged here.
        const std::array<std::string, field_count> texts = form->FieldTexts();
        solve_trace trace;
        const solve_outcome outcome = solve_quietly(as_field_texts(texts), FormatSettings, &trace);
        return make_solution_steps(outcome, trace, method, FormatSettings);
    }
};

TEST_F(steps_window, the_key_opens_the_steps_and_the_choices_and_copies_follow_them) {
    help_example();
    const field_map before = all_texts();
    error_recorder errors;
    key("x05", Qt::Key_J, Qt::ControlModifier);
    solution_steps_window* shown = window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->isWindow());
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Решение по шагам"));
    // The card text is read after this wait, as text taken earlier could lack the later steps.
    wait_for_all_cards(shown);
    const QString cards = shown->StepsText->toPlainText();
    // The pivot is 1,5 = 3/2, so row 1 is multiplied by 2/3, and −0,736 · 2/3 gives the −184/375
    // looked for below.
    EXPECT_TRUE(cards.contains(QStringLiteral("Шаг 1: столбец X[1], ведущий элемент 3/2 в строке 1"))) << cards.toStdString();
    EXPECT_TRUE(cards.contains(QStringLiteral("R₁ ← 2/3·R₁")));
    EXPECT_TRUE(cards.contains(QStringLiteral("−184/375")));
    EXPECT_EQ(all_texts(), before);
    EXPECT_TRUE(errors.shown.isEmpty());

    shown->CopyText->click();
    // The whole text is compared, which also fixes the defaults of a newly opened window:
    // Gauss–Jordan and fractions.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              steps_text(expected(steps_method::gauss_jordan), steps_numbers::fractions, FormatSettings));
    shown->CopyLatex->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              steps_latex_body(expected(steps_method::gauss_jordan), steps_numbers::fractions, FormatSettings));

    shown->Method->setCurrentIndex(1);
    // The steps are read straight after the index changes, so the recalculation has to happen
    // inside that call. The cards start over with it and need another wait.
    EXPECT_EQ(shown->steps().method, steps_method::gauss);
    wait_for_all_cards(shown);
    EXPECT_TRUE(shown->StepsText->toPlainText().contains(QStringLiteral("Обратный ход")));
    shown->Numbers->setCurrentIndex(1);
    // Copied with no wait for the cards: the clipboard must hold the complete steps however many
    // cards are on show.
    shown->CopyText->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              steps_text(expected(steps_method::gauss), steps_numbers::decimals, FormatSettings));
    shown->Method->setCurrentIndex(2);
    wait_for_all_cards(shown);
    // With this method the numbers can't be chosen, although the list was left on decimals, and
    // 1,5 appears with eight decimals.
    EXPECT_FALSE(shown->Numbers->isEnabled());
    EXPECT_TRUE(shown->StepsText->toPlainText().contains(QStringLiteral("1,50000000")));
    EXPECT_TRUE(shown->PrintSteps->isEnabled());

    // Opened again from another field, the same window, from the fields as they now stand.
    field("y01")->setText(QStringLiteral("abc"));
    // The window keeps the method chosen above. The reason must name Y[1], the field that could
    // not be read, and must appear among the cards, not as an error message.
    key("a1616", Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(window(), shown);
    wait_for_all_cards(shown);
    EXPECT_TRUE(shown->StepsText->toPlainText().contains(QStringLiteral("Шаги не записаны: Y[1]:")));
    EXPECT_TRUE(errors.shown.isEmpty());

    // Escape goes to the text, not to the window, so the text must let the key through for the
    // window to close.
    QTest::keyClick(shown->StepsText, Qt::Key_Escape);
    EXPECT_FALSE(shown->isVisible());
}

// The determinant's and the inverse's choices stand beside the methods that take them, from
// the tables, and the steps follow them.
TEST_F(steps_window, the_ways_beside_the_methods_that_take_them) {
    zeros();
    // Chosen so that the expected cards can be checked by hand. Putting the right-hand column 1,
    // 2, 0 in place of column 2 makes the first products of Δ₂ 2·2·4 and 1·2·3. M₂₃ = 2·(−1) − 1·3
    // = −5, so A₂₃ = 5.
    const char* const system[][4] = {{"a0101", "2"}, {"a0102", "1"}, {"a0103", "-1"}, {"y01", "1"},
                                     {"a0201", "1"}, {"a0202", "3"}, {"a0203", "2"}, {"y02", "2"},
                                     {"a0301", "3"}, {"a0302", "-1"}, {"a0303", "4"}, {"y03", "0"}};
    for (const auto& f : system) field(f[0])->setText(QString::fromUtf8(f[1]));
    key("a0101", Qt::Key_J, Qt::ControlModifier);
    solution_steps_window* shown = window();
    ASSERT_NE(shown, nullptr);
    // Finds a method by the name stored with its item, so the cases below don't depend on the
    // order of the list. A name that is not there gives −1.
    const auto index_of = [&](steps_method method) {
        return shown->Method->findData(QString::fromUtf8(std::string(steps_method_row(method).name).c_str()));
    };
    // The cases use one number both as an index in the list and as an index in the table, so the
    // two must have the same length and order.
    ASSERT_EQ(shown->DeterminantBy->count(), static_cast<int>(std::size(determinant_ways)));
    ASSERT_EQ(shown->InverseBy->count(), static_cast<int>(std::size(inverse_ways)));
    EXPECT_EQ(shown->DeterminantBy->itemText(0).toStdString(), determinant_ways[0].caption);
    EXPECT_FALSE(shown->DeterminantBy->isVisible());
    EXPECT_FALSE(shown->InverseBy->isVisible());

    // A case holds the choices to set, whether the two lists should then be visible, and a piece
    // of text that appears if the choices took effect.
    struct ways_case {
        steps_method method;
        int determinant_by;
        int inverse_by;
        bool determinant_shown;
        bool inverse_shown;
        const char* card;
    };
    for (const ways_case& c : {ways_case{steps_method::cramer, 0, 0, true, false, "Δ₂ = 2·2·4 + 1·2·3"},
                               ways_case{steps_method::cramer, 1, 0, true, false, "Δ₃, шаг 1: столбец 1"},
                               ways_case{steps_method::determinant, 2, 0, true, false, "Разложение по строке 1"},
                               ways_case{steps_method::inverse, 0, 0, true, true, "Обратная матрица методом Гаусса — Жордана"},
                               ways_case{steps_method::inverse, 0, 1, true, true, "Алгебраическое дополнение: A₂₃ = −M₂₃ = 5"},
                               ways_case{steps_method::gauss, 0, 0, false, false, "Обратный ход"}}) {
        // All three lists are set in each case, hidden ones included, so that no choice is left
        // over from the case before. The wait comes after the last of them, when the cards belong
        // to the full set of choices.
        shown->Method->setCurrentIndex(index_of(c.method));
        shown->DeterminantBy->setCurrentIndex(c.determinant_by);
        shown->InverseBy->setCurrentIndex(c.inverse_by);
        wait_for_all_cards(shown);
        EXPECT_EQ(shown->DeterminantBy->isVisible(), c.determinant_shown) << c.card;
        EXPECT_EQ(shown->InverseBy->isVisible(), c.inverse_shown) << c.card;
        const QString cards = shown->StepsText->toPlainText();
        EXPECT_TRUE(cards.contains(QString::fromUtf8(c.card))) << c.card << "\n" << cards.toStdString();
        steps_choices choices;
        // The same indexes pick the table rows, and the steps made from them must match the
        // window's copy to the character. The numbers stay in fractions because this test never
        // touches that list.
        choices.determinant = determinant_ways[c.determinant_by].id;
        choices.inverse = inverse_ways[c.inverse_by].id;
        const std::array<std::string, field_count> texts = form->FieldTexts();
        solve_trace trace;
        const solve_outcome outcome = solve_quietly(as_field_texts(texts), FormatSettings, &trace);
        shown->CopyText->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                  steps_text(make_solution_steps(outcome, trace, c.method, FormatSettings, choices), steps_numbers::fractions,
                             FormatSettings))
            << c.card;
    }
    QTest::keyClick(shown->StepsText, Qt::Key_Escape);
}

TEST_F(steps_window, the_fields_menu_offers_it_with_its_key) {
    std::unique_ptr<QMenu> menu(form->grid->context_menu(field("a0101")));
    QAction* item = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("Решение по шагам…"))) item = action;
    ASSERT_NE(item, nullptr);
    // The key is tested on the action itself, as the caption is matched by its beginning alone.
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
}

// A dense 16 x 16 in fractions (some 300 KB of cards) and the largest fields the reader
// takes: the window opens on both, the latter saying why no steps were written.
TEST_F(steps_window, a_dense_system_and_the_largest_fields) {
    // The fixed seed gives the same system in each run. The values have four digits before the
    // comma and four after it, such as 4821,7305, so the fractions grow long during elimination.
    std::mt19937 random(16);
    for (std::size_t i = 0; i < field_count; ++i)
        form->EntryField(i)->setText(QString::number(1000 + static_cast<int>(random() % 9000)) + QStringLiteral(",") +
                                     QString::number(1000 + static_cast<int>(random() % 9000)));
    QElapsedTimer clock;
    clock.start();
    key("a0101", Qt::Key_J, Qt::ControlModifier);
    // Covers the key press up to its return, with the first cards shown. The times are printed for
    // information and no limit is set on them.
    const qint64 took = clock.elapsed();
    ASSERT_NE(window(), nullptr);
    // Sixteen steps for sixteen columns: the seeded system has a pivot in each of them.
    EXPECT_EQ(window()->steps().steps.size(), 16u);
    std::cout << "dense 16 x 16: steps window in " << took << " ms\n";
    // Every card follows, each of the 16 steps' matrices whole.
    wait_for_all_cards(window());
    EXPECT_TRUE(window()->StepsText->toPlainText().contains(QStringLiteral("Шаг 16: столбец X[16]")));
    // The cards added after the first view keep their titles apart from the card before,
    // and each cell of a matrix on one line: a matrix wider than the window scrolls whole.
    const QTextDocument& shown_cards = *window()->StepsText->document();
    // A title that had run on into the end of the previous card would still contain the column
    // phrase but would not begin its block with the step's name, so the check inside the loop
    // would catch it.
    int titles = 0;
    for (QTextBlock b = shown_cards.begin(); b.isValid(); b = b.next()) {
        if (!b.text().contains(QStringLiteral(": столбец X["))) continue;
        ++titles;
        EXPECT_TRUE(b.text().startsWith(QStringLiteral("Шаг "))) << b.text().toStdString();
    }
    EXPECT_EQ(titles, 16);
    int cells = 0;
    for (QTextBlock b = shown_cards.begin(); b.isValid(); b = b.next())
        if (QTextCursor(b).currentTable() && !b.text().isEmpty()) {
            ++cells;
            EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
        }
    // Sixteen matrices of 16 rows and 17 columns hold 4352 numbers. The bound, 4624, lies above
    // that, so the filled cells must include more than the bare numbers, and a matrix that was cut
    // short would show up in the count.
    EXPECT_GT(cells, 16 * 17 * 17);
    EXPECT_GT(window()->StepsText->horizontalScrollBar()->maximum(), 0);
    // Cramer's 17 determinants of order 16 and the inverse on [A | E]: the first cards at
    // once, the rest (some 270 cards for Cramer's) from the event loop.
    for (const steps_method method : {steps_method::cramer, steps_method::inverse}) {
        clock.restart();
        window()->Method->setCurrentIndex(window()->Method->findData(QString::fromUtf8(std::string(steps_method_row(method).name).c_str())));
        std::cout << "dense 16 x 16: " << steps_method_row(method).name << "'s first cards in " << clock.elapsed() << " ms\n";
        EXPECT_EQ(window()->steps().what, solution_steps::status::computed) << window()->steps().reason;
        // The shared helper gives up after about two seconds. These methods produce far more
        // cards, so the limit here is 4000 rounds, some twenty seconds.
        for (int i = 0; i < 4000 && !window()->all_cards_shown(); ++i) QTest::qWait(5);
        EXPECT_TRUE(window()->all_cards_shown());
        std::cout << "dense 16 x 16: " << steps_method_row(method).name << "'s cards all in " << clock.elapsed() << " ms\n";
    }
    // The inverse comes last in the loop, so the text now on show is its own, ending with the
    // product that checks it.
    EXPECT_TRUE(window()->StepsText->toPlainText().contains(QStringLiteral("Произведение — единичная матрица E.")));

    // Two characters are left for the "1," put in front, so each text exactly fills the field and
    // loses nothing to its length limit.
    const QString longest(form->EntryField(0)->maxLength() - 2, u'9');
    for (std::size_t i = 0; i < field_count; ++i) form->EntryField(i)->setText(QStringLiteral("1,") + longest);
    // From the field's menu this time.
    std::unique_ptr<QMenu> menu(form->grid->context_menu(field("a0101")));
    // If no action matched, the window would keep the inverse's cards and the check below would
    // fail.
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Решение по шагам…")) action->trigger();
    wait_for_all_cards(window());
    EXPECT_TRUE(window()->StepsText->toPlainText().contains(QStringLiteral("Шаги не записаны")))
        << window()->StepsText->toPlainText().left(300).toStdString();
}

// Every line wraps at the window's width: the run's long lines (where the tolerance stopped
// it) need no sideways scroll.
TEST_F(steps_window, lines_wrap_at_the_window_s_width) {
    zeros();
    // Row 2 is twice row 1, so elimination leaves a zero row after two pivots. That is what brings
    // up the long line about stopping after step 2.
    const char* rows[3][4] = {{"1", "2", "3", "6"}, {"2", "4", "6", "12"}, {"1", "1", "1", "3"}};
    // The last column goes to the right-hand side: i = 1, j = 3 fills y02, while i = 1, j = 2
    // fills a0203.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            field(j == 3 ? "y0" + std::to_string(i + 1) : "a0" + std::to_string(i + 1) + "0" + std::to_string(j + 1))
                ->setText(QString::fromUtf8(rows[i][j]));
    key("a0101", Qt::Key_J, Qt::ControlModifier);
    solution_steps_window* shown = window();
    ASSERT_NE(shown, nullptr);
    shown->Method->setCurrentIndex(2);
    wait_for_all_cards(shown);
    ASSERT_TRUE(shown->StepsText->toPlainText().contains(QStringLiteral("Исключение остановлено после шага 2")));
    EXPECT_EQ(shown->StepsText->horizontalScrollBar()->maximum(), 0);
    for (QTextBlock b = shown->StepsText->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().startsWith(QStringLiteral("Исключение остановлено"))) {
            // More than one line in the layout shows that the text was broken at the window's
            // width, which the scroll bar alone would not tell from a line that happened to fit.
            EXPECT_GT(b.layout()->lineCount(), 1);
        }
    }
}

// The copied LaTeX opens with the packages a document needs for it; wrapped in a document
// of exactly those, pdflatex typesets it, for every method and for the card of a reason
// that quotes a field.
TEST_F(steps_window, the_copied_latex_typesets_with_the_packages_its_first_lines_name) {
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    ASSERT_FALSE(pdflatex.isEmpty()) << "pdflatex is missing (Debian: texlive-latex-base texlive-latex-recommended "
                                        "texlive-lang-cyrillic)";
    // Compared as a list further down, so the order of the packages counts as well as their names.
    const QStringList needed = {QStringLiteral("\\usepackage[T2A]{fontenc}"), QStringLiteral("\\usepackage[utf8]{inputenc}"),
                                QStringLiteral("\\usepackage[russian]{babel}"), QStringLiteral("\\usepackage{amsmath}")};
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // The three systems lead to different text: an ordinary solution with a free unknown, a run
    // that stops early, and a reason quoting a field full of characters that have a meaning in TeX
    // and must be escaped.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> fields;
    } systems[] = {
        {"the help's example", {{"a0101", "1,5"}, {"a0102", "-0,736"}, {"a0103", "1"}, {"a0203", "-1"}, {"y02", "1,37011"}}},
        {"a singular 3 x 3",
         {{"a0101", "1"}, {"a0102", "2"}, {"a0103", "3"}, {"y01", "6"}, {"a0201", "2"}, {"a0202", "4"}, {"a0203", "6"}, {"y02", "12"},
          {"a0301", "1"}, {"a0302", "1"}, {"a0303", "1"}, {"y03", "3"}}},
        {"a field that is no number", {{"a0101", "1"}, {"y01", "2\\%{€}#$_^~&"}}},
    };
    // Numbers the files across all systems and methods. With a shared name, a PDF left by an
    // earlier run could pass for the result of a failed one.
    int typeset = 0;
    for (const auto& system : systems) {
        zeros();
        for (const auto& [name, text] : system.fields) field(name)->setText(QString::fromUtf8(text));
        key("a0101", Qt::Key_J, Qt::ControlModifier);
        solution_steps_window* shown = window();
        ASSERT_NE(shown, nullptr);
        for (int method = 0; method < shown->Method->count(); ++method) {
            SCOPED_TRACE(std::string(system.name) + ", " + shown->Method->itemText(method).toStdString());
            shown->Method->setCurrentIndex(method);
            shown->CopyLatex->click();
            const QString body = QGuiApplication::clipboard()->text();
            QStringList lines = body.split(QLatin1Char('\n'));
            // Guarantees that the opening line and the four package lines can be there before the
            // lines are indexed.
            ASSERT_GT(lines.size(), needed.size());
            EXPECT_EQ(lines[0], QStringLiteral("% Для pdflatex в преамбуле документа нужны:"));
            QStringList named;
            for (int k = 1; k < lines.size() && lines[k].startsWith(QStringLiteral("% ")); ++k) named << lines[k].mid(2);
            EXPECT_EQ(named, needed);
            const QString file = QStringLiteral("body%1").arg(typeset++);
            QFile tex(work.filePath(file + QStringLiteral(".tex")));
            ASSERT_TRUE(tex.open(QIODevice::WriteOnly));
            // The preamble is built from the packages read out of the copy, not from the expected
            // list, so the document has just what a reader following those lines would add. The
            // comment lines stay in the body, where TeX ignores them.
            tex.write((QStringLiteral("\\documentclass{article}\n") + named.join(QLatin1Char('\n')) +
                       QStringLiteral("\n\\begin{document}\n") + body + QStringLiteral("\\end{document}\n"))
                          .toUtf8());
            // Closing writes out what is still buffered before pdflatex opens the file.
            tex.close();
            QProcess run;
            run.setWorkingDirectory(work.path());
            // The first option keeps pdflatex from stopping to ask for input, and the second ends
            // the run at the first error with a failing exit code, which is checked below.
            run.start(pdflatex, {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"), file + QStringLiteral(".tex")});
            ASSERT_TRUE(run.waitForFinished(120000));
            EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().right(1500).toStdString();
            // A missing file has size 0 here, so this covers both an absent PDF and an empty one.
            EXPECT_GT(QFileInfo(work.filePath(file + QStringLiteral(".pdf"))).size(), 0);
        }
    }
}

}  // namespace

namespace {

// --- printing, through the module loaded with the first print ----------------------------

bool print_support_loaded() {
    // RTLD_NOLOAD makes this a question: the call returns a handle if the library is already in
    // the process and does not bring it in. A handle obtained this way still adds a reference,
    // which dlclose gives back; afterwards the pointer is merely compared with null.
    void* handle = dlopen("libQt6PrintSupport.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The window and the steps window come up without Qt's print support; the module brings it
// and gives the function the print button calls.
TEST_F(steps_window, qt_s_print_support_comes_with_the_print_module_alone) {
    help_example();
    key("a0101", Qt::Key_J, Qt::ControlModifier);
    ASSERT_NE(window(), nullptr);
    // Asked before the module is loaded, as the answer is for the whole process. Anything that had
    // loaded the library earlier and kept it would make this fail.
    EXPECT_FALSE(print_support_loaded());

    const print_function print = load_print_module({QStringLiteral(QUORVATEX_PRINT_MODULE_FILE)});
    EXPECT_NE(print, nullptr);
    EXPECT_TRUE(print_support_loaded());
}

TEST(print_module, a_place_without_the_module_or_its_function_is_passed_over_and_none_is_an_error) {
    const QString missing = QStringLiteral("/nonexistent/quorvatex-print.so");
    // A library that loads but has no such function.
    const QString other = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqoffscreen.so");
    const QString module = QStringLiteral(QUORVATEX_PRINT_MODULE_FILE);
    // The places are tried in order, and one that doesn't serve must not stop the search: the
    // second case reaches the module in third place. An empty list counts as a failure too.
    const struct {
        const char* name;
        QStringList places;
        bool found;
    } cases[] = {
        {"the module itself", {module}, true},
        {"after a missing file and a library without the function", {missing, other, module}, true},
        {"a missing file", {missing}, false},
        {"a library without the function", {other}, false},
        {"nowhere", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.found) {
            EXPECT_NE(load_print_module(c.places), nullptr);
            continue;
        }
        try {
            // Has to throw; the line after it is reached when it returned instead.
            load_print_module(c.places);
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            // The loader's own word on each place, one a line.
            EXPECT_EQ(QString::fromStdString(error.Message()).count(QLatin1Char('\n')), std::max(0, int(c.places.size()) - 1));
            for (const QString& place : c.places) EXPECT_TRUE(QString::fromStdString(error.Message()).contains(place));
        }
    }
}

// Beside the program in a build; in an install, where the install puts it.
TEST(print_module, the_program_looks_beside_itself_then_where_an_install_puts_the_module) {
    // The directory need not exist, as the result is compared purely as paths. The second place is
    // found from the parent of the program's directory, so an install can be moved as a whole, and
    // comparing lists fixes the order of the two.
    const QStringList places = print_module_places(QStringLiteral("/opt/q/bin"));
    EXPECT_EQ(places, (QStringList{QStringLiteral("/opt/q/bin/quorvatex-print.so"),
                                   QStringLiteral("/opt/q/" QUORVATEX_INSTALL_LIBDIR "/quorvatex/quorvatex-print.so")}));
}

}  // namespace
