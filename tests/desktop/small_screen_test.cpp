// Both windows on a real X server under a real window manager (see on_x_server.py), on a
// screen smaller than they are laid out for: each lies wholly on the screen, title bar
// included, its scroll bars too, and every field can be scrolled into the visible part of
// the window with the bars alone. A message box stays on the screen as well.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "message_box.h"
#include "modal_closer.h"
#include "screen_area.h"
#include "size_choice.h"
#include "unit1.h"
#include "unit2.h"

namespace {

constexpr int wait_ms = 10000;

// The frames the windows open with on the screens the tests run on (logical pixels).
struct expected_frames {
    QRect main, help;
};
const std::map<std::pair<int, int>, expected_frames> frames_for_screen = {
    {{1366, 768}, {{7, 0, 1359, 768}, {339, 0, 739, 768}}},
    {{1280, 720}, {{0, 0, 1280, 720}, {339, 0, 739, 720}}},  // 1920 x 1080 at 150 %
};

QRect screen_area() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QRect on_screen(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// Mapped, framed by the window manager, and placed: Qt learns each from the X server.
bool settled_inside(const QWidget& window) {
    return window.isVisible() && window.windowHandle() && !window.windowHandle()->frameMargins().isNull() &&
           screen_area().contains(window.frameGeometry());
}

void expect_settled(const QWidget& window, const QRect& expected) {
    const bool settled = QTest::qWaitFor([&] { return settled_inside(window); }, wait_ms);
    EXPECT_TRUE(settled) << window.windowTitle().toStdString() << ": frame at "
                         << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
                         << window.frameGeometry().width() << "x" << window.frameGeometry().height();
    if (expected.isValid()) {
        // At a fractional scale the frame's logical size is rounded: a pixel either way.
        const double ratio = window.devicePixelRatioF();
        const int slack = ratio == std::floor(ratio) ? 0 : 1;
        const auto as_expected = [&] {
            const QRect frame = window.frameGeometry();
            return std::abs(frame.left() - expected.left()) <= slack && std::abs(frame.top() - expected.top()) <= slack &&
                   std::abs(frame.right() - expected.right()) <= slack &&
                   std::abs(frame.bottom() - expected.bottom()) <= slack;
        };
        // The window manager may still be answering the last correction.
        (void)QTest::qWaitFor(as_expected, wait_ms);
        EXPECT_TRUE(as_expected()) << window.windowTitle().toStdString() << ": frame at " << window.frameGeometry().x()
                                   << "," << window.frameGeometry().y() << " " << window.frameGeometry().width()
                                   << "x" << window.frameGeometry().height();
    }
}

// The window's scroll bars that show (those it needs), wholly on the screen.
void expect_scroll_bars_on_screen(const TForm& form) {
    for (const QScrollBar* bar : {form.horizontalScrollBar(), form.verticalScrollBar()}) {
        if (!bar->isVisible()) continue;
        EXPECT_TRUE(screen_area().contains(on_screen(*bar)))
            << form.windowTitle().toStdString() << ": a scroll bar at " << on_screen(*bar).x() << ","
            << on_screen(*bar).y();
    }
}

// Every position the bars' arrow buttons step through, from one end to the other.
template <class Visit>
void step_through(QScrollBar& bar, Visit visit) {
    bar.setValue(bar.minimum());
    for (;;) {
        visit();
        if (bar.value() == bar.maximum()) return;
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
}

class small_screen : public ::testing::Test {
protected:
    void SetUp() override {
        set_screen_area_source({});  // the X server's screen, not the tests' usual desktop
        const QRect area = screen_area();
        const auto known = frames_for_screen.find({area.width(), area.height()});
        if (known != frames_for_screen.end() && area.topLeft() == QPoint(0, 0)) expected = known->second;
        main = std::make_unique<TForm1>();
        help = std::make_unique<TForm2>();
        Form1 = main.get();
        Form2 = help.get();
        main->show();
    }
    void TearDown() override {
        Form1 = nullptr;
        Form2 = nullptr;
    }

    expected_frames expected;
    std::unique_ptr<TForm1> main;
    std::unique_ptr<TForm2> help;
};

TEST_F(small_screen, both_windows_lie_on_the_screen_and_every_field_can_be_scrolled_into_view) {
    expect_settled(*main, expected.main);
    ASSERT_TRUE(main->horizontalScrollBar()->isVisible());
    ASSERT_TRUE(main->verticalScrollBar()->isVisible());
    expect_scroll_bars_on_screen(*main);

    // The part of the grid one can see: the viewport, wherever it is on the screen.
    const QRect visible = on_screen(*main->viewport()).intersected(screen_area());
    const QList<QLineEdit*> fields = main->Content()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(fields.size(), 288);
    QSet<QString> seen;
    step_through(*main->verticalScrollBar(), [&] {
        step_through(*main->horizontalScrollBar(), [&] {
            for (const QLineEdit* field : fields)
                if (visible.contains(on_screen(*field))) seen.insert(field->objectName());
        });
    });
    QStringList unseen;
    for (const QLineEdit* field : fields)
        if (!seen.contains(field->objectName())) unseen << field->objectName();
    EXPECT_TRUE(unseen.isEmpty()) << unseen.join(u' ').toStdString();

    // The help button opens the help window, and its whole page can be scrolled into view.
    QTest::mouseClick(main->Button3, Qt::LeftButton);
    expect_settled(*help, expected.help);
    ASSERT_TRUE(help->verticalScrollBar()->isVisible());  // shrunk: it scrolls
    expect_scroll_bars_on_screen(*help);
    help->horizontalScrollBar()->setValue(help->horizontalScrollBar()->maximum());
    help->verticalScrollBar()->setValue(help->verticalScrollBar()->maximum());
    const QRect page = on_screen(*help->Content());
    const QRect page_end(page.bottomRight(), QSize(1, 1));
    EXPECT_TRUE(on_screen(*help->viewport()).intersected(screen_area()).contains(page_end));
}

TEST_F(small_screen, a_message_box_stays_on_the_screen) {
    expect_settled(*main, expected.main);
    bool inside = false;
    QRect box_frame;
    modal_closer closer([&](QMessageBox& box) {
        inside = QTest::qWaitFor([&] { return settled_inside(box); }, wait_ms);
        box_frame = box.frameGeometry();
    });
    message_box("Линейная система не имеет решения");
    ASSERT_TRUE(closer.seen);
    EXPECT_TRUE(inside) << box_frame.x() << "," << box_frame.y() << " " << box_frame.width() << "x"
                        << box_frame.height();
}

// At size 3 the whole system is in sight at once, with no scrolling: A, Y, X and Button1
// inside the client area, which lies on the screen between the menu bar and the status line.
TEST_F(small_screen, at_size_3_a_y_x_and_button1_are_all_in_sight) {
    expect_settled(*main, expected.main);
    // Zero on whatever decimal separator the server's locale has.
    for (auto* field : main->Content()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        field->setText(QStringLiteral("0"));
    ASSERT_TRUE(main->sizes->choose(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(main->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(main->verticalScrollBar()->value(), 0);
    const QRect visible = on_screen(*main->viewport()).intersected(screen_area());
    std::vector<const QWidget*> wanted{main->Button1};
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c) wanted.push_back(main->a[r][c]);
        wanted.push_back(main->y[r]);
        wanted.push_back(main->x[r]);
    }
    for (const QWidget* control : wanted)
        EXPECT_TRUE(visible.contains(on_screen(*control))) << control->objectName().toStdString();
}

}  // namespace
