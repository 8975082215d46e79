// What stands around the grid: the menu bar from the table of commands, the size choice,
// the status line, the system paste, and the secondary windows' keys.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QStatusBar>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "answer/status_text.h"
#include "combo_button.h"
#include "error_recorder.h"
#include "following_fields.h"
#include "grid_entry.h"
#include "grid_fixture.h"
#include "main_menu.h"
#include "message_recorder.h"
#include "shell.h"
#include "size_choice.h"
#include "solution_report_window.h"
#include "solution_steps_window.h"
#include "status_line.h"
#include "system_files.h"
#include "unit2.h"
#include "window/commands.h"
#include "window/window_layout.h"
#include "window_action.h"

namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The main window with every field "0,0", as it opens, and the help window beside it.
class around_grid : public grid_fixture {
protected:
    void SetUp() override {
        grid_fixture::SetUp();
        for (auto* f : form->Content()->findChildren<TEdit*>()) f->setText(QStringLiteral("0,0"));
        QCoreApplication::processEvents();
        Form1 = form.get();
        Form2 = help.get();
    }
    void TearDown() override {
        Form1 = nullptr;
        Form2 = nullptr;
        grid_fixture::TearDown();
    }

    void type(const std::string& name, const QString& text) {
        TEdit* f = field(name);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
    }

    // A real click, and the event loop until the status line has the analysis, which
    // follows X.
    void solve() {
        click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !form->StatusPending(); }));
    }
    void click() { QTest::mouseClick(form->Button1, Qt::LeftButton); }

    // Every A and Y field "0,0" but those given; X as it stands.
    void fill(const field_map& texts) {
        for (std::size_t i = 0; i < field_count; ++i) form->EntryField(i)->setText(QStringLiteral("0,0"));
        for (const auto& [name, text] : texts) field(name)->setText(QString::fromStdString(text));
    }

    QString status() const { return form->StatusLine->text(); }

    std::unique_ptr<TForm2> help = std::make_unique<TForm2>();
};

// --- the menu bar ---------------------------------------------------------------

TEST_F(around_grid, the_menu_bar_holds_every_command_of_the_table_with_its_letter_and_key) {
    const QList<QAction*> tops = form->MenuBar->actions();
    ASSERT_EQ(tops.size(), qsizetype(menus.size()));
    for (std::size_t i = 0; i < menus.size(); ++i)
        EXPECT_EQ(tops[qsizetype(i)]->text(), q(marked_caption(menus[i].caption, menus[i].access_key)));
    EXPECT_EQ(tops[0]->text(), QStringLiteral("&Файл"));

    for (const command& c : commands) {
        QAction* item = form->MenuBar->item(c.id);
        if (!(c.offered & in_menu_bar)) {
            EXPECT_EQ(item, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_TRUE(form->MenuBar->menu_of(c.menu)->actions().contains(item)) << c.name;
        EXPECT_EQ(item->text(), q(marked_caption(c.caption, c.access_key))) << c.name;
        EXPECT_EQ(item->shortcuts(), command_keys(c)) << c.name;
        EXPECT_FALSE(item->shortcut().isEmpty() && !c.keys.key.empty()) << c.name;
        // Enabled, or (a command that the fields' system may not allow) disabled saying why.
        EXPECT_TRUE(item->isEnabled() || !item->statusTip().isEmpty()) << c.name << ": offered in the bar, and nothing does it";
    }
    // The platform's standard keys where it has them.
    const struct {
        command_id id;
        QKeySequence::StandardKey standard;
        const char* linux_key;
    } standard_cases[] = {{command_id::open_system, QKeySequence::Open, "Ctrl+O"},
                          {command_id::save_system, QKeySequence::Save, "Ctrl+S"},
                          {command_id::quit, QKeySequence::Quit, "Ctrl+Q"},
                          {command_id::help, QKeySequence::HelpContents, "F1"}};
    for (const auto& c : standard_cases) {
        const QList<QKeySequence> platform = QKeySequence::keyBindings(c.standard);
        QAction* item = form->MenuBar->item(c.id);
        // The platform's where it has one, else the table's, which is Linux's.
        if (!platform.isEmpty()) {
            EXPECT_EQ(item->shortcuts(), platform) << c.linux_key;
        }
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(c.linux_key))) << c.linux_key;
    }
    EXPECT_EQ(form->MenuBar->item(command_id::paste_system)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    // The bar and its menus take no place in the Tab chain.
    EXPECT_EQ(form->MenuBar->focusPolicy(), Qt::NoFocus);
}

// An item of the bar whose command the fields' menu holds does what that item does: it
// triggers the very same action, which keeps the key.
TEST_F(around_grid, each_bar_item_does_what_the_fields_menu_item_does) {
    std::unique_ptr<QMenu> field_menu(form->grid->context_menu(field("a0101")));
    std::set<std::string_view> checked;
    for (QAction* shared : field_menu->actions()) {
        for (const command& c : commands) {
            if (!(c.offered & in_field_menu) || shared->text() != q(c.caption)) continue;
            QAction* item = form->MenuBar->item(c.id);
            ASSERT_NE(item, nullptr) << c.name;
            // A command that would open a file dialog stays harmless here: the spy sees the
            // trigger, and the handlers' effects are the fields' menu's tests.
            if (c.id == command_id::open_system || c.id == command_id::save_system) {
                QObject::disconnect(shared, &QAction::triggered, nullptr, nullptr);
            }
            if (!shared->isEnabled()) {
                // Not for these fields: the bar's item is disabled alike, with the same reason.
                EXPECT_FALSE(item->isEnabled()) << c.name;
                EXPECT_EQ(item->statusTip(), shared->statusTip()) << c.name;
                checked.insert(c.name);
                continue;
            }
            QSignalSpy fired(shared, &QAction::triggered);
            item->trigger();
            EXPECT_EQ(fired.count(), 1) << c.name;
            EXPECT_EQ(item->shortcutContext(), Qt::WidgetShortcut) << c.name;  // the key has one owner
            EXPECT_EQ(shared->shortcuts(), item->shortcuts()) << c.name;
            checked.insert(c.name);
        }
    }
    for (const command& c : commands)
        if ((c.offered & in_field_menu) && (c.offered & in_menu_bar)) {
            EXPECT_TRUE(checked.contains(c.name)) << c.name;
        }
    if (auto* report = form->findChild<solution_report_window*>()) report->close();
}

TEST_F(around_grid, the_bar_items_of_its_own_commands_work) {
    // Clear, then the bar's undo puts it back (the grid's one step).
    type("a0101", QStringLiteral("7"));
    form->MenuBar->item(command_id::clear_system)->trigger();
    EXPECT_EQ(field("a0101")->text(), QStringLiteral("0"));
    form->MenuBar->item(command_id::undo)->trigger();
    EXPECT_EQ(field("a0101")->text(), QStringLiteral("7"));

    // Help, as Button3; the web site, as Button2.
    form->MenuBar->item(command_id::help)->trigger();
    EXPECT_TRUE(help->isVisible());
    std::vector<std::string> opened;
    const shell_opener previous = set_shell_opener([&](std::string_view address) { opened.emplace_back(address); });
    form->MenuBar->item(command_id::web_site)->trigger();
    set_shell_opener(previous);
    EXPECT_EQ(opened.size(), 1u);
    help->close();

    // F1 is the help's key in the window.
    QTest::keyClick(field("a0202"), Qt::Key_F1);
    EXPECT_TRUE(help->isVisible());
    help->close();

    // Quit closes the main window.
    form->MenuBar->item(command_id::quit)->trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(around_grid, f10_alt_and_a_menus_letter_reach_the_menu_bar) {
    QTest::keyClick(field("a0101"), Qt::Key_F10);
    QMenu* file = form->MenuBar->menu_of(menu_id::file);
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    file->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !file->isVisible(); }, 2000));

    // Alt with the letter of Вид opens that menu.
    form->activateWindow();
    QTest::sendKeyEvent(QTest::Click, field("a0101"), Qt::Key(u'В'), QStringLiteral("В"), Qt::AltModifier);
    QMenu* view = form->MenuBar->menu_of(menu_id::view);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
    view->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }, 2000));

    // Alt alone puts the keyboard on the bar, at its first menu.
    form->activateWindow();
    field("a0101")->setFocus();
    QTest::keyClick(field("a0101"), Qt::Key_Alt);
    EXPECT_EQ(form->MenuBar->activeAction(), form->MenuBar->actions().value(0));
    QTest::keyClick(form->MenuBar, Qt::Key_Escape);
}

// --- the size choice ------------------------------------------------------------

QStringList shown_fields(const TForm1& form) {
    QStringList names;
    for (std::size_t i = 0; i < field_count; ++i)
        if (form.EntryField(i)->isVisibleTo(form.Content())) names << form.EntryField(i)->objectName();
    for (auto* x : form.x)
        if (x->isVisibleTo(form.Content())) names << x->objectName();
    return names;
}

// The size choice's box, as the tests find it: by its object name.
combo_button* size_box(const TForm1& form) {
    return form.findChild<combo_button*>(QStringLiteral("SystemOrder"));
}

// A click on the box, as the user's: the menu it opens, once open.
QMenu* open_sizes(combo_button& box) {
    QTest::mouseClick(&box, Qt::LeftButton);
    QMenu* menu = box.menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) return nullptr;
    return menu;
}

TEST_F(around_grid, size_3_shows_the_3_by_3_block_with_y_and_x_beside_it) {
    EXPECT_EQ(form->sizes->order(), 16u);
    EXPECT_EQ(shown_fields(*form).size(), 288);
    ASSERT_TRUE(form->sizes->choose(3));
    EXPECT_EQ(form->SystemOrder(), 3u);
    EXPECT_EQ(shown_fields(*form),
              (QStringList{"a0101", "a0102", "a0103", "a0201", "a0202", "a0203", "a0301", "a0302", "a0303", "y01", "y02",
                           "y03", "x01", "x02", "x03"}));
    // Y and X right beside A's third column, as far from it as from the 16th at size 16.
    EXPECT_EQ(field("y01")->geometry(), QRect(2144 - 13 * 128, 160, 97, 28));
    EXPECT_EQ(field("x03")->geometry(), QRect(2351 - 13 * 128, 288, 97, 28));
    const grid_extent extent = sized_grid_extent(3);
    EXPECT_EQ(form->Button1->x(), 24);
    EXPECT_EQ(form->Button1->width(), extent.button1_width);
    EXPECT_EQ(form->Button1->x() + form->Button1->width(), field("y01")->x() + 97);  // to Y's right edge
    // The sentence once, not the spaced-out caption.
    EXPECT_EQ(form->Button1->text().simplified(), q(button1_sentence).simplified());
    QCoreApplication::processEvents();
    // As wide as X's right edge or Button3's, whichever reaches further.
    EXPECT_EQ(form->ScrollRange(), QSize(std::max(field("x01")->x() + 97, 432 + 401), 288 + 28));

    // At size 1 the sentence wraps, and the button still ends above the first labels.
    ASSERT_TRUE(form->sizes->choose(1));
    EXPECT_TRUE(form->Button1->text().contains(QLatin1Char('\n')));
    EXPECT_EQ(form->Button1->width(), sized_grid_extent(1).button1_width);
    EXPECT_LE(form->Button1->geometry().bottom(), grid_top);
    EXPECT_EQ(shown_fields(*form), (QStringList{"a0101", "y01", "x01"}));

    // Back at 16: the window as laid out, caption and all.
    ASSERT_TRUE(form->sizes->choose(16));
    EXPECT_EQ(field("y01")->geometry(), QRect(2144, 160, 97, 28));
    EXPECT_EQ(form->Button1->geometry(), QRect(24, 80, 2217, 41));
    EXPECT_EQ(form->Button1->text().size(), 253);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ScrollRange(), QSize(2448, 1148));
}

// Below 16 a system is typed as it is read, an equation at a time; Shift+Tab goes back the
// same way; at 16 the window's fixed order stands (main_window_test walks it whole).
TEST_F(around_grid, below_16_tab_goes_along_each_equation_then_its_y) {
    const QStringList size_3{"a0101", "a0102", "a0103", "y01", "a0201", "a0202", "a0203", "y02", "a0301",
                             "a0302", "a0303", "y03",   "x01", "x02",   "x03",   "Button1", "Button2", "Button3"};
    const QStringList size_16_start{"a0101", "a0102", "a0103", "a0104"};
    const struct {
        std::size_t order;
        QStringList order_walked;
    } cases[] = {{3, size_3}, {1, {"a0101", "y01", "x01", "Button1", "Button2", "Button3"}}, {16, size_16_start}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        ASSERT_TRUE(form->sizes->choose(c.order));
        field("a0101")->setFocus();
        QStringList forwards{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 1; i < c.order_walked.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forwards << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(forwards, c.order_walked);
        if (c.order == 16) {
            // Y after the whole of A, as laid out.
            field("a1616")->setFocus();
            QTest::keyClick(field("a1616"), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("y01"));
            continue;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("a0101"));  // round again
        QStringList backwards;
        for (qsizetype i = 0; i < c.order_walked.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backwards.prepend(QApplication::focusWidget()->objectName());
        }
        EXPECT_EQ(backwards, c.order_walked);
    }
    // The size changing again brings the fixed order back, and Down still stops at the last
    // row shown.
    ASSERT_TRUE(form->sizes->choose(3));
    field("a0303")->setFocus();
    QTest::keyClick(field("a0303"), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("a0303"));
}

// What the user typing a textbook's 3 x 3 equation by equation, Tab between the numbers,
// finds in the fields.
TEST_F(around_grid, a_3_by_3_typed_equation_by_equation_lands_in_its_rows) {
    ASSERT_TRUE(form->sizes->choose(3));
    field("y03")->setFocus();
    QTest::mouseClick(field("a0101"), Qt::LeftButton);  // selects its "0,0"; Tab selects the others'
    const QStringList typed{"2", "1", "-1", "8", "-3", "-1", "2", "-11", "-2", "1", "2", "-3"};
    for (const QString& number : typed) {
        QTest::keyClicks(QApplication::focusWidget(), number);  // Tab has selected the "0,0"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const field_map expected{{"a0101", "2"},  {"a0102", "1"},  {"a0103", "-1"}, {"y01", "8"},
                             {"a0201", "-3"}, {"a0202", "-1"}, {"a0203", "2"},  {"y02", "-11"},
                             {"a0301", "-2"}, {"a0302", "1"},  {"a0303", "2"},  {"y03", "-3"}};
    for (const auto& [name, text] : expected) EXPECT_EQ(field(name)->text().toStdString(), text) << name;
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("x01"));
    solve();
    EXPECT_EQ(field("x01")->text(), QStringLiteral("2,00000000"));
    EXPECT_EQ(field("x02")->text(), QStringLiteral("3,00000000"));
    EXPECT_EQ(field("x03")->text(), QStringLiteral("-1,00000000"));
}

// A click into a field holding the untouched "0,0" selects it, so that a typed number
// replaces it, also when the field has the focus already; into any other text it places
// the cursor as usual, and X, which nobody types into, is left alone.
TEST_F(around_grid, a_click_into_an_untouched_zero_selects_it) {
    field("y16")->setFocus();
    const struct {
        const char* name;
        const char* text;
        const char* after;
    } cases[] = {
        {"a0101", "0,0", "2"},
        {"y03", "0,0", "2"},
        {"a0202", "1,5", "1,52"},
        {"a0303", "0", "02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEdit* f = field(c.name);
        f->setText(QString::fromUtf8(c.text));
        const QPoint inside(f->width() - 4, f->height() / 2);  // after the text
        QTest::mouseClick(f, Qt::LeftButton, Qt::NoModifier, inside);
        ASSERT_TRUE(f->hasFocus());
        QTest::keyClicks(f, QStringLiteral("2"));
        EXPECT_EQ(f->text(), QString::fromUtf8(c.after));
        field("y16")->setFocus();
    }
    TEdit* f = field("a0404");
    f->setText(QStringLiteral("0,0"));
    f->setFocus();
    f->deselect();
    QTest::mouseClick(f, Qt::LeftButton, Qt::NoModifier, QPoint(f->width() - 4, f->height() / 2));
    EXPECT_EQ(f->selectedText(), QStringLiteral("0,0"));
    TEdit* x = field("x02");
    QTest::mouseClick(x, Qt::LeftButton, Qt::NoModifier, QPoint(x->width() - 4, x->height() / 2));
    EXPECT_EQ(x->selectedText(), QString());
}

TEST_F(around_grid, a_size_that_would_hide_a_typed_field_is_not_offered) {
    type("a0405", QStringLiteral("2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->SystemOrder(), 16u);
    // Greyed in the box's menu when it opens, which the view menu offers as well.
    combo_button* box = size_box(*form);
    ASSERT_NE(box, nullptr);
    QMenu* sizes = open_sizes(*box);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes, form->sizes->menu());
    EXPECT_TRUE(form->MenuBar->menu_of(menu_id::view)->actions().contains(sizes->menuAction()));
    ASSERT_EQ(sizes->actions().size(), 16);
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(sizes->actions()[n - 1]->isEnabled(), n >= 5) << n;
    sizes->close();
    EXPECT_FALSE(form->sizes->choose(4));
    EXPECT_EQ(form->SystemOrder(), 16u);
    // Each size not offered says why, and so does the choice; an offered one says nothing.
    const QString why = QStringLiteral("Размеры меньше 5 скрыли бы поле A [4][5], а в нём не ноль.");
    EXPECT_EQ(form->sizes->button()->toolTip(), why);
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(form->sizes->menu()->actions()[n - 1]->toolTip(), n >= 5 ? QStringLiteral("%1").arg(n) : why) << n;
    }
    EXPECT_TRUE(form->sizes->choose(5));
    // An empty field is no zero either: nothing typed is ever out of sight.
    type("a0505", QString());
    field("a0505")->clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->sizes->choose(5));
    field("a0505")->setText(QStringLiteral("0"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->sizes->choose(4) == false);
    field("a0405")->setText(QStringLiteral("0,0"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->sizes->choose(4));
    EXPECT_TRUE(form->sizes->choose(1));
    EXPECT_EQ(form->sizes->button()->toolTip(), QString());
}

TEST_F(around_grid, a_paste_reaching_beyond_the_size_enlarges_it) {
    ASSERT_TRUE(form->sizes->choose(3));
    message_recorder messages;
    // Three by three from A[2][2]: reaches row and column 4, zeros in its last column.
    form->grid->paste(field("a0202"), QStringLiteral("1\t2\t0\n3\t4\t0\n5\t6\t0\n"));
    EXPECT_EQ(form->SystemOrder(), 4u);
    EXPECT_TRUE(field("a0404")->isVisibleTo(form->Content()));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(around_grid, a_system_that_comes_whole_shows_at_its_own_size) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("2;1;0;3\n1;3;1;5\n0;1;4;6\n");
    file.close();
    form->files->open_file(path);
    EXPECT_EQ(form->SystemOrder(), 3u);
    EXPECT_EQ(size_box(*form)->text(), QStringLiteral("3"));
    EXPECT_EQ(field("y03")->text(), QStringLiteral("6"));

    // A dropped text of 5 unknowns, then the undo of it, which needs 3 again at least.
    form->files->fill_from_text("1;0;0;0;1;1\n");
    EXPECT_EQ(form->SystemOrder(), 5u);
    ASSERT_TRUE(form->grid->undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->SystemOrder(), 5u);  // the undo enlarges when it must, never shrinks
    EXPECT_TRUE(form->sizes->choose(3));
}

// A separator that makes the hidden zeros read as no numbers brings them in sight: the
// solve would refuse one, and the user must see which.
TEST_F(around_grid, a_new_separator_that_unzeroes_hidden_fields_enlarges_the_size) {
    ASSERT_TRUE(form->sizes->choose(3));
    FormatSettings.DecimalSeparator = ".";
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(form.get(), &change);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->SystemOrder() == 16u; }, 2000));
}

// The box in the menu bar's corner is a closed combo box to the eye and to a screen
// reader; its sizes are a menu, made when it first opens, and the wheel steps through them.
TEST_F(around_grid, the_size_box_opens_its_sizes_and_the_wheel_steps_through_the_offered_ones) {
    combo_button* box = size_box(*form);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("16"));
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);  // out of the Tab chain
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(reader, nullptr);
    // As Qt's combo box tells a reader here: named by what it shows, labelled by its caption.
    EXPECT_EQ(reader->role(), QAccessible::ComboBox);
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Размер системы"));
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("16"));
    EXPECT_EQ(reader->text(QAccessible::Value), QStringLiteral("16"));
    const auto labels = reader->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), QStringLiteral("Размер системы:"));
    EXPECT_TRUE(reader->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    EXPECT_TRUE(box->menu()->actions().isEmpty()) << "made before it was first opened";

    QMenu* sizes = open_sizes(*box);
    ASSERT_NE(sizes, nullptr);
    QStringList texts;
    QStringList checked;
    for (QAction* item : sizes->actions()) {
        texts << item->text();
        if (item->isChecked()) checked << item->text();
    }
    EXPECT_EQ(texts, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}));
    EXPECT_EQ(checked, QStringList{"16"});
    ASSERT_NE(sizes->activeAction(), nullptr);
    EXPECT_EQ(sizes->activeAction()->text(), QStringLiteral("16"));  // where the keys go on from
    sizes->actions()[2]->trigger();
    sizes->close();
    EXPECT_EQ(form->SystemOrder(), 3u);
    EXPECT_EQ(box->text(), QStringLiteral("3"));
    EXPECT_EQ(reader->text(QAccessible::Value), QStringLiteral("3"));
    sizes = open_sizes(*box);
    ASSERT_NE(sizes, nullptr);
    EXPECT_TRUE(sizes->actions()[2]->isChecked());
    // The keys, from the current size.
    QTest::keyClick(sizes, Qt::Key_Up);
    QTest::keyClick(sizes, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sizes->isVisible(); }, 2000));
    EXPECT_EQ(form->SystemOrder(), 2u);

    // The wheel, as a combo box's: up to the smaller sizes, over those not offered.
    ASSERT_TRUE(form->sizes->choose(7));
    field("a0405")->setText(QStringLiteral("2"));
    QCoreApplication::processEvents();
    const auto turn = [&](int delta) {
        QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        return form->SystemOrder();
    };
    EXPECT_EQ(turn(120), 6u);
    EXPECT_EQ(turn(120), 5u);
    EXPECT_EQ(turn(120), 5u);  // 4 would hide A [4][5]
    EXPECT_EQ(box->text(), QStringLiteral("5"));
    EXPECT_EQ(turn(-120), 6u);
    ASSERT_TRUE(form->sizes->choose(16));
    EXPECT_EQ(turn(-120), 16u);
}

// The view menu's road to the sizes: the same menu, made and greyed as it first opens there.
TEST_F(around_grid, the_view_menu_opens_the_same_sizes_greyed_as_the_fields_allow) {
    type("a0303", QStringLiteral("1"));
    QCoreApplication::processEvents();
    QMenu* view = form->MenuBar->menu_of(menu_id::view);
    QMenu* sizes = form->sizes->menu();
    ASSERT_TRUE(view->actions().contains(sizes->menuAction()));
    EXPECT_EQ(sizes->menuAction()->text(), QStringLiteral("&Размер системы"));
    EXPECT_TRUE(sizes->actions().isEmpty());
    sizes->popup(form->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sizes->isVisible(); }, 2000));
    ASSERT_EQ(sizes->actions().size(), 16);
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(sizes->actions()[n - 1]->isEnabled(), n >= 3) << n;
    EXPECT_TRUE(sizes->actions()[15]->isChecked());
    sizes->close();
}

// Beside the style's own controls in the same place, the same pixels and the same size.
TEST_F(around_grid, the_size_box_and_the_status_line_look_as_the_style_s_combo_box_and_status_bar) {
    combo_button* box = size_box(*form);
    ASSERT_NE(box, nullptr);
    QComboBox combo(box->parentWidget());
    combo.setFocusPolicy(Qt::NoFocus);
    for (int n = 1; n <= 16; ++n) combo.addItem(QString::number(n));
    combo.setCurrentIndex(15);
    EXPECT_EQ(box->sizeHint(), combo.sizeHint());
    EXPECT_EQ(box->size(), combo.sizeHint());
    combo.resize(box->size());
    EXPECT_EQ(box->grab().toImage(), combo.grab().toImage());

    form->StatusLine->show_text(QStringLiteral("Решение единственное."));
    QStatusBar bar(form->StatusLine->parentWidget());
    bar.setSizeGripEnabled(false);
    auto* text = new QLabel(QStringLiteral("Решение единственное."), &bar);
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar.addWidget(text, 1);
    bar.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->StatusLine->sizeHint().height(), bar.sizeHint().height());
    EXPECT_EQ(form->StatusLine->height(), bar.sizeHint().height());
    bar.resize(form->StatusLine->size());
    QCoreApplication::processEvents();
    const auto* shown = form->StatusLine->findChild<QLabel*>(QStringLiteral("StatusText"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->geometry(), text->geometry());
    EXPECT_EQ(form->StatusLine->grab().toImage(), bar.grab().toImage());
}

// --- the system paste ------------------------------------------------------------

TEST_F(around_grid, the_system_paste_of_a_3_by_4_block_fills_y_and_undoes_in_one_step) {
    type("x01", QStringLiteral("kept"));
    field("a0909")->setText(QStringLiteral("9"));
    QGuiApplication::clipboard()->setText(QStringLiteral("2\t1\t0\t3\n1\t3\t1\t5\n0\t1\t4\t6\n"));
    field("a0101")->setFocus();
    QTest::keyClick(field("a0101"), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field("a0103")->text(), QStringLiteral("0"));
    EXPECT_EQ(field("y01")->text(), QStringLiteral("3"));
    EXPECT_EQ(field("y03")->text(), QStringLiteral("6"));
    EXPECT_EQ(field("a0104")->text(), QStringLiteral("0"));  // not the block paste's A[1][4]
    EXPECT_EQ(field("a0909")->text(), QStringLiteral("0"));  // the whole grid, as a drop
    EXPECT_EQ(field("x01")->text(), QStringLiteral("kept"));
    EXPECT_EQ(form->SystemOrder(), 3u);

    QTest::keyClick(field("a0101"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field("y01")->text(), QStringLiteral("0,0"));
    EXPECT_EQ(field("a0101")->text(), QStringLiteral("0,0"));
    EXPECT_EQ(field("a0909")->text(), QStringLiteral("9"));

    // Beyond the reader's bounds: its message, nothing changed.
    error_recorder errors;
    QString seventeen;
    for (int i = 0; i < 17; ++i) seventeen += QStringLiteral("1\n");
    QGuiApplication::clipboard()->setText(seventeen);
    form->MenuBar->item(command_id::paste_system)->trigger();
    EXPECT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(field("a0909")->text(), QStringLiteral("9"));
}

// --- the status line ---------------------------------------------------------------

TEST_F(around_grid, the_status_line_says_what_kind_of_answer_each_solve_gave) {
    message_recorder messages;
    error_recorder errors;
    EXPECT_TRUE(status().isEmpty());
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(form->StatusLine);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->role(), QAccessible::StatusBar);

    type("a0101", QStringLiteral("2"));
    type("y01", QStringLiteral("4"));
    type("a0202", QStringLiteral("1"));
    solve();
    EXPECT_EQ(status(), QStringLiteral("Решение единственное."));
    EXPECT_EQ(line->text(QAccessible::Name), status());

    // The help's example: infinitely many, X[2] free.
    fill({{"a0101", "1,5"}, {"a0102", "-0,736"}, {"a0103", "1"}, {"a0203", "-1"}, {"y02", "1,37011"}});
    solve();
    EXPECT_EQ(status(), QStringLiteral("Решений бесконечно много: X[2] свободная, показано решение с X[2] = 0; общее "
                                       "решение — в сведениях о решении (Ctrl+I)."));
    const QString shown = field("x01")->text();

    // No solution: X keeps the previous answer, drawn pale, and the line says so.
    const QColor black = field("x01")->palette().color(QPalette::Text);
    const auto x_drawn = [&] {
        QStringList how;
        for (int r = 1; r <= 16; ++r) {
            const TEdit* x = field(grid_name(r - 1, 16).replace(0, 1, "x"));
            how << (x->palette().color(QPalette::Text) == black ? QStringLiteral("black") : QStringLiteral("pale"));
            how.back() += x->accessibleDescription().isEmpty() ? QString() : QStringLiteral("+said");
        }
        how.removeDuplicates();
        return how.join(u',');
    };
    EXPECT_EQ(x_drawn(), QStringLiteral("black"));
    fill({{"a0101", "1"}, {"a0201", "1"}, {"y01", "1"}, {"y02", "2"}});
    solve();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Линейная система не имеет решения");
    EXPECT_EQ(status(), QStringLiteral("Линейная система не имеет решения. Бледные числа в полях X — не решение этой системы."));
    EXPECT_EQ(field("x01")->text(), shown);
    EXPECT_EQ(x_drawn(), QStringLiteral("pale+said"));
    EXPECT_EQ(field("x01")->accessibleDescription(), q(dimmed_x_text));
    // An edit keeps them pale, and the line then says only that.
    type("a0505", QStringLiteral("0"));
    EXPECT_EQ(status(), q(dimmed_x_text));
    EXPECT_EQ(x_drawn(), QStringLiteral("pale+said"));

    // A solve that gives X draws it as the fields' again.
    fill({{"a0101", "2"}, {"y01", "4"}});
    solve();
    EXPECT_EQ(x_drawn(), QStringLiteral("black"));

    // An error: the field and the error display's text; X pale again.
    type("a0312", QStringLiteral("abc"));
    solve();
    EXPECT_EQ(errors.shown, QStringList{QStringLiteral("'abc' is not a valid floating point value.")});
    EXPECT_EQ(status(), QStringLiteral("Ошибка в поле A [3][12]: 'abc' is not a valid floating point value. "
                                       "Бледные числа в полях X — не решение этой системы."));
    EXPECT_EQ(field("x01")->text(), QStringLiteral("2,00000000"));
    EXPECT_EQ(x_drawn(), QStringLiteral("pale+said"));

    // After an edit, X belongs to the system as it was.
    type("a0312", QStringLiteral("0"));
    solve();
    EXPECT_EQ(status(), QStringLiteral("Решение единственное."));
    EXPECT_EQ(x_drawn(), QStringLiteral("black"));
    type("a0101", QStringLiteral("5"));
    EXPECT_EQ(status(), q(stale_status_text));
    EXPECT_EQ(line->text(QAccessible::Name), q(stale_status_text));
}

// What the window does in order, as it does it: each paint of x01 and each sentence the
// status line takes (a new sentence is a new tool tip).
class order_of_events : public QObject {
public:
    order_of_events(QWidget& x01, QWidget& status) : x01_(x01), status_(status) {
        x01.installEventFilter(this);
        status.installEventFilter(this);
    }
    std::vector<QString> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &x01_ && event->type() == QEvent::Paint) seen.push_back(QStringLiteral("x01 painted"));
        if (watched == &status_ && event->type() == QEvent::ToolTipChange) seen.push_back(status_.toolTip());
        return false;
    }

private:
    QWidget& x01_;
    QWidget& status_;
};

const field_map two_unknowns{{"a0101", "2"}, {"y01", "4"}, {"a0202", "1"}};
const field_map help_example{{"a0101", "1,5"}, {"a0102", "-0,736"}, {"a0103", "1"}, {"a0203", "-1"}, {"y02", "1,37011"}};

// The status line's analysis solves the system exactly too, which can take far longer than
// the solve: the click writes X and returns, the event loop paints X, and only then is the
// analysis computed and the sentence shown.
TEST_F(around_grid, the_click_shows_x_first_and_the_status_line_follows_from_the_event_loop) {
    fill(two_unknowns);
    // X beside the block in use, in sight.
    ASSERT_TRUE(form->sizes->choose(2));
    QCoreApplication::processEvents();
    order_of_events order(*field("x01"), *form->StatusLine);
    click();
    EXPECT_EQ(field("x01")->text(), QStringLiteral("2,00000000"));
    EXPECT_EQ(field("x02")->text(), QStringLiteral("0,00000000"));
    EXPECT_TRUE(form->StatusPending());
    EXPECT_TRUE(status().isEmpty());
    EXPECT_TRUE(order.seen.empty());

    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->StatusPending(); }));
    const QString unique = QStringLiteral("Решение единственное.");
    EXPECT_EQ(status(), unique);
    EXPECT_EQ(order.seen, (std::vector<QString>{QStringLiteral("x01 painted"), unique}));
}

// Whatever changes the fields or solves again before the analysis has come drops it: the
// status line never speaks of a system that the fields no longer hold, nor analyses one
// that nobody will read.
TEST_F(around_grid, a_change_or_a_new_solve_before_the_analysis_drops_the_stale_one) {
    const QString stale = q(stale_status_text);
    const QString infinite = QStringLiteral("Решений бесконечно много: X[2] свободная, показано решение с X[2] = 0; "
                                            "общее решение — в сведениях о решении (Ctrl+I).");
    const struct {
        const char* name;
        std::function<void()> between;
        QString shown;
    } cases[] = {
        {"a typed digit", [this] { type("a0101", QStringLiteral("3")); }, stale},
        {"a field set by a block change", [this] { form->grid->clear_system(); }, stale},
        {"another system solved",
         [this] {
             fill(help_example);
             click();
         },
         infinite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(two_unknowns);
        solve();
        ASSERT_EQ(status(), QStringLiteral("Решение единственное."));
        // The same system in other words: the line no longer speaks of the fields as typed.
        field("a0101")->setText(QStringLiteral("2,0"));
        ASSERT_EQ(status(), stale);

        order_of_events order(*field("x01"), *form->StatusLine);
        click();
        ASSERT_TRUE(form->StatusPending());
        c.between();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !form->StatusPending(); }));
        QTest::qWait(20);
        EXPECT_EQ(status(), c.shown);
        for (const QString& seen : order.seen) EXPECT_NE(seen, QStringLiteral("Решение единственное."));
    }
}

TEST_F(around_grid, a_sentence_longer_than_the_line_is_cut_on_screen_and_kept_whole_for_a_reader) {
    error_recorder errors;
    const QString long_text(3000, QLatin1Char('z'));
    field("a0101")->setText(long_text);
    solve();
    EXPECT_TRUE(status().contains(long_text));
    const auto* shown = form->StatusLine->findChild<QLabel*>(QStringLiteral("StatusText"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->text().endsWith(QChar(0x2026))) << shown->text().size();
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), form->StatusLine->width());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->StatusLine)->text(QAccessible::Name), status());
}

// --- the secondary windows --------------------------------------------------------------

TEST_F(around_grid, escape_and_ctrl_w_close_the_help_the_report_and_the_steps_windows) {
    for (const auto& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        form->Button3Click(form->Button3);
        ASSERT_TRUE(QTest::qWaitForWindowActive(help.get()));
        QTest::keySequence(help.get(), keys);
        EXPECT_FALSE(help->isVisible()) << keys.toString().toStdString();

        form->grid->context_menu(field("a0101"));  // the report's action lives on the form
        form->MenuBar->item(command_id::solution_report)->trigger();
        auto* report = form->findChild<solution_report_window*>();
        ASSERT_NE(report, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(report));
        QTest::keySequence(report->ReportText, keys);
        EXPECT_FALSE(report->isVisible()) << keys.toString().toStdString();

        form->MenuBar->item(command_id::solution_steps)->trigger();
        auto* steps = form->findChild<solution_steps_window*>();
        ASSERT_NE(steps, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(steps));
        QTest::keySequence(steps->StepsText, keys);
        EXPECT_FALSE(steps->isVisible()) << keys.toString().toStdString();
    }
    // The main window has no such key: Escape in a field leaves it open.
    form->activateWindow();
    QTest::keyClick(field("a0101"), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(around_grid, the_open_report_follows_an_edit_after_a_pause) {
    field("a0101")->setText(QStringLiteral("2"));
    field("y01")->setText(QStringLiteral("4"));
    form->MenuBar->item(command_id::solution_report)->trigger();
    auto* report = form->findChild<solution_report_window*>();
    ASSERT_NE(report, nullptr);
    const QString before = report->ReportText->toPlainText();
    EXPECT_TRUE(before.contains(QStringLiteral("X[1] = 2\n"))) << before.toStdString();

    form->activateWindow();
    type("y01", QStringLiteral("6"));
    // Not while typing: the report is recomputed once the fields rest.
    EXPECT_EQ(report->ReportText->toPlainText(), before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return report->ReportText->toPlainText().contains(QStringLiteral("X[1] = 3\n")); },
                                5 * follow_delay_ms));

    // A closed report follows nothing until it is opened again.
    report->close();
    field("y01")->setText(QStringLiteral("8"));
    QTest::qWait(2 * follow_delay_ms);
    EXPECT_TRUE(report->ReportText->toPlainText().contains(QStringLiteral("X[1] = 3\n")));
}

TEST_F(around_grid, the_open_steps_follow_an_edit_after_a_pause) {
    field("a0101")->setText(QStringLiteral("2"));
    field("y01")->setText(QStringLiteral("4"));
    form->MenuBar->item(command_id::solution_steps)->trigger();
    auto* steps = form->findChild<solution_steps_window*>();
    ASSERT_NE(steps, nullptr);
    const auto shown = [&] { return steps->StepsText->toPlainText(); };
    EXPECT_TRUE(shown().contains(QStringLiteral("X[1] = 2"))) << shown().toStdString();

    form->activateWindow();
    type("y01", QStringLiteral("6"));
    EXPECT_TRUE(shown().contains(QStringLiteral("X[1] = 2")));  // not while typing
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown().contains(QStringLiteral("X[1] = 3")); }, 5 * follow_delay_ms));

    steps->close();
    field("y01")->setText(QStringLiteral("8"));
    QTest::qWait(2 * follow_delay_ms);
    EXPECT_TRUE(shown().contains(QStringLiteral("X[1] = 3")));
}

}  // namespace
