/*
 * Exercises the layer of forms, buttons, dialogs and application hooks that the main window stands
 * on, against a running Qt application. Clicks go to a button whose handler counts them and can
 * throw; the exception then has to reach the error display, where either an error_recorder
 * collects its text or a modal_closer meets the real box. Whichever of the two a test uses is set
 * up before the step that shows something, since a modal call returns only once its box is closed.
 * The remaining tests cover scroll arithmetic, a form's scroll range, bounds, focus and
 * accessibility, and the icons of the application's style.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>
#include <string>

#include "application.h"
#include "button.h"
#include "edit.h"
#include "error_display.h"
#include "error_recorder.h"
#include "exceptions.h"
#include "form.h"
#include "message_box.h"
#include "message_dialog.h"
#include "modal_closer.h"
#include "number_text.h"
#include "scroll_to_show.h"

namespace {

// One axis of a scroll: the view shows client pixels from position on, and the item to be shown
// covers size pixels from start. The expected value is the new scroll position, equal to position
// where nothing has to move.
struct scroll_case {
    const char* what;
    int position, client, start, size;
    int expected;
};

TEST(scroll_to_show, scrolls_just_far_enough) {
    // An item that fits moves the view by the least amount. One past the far edge gives start +
    // size - client: 1296 + 97 - 1344 = 49, and 404 + 97 - 500 = 1. One before the near edge gives
    // its start, as 592 going back to 16. An item larger than the client cannot be shown whole, so
    // its start wins from whichever side it is reached; a client of 0 falls under the same rule
    // and gives 50.
    const scroll_case cases[] = {
        {"wholly visible: unchanged", 100, 500, 150, 97, 100},
        {"touching both edges: unchanged", 100, 500, 100, 500, 100},
        {"starts before the client: start to its start", 300, 500, 280, 97, 280},
        {"ends beyond the client: end to its end", 0, 1344, 1296, 97, 49},
        {"one pixel beyond", 0, 500, 404, 97, 1},
        {"back to the row's first field", 592, 1344, 16, 97, 16},
        {"larger than the client, beyond: from its start", 2000, 1344, 2200, 2217, 2200},
        {"larger than the client, before: from its start", 2000, 1344, 24, 2217, 24},
        {"larger than the client, already from its start: unchanged", 24, 1344, 24, 2217, 24},
        {"larger than the client, starting inside it: from its start", 0, 1344, 24, 2217, 24},
        {"empty client", 10, 0, 50, 20, 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scroll_to_show(c.position, c.client, c.start, c.size), c.expected) << c.what;
}

TEST(message_dialog, is_one_plain_text_one_ok_button_and_the_title) {
    // The text carries tags and an ampersand on purpose: error messages quote what was typed in a
    // field, so markup has to appear letter for letter and not be rendered.
    const auto box = make_message_dialog(QStringLiteral("quorvatex"), QMessageBox::NoIcon,
                                         QStringLiteral("<b>'1<2'</b> & more"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("quorvatex"));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), QStringLiteral("<b>'1<2'</b> & more"));
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(box->buttons().front()->icon().isNull());
    EXPECT_EQ(box->parentWidget(), nullptr);
}

// A shown form with one button that counts its clicks.
class shown_form : public ::testing::Test {
protected:
    void SetUp() override {
        // The button is a child of the form's content area, so the form owns it and the raw
        // pointer stays valid for the whole test.
        form.SetBounds(40, 30, 400, 300);
        button = new TButton(form.Content());
        button->setObjectName(QStringLiteral("button"));
        button->setGeometry(10, 10, 120, 30);
        button->OnClick = [this](TObject* sender) {
            EXPECT_EQ(sender, button);
            ++clicks;
            // The exchange empties throw_next before the exception leaves, so one setting makes
            // one click throw and the next click only counts. The count above goes up first, which
            // means a throwing click is counted too.
            if (!throw_next.empty()) throw EConvertError(std::exchange(throw_next, std::string()));
        };
        form.show();
        form.activateWindow();
        // Focus and key events need an active window, and click_through_window needs a native one,
        // so no test body starts before activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    TForm form;
    TButton* button = nullptr;
    int clicks = 0;
    // Message of the EConvertError the next click throws; empty means that the click does not
    // throw.
    std::string throw_next;
};

// A click as the window system delivers it, which modality can block.
void click_through_window(QWidget* control) {
    // The event goes to the native window at the button's centre in window coordinates. Sent
    // straight to the widget, it would skip the check that holds back input to a window behind a
    // modal dialog. The window must have been shown, or there is no window handle.
    QWidget* window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, control->rect().center()));
}

TEST_F(shown_form, the_core_message_box_is_the_real_modal_dialog_and_blocks_the_window) {
    // A first click shows that this route reaches the button at all; without it, a click lost for
    // another reason would pass for one blocked by the box.
    click_through_window(button);
    ASSERT_EQ(clicks, 1);
    QRect box_frame;
    // Stays -1 if the closer's callback never runs or stops at its failed ASSERT, which leaves
    // only the lambda; the later comparison with 1 then fails.
    int clicks_while_open = -1;
    modal_closer closer([&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("quorvatex"));
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box.text(), QStringLiteral("Линейная система не имеет решения"));
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.buttons().front()->text(), QStringLiteral("OK"));
        box_frame = box.frameGeometry();
        // Aimed at the form while the box is open: modality has to swallow it, so the count stays
        // at 1.
        click_through_window(button);
        clicks_while_open = clicks;
    });
    message_box("Линейная система не имеет решения");
    EXPECT_TRUE(closer.seen);  // message_box returned only after the box was closed
    EXPECT_EQ(clicks_while_open, 1);
    const QPoint screen_centre = form.screen()->availableGeometry().center();
    // A distance of up to 2 pixels, both axes added, allows for rounding when the box and the
    // screen have even sizes.
    EXPECT_LE((box_frame.center() - screen_centre).manhattanLength(), 2);
    // With the box closed the same click counts again, so it was the modality that stopped the
    // earlier one.
    click_through_window(button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(shown_form, the_error_display_is_the_real_dialog_with_the_stop_icon) {
    modal_closer closer([&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("quorvatex"));
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.text(), QStringLiteral("Floating point overflow."));
        EXPECT_EQ(box.buttons().size(), 1);
    });
    Application->ShowException(EOverflow());
    EXPECT_TRUE(closer.seen);
}

TEST_F(shown_form, an_exception_from_a_click_is_shown_and_the_loop_goes_on) {
    error_recorder errors;
    // Given without a full stop; the display adds it, as the expected text below shows.
    throw_next = "'abc' is not a valid floating point value";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(errors.shown, QStringList{QStringLiteral("'abc' is not a valid floating point value.")});

    // A zero timer fires only from a running event loop, so it proves that the exception did not
    // end event handling.
    bool later_event = false;
    QTimer::singleShot(0, [&] { later_event = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later_event; }));
    QTest::mouseClick(button, Qt::LeftButton);
    // Two clicks, one error: the first was counted before it threw, and the second found
    // throw_next empty.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(errors.shown.size(), 1);
}

TEST_F(shown_form, a_focused_button_clicks_on_space_and_on_enter) {
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 3);
}

// An event handler that lets an exception out past run_handler. (A plain object with an
// event of its own: thrown through a widget's key or mouse handling, the exception would
// skip Qt's own clean-ups on the way, which is why every handler runs in run_handler.)
class throwing_object : public QObject {
public:
    // A type number reserved from Qt at run time, so it cannot clash with Qt's own events or with
    // another registered type.
    static inline const QEvent::Type overflow = static_cast<QEvent::Type>(QEvent::registerEventType());
    int handled = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != overflow) return QObject::event(event);
        // Counted before the throw, so that the waiting test can reach 2: the first event throws,
        // the second is handled normally.
        ++handled;
        if (handled == 1) throw EOverflow();
        return true;
    }
};

TEST(notify, the_safety_net_shows_an_escaped_exception_and_the_loop_goes_on) {
    error_recorder errors;
    throwing_object object;
    // Both events are queued before the loop runs, and the second arrives only if the loop
    // outlives the exception of the first. The queue takes ownership of posted events, so nothing
    // here deletes them.
    QCoreApplication::postEvent(&object, new QEvent(throwing_object::overflow));
    QCoreApplication::postEvent(&object, new QEvent(throwing_object::overflow));
    EXPECT_TRUE(QTest::qWaitFor([&] { return object.handled == 2; }));
    EXPECT_EQ(errors.shown, QStringList{QStringLiteral("Floating point overflow.")});
}

TEST(decimal_separator, is_read_again_when_the_desktop_announces_a_locale_change) {
    const TFormatSettings saved = FormatSettings;
    // A mark other than the one the system locale is expected to give, so a separator that was not
    // read again fails the comparison.
    FormatSettings.DecimalSeparator = "#";
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers at once and leaves the event with the caller, so it can live on the stack
    // and no loop has to run.
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(FormatSettings.DecimalSeparator, QLocale::system().decimalPoint().toStdString());
    // FormatSettings is global, and later tests read numbers through it.
    FormatSettings = saved;
}

TEST(form, the_scroll_range_follows_the_visible_controls_unless_fixed) {
    TForm form;
    auto* far = new QWidget(form.Content());
    far->setGeometry(700, 20, 100, 30);
    auto* low = new QWidget(form.Content());
    low->setGeometry(10, 480, 50, 20);
    auto* hidden = new QWidget(form.Content());
    hidden->setGeometry(2000, 2000, 10, 10);
    hidden->hide();
    // The width comes from far, 700 + 100, and the height from low, 480 + 20. The hidden control
    // would have made it 2010 each way. The form itself is never shown here, so a control counts
    // as visible unless it was hidden explicitly.
    EXPECT_EQ(form.ScrollRange(), QSize(800, 500));
    // A fixed range wins even where it is smaller than the controls need.
    form.SetScrollRange(QSize(300, 200));
    EXPECT_EQ(form.ScrollRange(), QSize(300, 200));
}

TEST(form, a_scroll_bar_shows_only_while_the_client_area_is_smaller_than_the_range) {
    TForm form;
    auto* control = new QWidget(form.Content());
    control->setGeometry(0, 0, 600, 400);
    const struct {
        QSize client;
        bool horizontal, vertical;
    } cases[] = {
        {{300, 200}, true, true},
        {{700, 200}, false, true},
        {{300, 500}, true, false},
        {{600, 400}, false, false},
        {{900, 700}, false, false},
    };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The margins are known only once the window is on screen, hence the wait before this.
    const QMargins frame = form.windowHandle()->frameMargins();
    for (const auto& c : cases) {
        // SetBounds takes the outer frame, so the frame's margins are added to arrive at the
        // wanted client size.
        form.SetBounds(0, 0, c.client.width() + frame.left() + frame.right(),
                       c.client.height() + frame.top() + frame.bottom());
        QCoreApplication::processEvents();
        ASSERT_EQ(form.size(), c.client);
        EXPECT_EQ(form.horizontalScrollBar()->isVisible(), c.horizontal) << c.client.width() << "x" << c.client.height();
        EXPECT_EQ(form.verticalScrollBar()->isVisible(), c.vertical) << c.client.width() << "x" << c.client.height();
        // The content area covers the client area, and scrolls as far as the range.
        const QSize viewport = form.viewport()->size();
        EXPECT_EQ(form.Content()->size(), QSize(600, 400).expandedTo(viewport));
        // Measured from the viewport and not from the client size, because a visible scroll bar
        // may take room from it and so lengthen the scroll on the other axis.
        EXPECT_EQ(form.horizontalScrollBar()->maximum(), std::max(0, 600 - viewport.width()));
        EXPECT_EQ(form.verticalScrollBar()->maximum(), std::max(0, 400 - viewport.height()));
    }
}

TEST(form, the_bounds_are_the_outer_frame_once_the_frame_is_known) {
    TForm form;
    form.SetBounds(120, 180, 500, 400);
    EXPECT_EQ(form.geometry(), QRect(120, 180, 500, 400));  // no frame known yet
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.frameGeometry(), QRect(120, 180, 500, 400));
    EXPECT_EQ(form.geometry(), QRect(120, 180, 500, 400).marginsRemoved(form.windowHandle()->frameMargins()));

    // Once the frame has been allowed for, the form must not go back to its earlier bounds when
    // the size changes.
    form.resize(300, 200);  // the user's size is kept
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(300, 200));
}

TEST(form, the_initial_focus_selects_the_whole_field_and_closing_is_announced) {
    TForm form;
    auto* first = new TEdit(form.Content());
    first->setGeometry(10, 10, 97, 28);
    first->setText(QStringLiteral("0,0"));
    auto* second = new TEdit(form.Content());
    second->setGeometry(10, 50, 97, 28);
    second->setText(QStringLiteral("12,5"));
    first->setFocus();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(first->hasFocus());
    EXPECT_EQ(first->selectedText(), QStringLiteral("0,0"));
    // The typed 7 replaces the text because all of it is selected; otherwise it would be inserted
    // beside the old digits.
    QTest::keyClicks(first, QStringLiteral("7"));
    EXPECT_EQ(first->text(), QStringLiteral("7"));
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(second->selectedText(), QStringLiteral("12,5"));

    int closed = 0;
    QObject::connect(&form, &TForm::closed, [&] { ++closed; });
    // Hiding is not closing: only close() may emit the signal, and once.
    form.hide();
    EXPECT_EQ(closed, 0);
    form.show();
    form.close();
    EXPECT_EQ(closed, 1);
}

// A screen reader announces a window by its role; QScrollArea's own is the filler's.
TEST(form, a_screen_reader_sees_a_window_named_by_its_caption) {
    TForm form;
    form.SetCaption(QStringLiteral("Справка"));
    // Qt keeps and frees the interface itself, so the test must not delete it.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Справка"));

    // Only a top-level form is a window.
    TForm inner(&form);
    QAccessibleInterface* embedded = QAccessible::queryAccessibleInterface(&inner);
    ASSERT_NE(embedded, nullptr);
    EXPECT_NE(embedded->role(), QAccessible::Window);
}

}  // namespace

// The application's style makes the overflow buttons' icons only when they are drawn; what
// it gives, for them and for every other icon, is what the style Qt chose gives.
TEST(deferred_icons, every_standard_icon_is_the_chosen_style_s_own) {
    auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    // A fresh style of the same name as the proxy's base, without the proxy around it, serves as
    // the reference.
    const std::unique_ptr<QStyle> chosen(QStyleFactory::create(proxy->baseStyle()->name()));
    ASSERT_NE(chosen, nullptr);
    // QIcon has no comparison of its own, so two icons count as the same when their sizes and
    // their drawn pixels agree, both enabled and disabled.
    const auto same = [](const QIcon& icon, const QIcon& expected) {
        EXPECT_EQ(icon.isNull(), expected.isNull());
        EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
        for (int size : {16, 24, 32})
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                EXPECT_EQ(icon.actualSize(QSize(size, size), mode), expected.actualSize(QSize(size, size), mode)) << size;
                EXPECT_EQ(icon.pixmap(size, mode).toImage(), expected.pixmap(size, mode).toImage()) << size;
            }
    };
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxCritical, QStyle::SP_TitleBarCloseButton}) {
        SCOPED_TRACE(int(which));
        same(QApplication::style()->standardIcon(which), chosen->standardIcon(which));
    }

    // The menu bar's own overflow button, shown once the menus do not fit.
    QMenuBar bar;
    for (int i = 0; i < 12; ++i) bar.addMenu(QStringLiteral("Меню %1").arg(i));
    // Twelve menus cannot fit in 120 pixels, so the bar has to show its overflow button, which is
    // found by the object name Qt gives it.
    bar.resize(120, bar.sizeHint().height());
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    EXPECT_TRUE(overflow->isVisible());
    same(overflow->icon(), chosen->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
}
