/*
 * Runs start_up against real windows and checks its result, the windows it creates and the icon
 * they carry. Each test creates the TApplication first, then arms its helpers, because start_up
 * does not return until the program ends and the test can act only from callbacks meanwhile. Those
 * callbacks store what they observe in locals, and the expectations after start_up read them. A
 * loop_guard in each test bounds the wait.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

#include "application.h"
#include "exceptions.h"
#include "form.h"
#include "message_dialog.h"
#include "modal_closer.h"
#include "start_up.h"
#include "unit1.h"
#include "window/maker.h"

namespace {

class failing_form : public TForm {
public:
    failing_form() { throw EConvertError("Cannot create the help window"); }
};

// Ends a loop that should have ended by itself, so that a fault fails instead of hanging.
class loop_guard {
public:
    loop_guard() {
        timer_.setSingleShot(true);
        // Exit code 1 differs from the 0 that the tests expect, and the flag still tells a forced
        // end apart where the result is not compared.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            fired = true;
            QCoreApplication::exit(1);
        });
        timer_.start(10000);
    }
    bool fired = false;

private:
    QTimer timer_;
};

bool a_window_is_visible_besides(const QWidget* box) {
    // topLevelWidgets also lists hidden windows, so a form that was created but not shown must be
    // filtered out by isVisible.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != box && window->isVisible()) return true;
    return false;
}

TEST(start_up, an_exception_while_creating_the_windows_is_shown_and_the_result_is_0) {
    TApplication application("quorvatex");
    TForm1* main_form = nullptr;
    failing_form* help_form = nullptr;
    // Starts true so that the test fails if the box never appears and the callback never runs.
    bool window_shown = true;
    modal_closer closer([&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("quorvatex"));
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        // The box adds the full stop: the exception's own text ends at "window".
        EXPECT_EQ(box.text(), QStringLiteral("Cannot create the help window."));
        window_shown = a_window_is_visible_besides(&box);
    });
    loop_guard guard;
    EXPECT_EQ(start_up(main_form, help_form), 0);
    EXPECT_TRUE(closer.seen);
    EXPECT_FALSE(window_shown);
    // Stops the test here on null, since the next check dereferences the pointer.
    ASSERT_NE(main_form, nullptr);
    EXPECT_FALSE(main_form->isVisible());
    EXPECT_EQ(help_form, nullptr);
    EXPECT_FALSE(guard.fired);
}

TEST(start_up, closing_the_main_window_ends_the_program_with_0_even_with_help_open) {
    TApplication application("quorvatex");
    TForm1* main_form = nullptr;
    TForm* help_form = nullptr;
    bool help_hidden_at_start = false;
    bool main_form_first = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        // Ticks before start_up has created and shown the main window do nothing; the timer tries
        // again 10 ms later.
        if (!main_form || !main_form->isVisible()) return;
        // Stopped before closing, so the steps below run once.
        user.stop();
        main_form_first = Application->MainForm() == main_form;
        help_hidden_at_start = help_form && !help_form->isVisible();
        help_form->show();
        main_form->close();
    });
    user.start(10);
    loop_guard guard;
    EXPECT_EQ(start_up(main_form, help_form), 0);
    EXPECT_FALSE(guard.fired);
    EXPECT_EQ(Application->Title, QStringLiteral("quorvatex"));
    EXPECT_TRUE(main_form_first);
    EXPECT_TRUE(help_hidden_at_start);
}

// The desktop finds the menu entry and the icon by the application id; the windows and
// message boxes show the icon at every size it was rendered at.
TEST(start_up, names_the_desktop_entry_and_gives_every_window_the_icon) {
    TApplication application("quorvatex");
    TForm1* main_form = nullptr;
    TForm* help_form = nullptr;
    QList<QSize> main_sizes, help_sizes, box_sizes;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!main_form || !main_form->isVisible()) return;
        user.stop();
        // Sizes are copied out while the windows are still open, before close ends the loop.
        main_sizes = main_form->windowIcon().availableSizes();
        help_sizes = help_form->windowIcon().availableSizes();
        box_sizes = make_message_dialog(QStringLiteral("quorvatex"), QMessageBox::NoIcon, QString())
                        ->windowIcon()
                        .availableSizes();
        main_form->close();
    });
    user.start(10);
    loop_guard guard;
    start_up(main_form, help_form);
    EXPECT_FALSE(guard.fired);
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString::fromLatin1(application_id));
    const QList<QSize> rendered{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    for (const QList<QSize>* sizes : {&main_sizes, &help_sizes, &box_sizes}) {
        QList<QSize> sorted = *sizes;
        // Sorting makes the comparison independent of the order in which the icon lists its sizes;
        // width is enough, as the expected sizes are square and distinct.
        std::sort(sorted.begin(), sorted.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        EXPECT_EQ(sorted, rendered);
    }
}

}  // namespace
