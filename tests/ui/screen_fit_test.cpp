// The main and help windows on screens of every common size: each opens as laid out where
// that fits the screen's available area, else moved and then shrunk just enough to lie
// wholly inside it, frame included; the grid keeps its size and scrolls.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <memory>
#include <ostream>

#include "screen_area.h"
#include "unit1.h"
#include "unit2.h"

namespace {

// The available area the windows open on, for as long as it lives.
class test_screen {
public:
    explicit test_screen(QRect area)
        : previous_(set_screen_area_source([area](const QRect&) { return area; })) {}
    ~test_screen() { set_screen_area_source(previous_); }
    test_screen(const test_screen&) = delete;
    test_screen& operator=(const test_screen&) = delete;

private:
    screen_area_source previous_;
};

void show_and_wait(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
}

struct screen_case {
    const char* name;
    QRect area;
    QRect main, help;  // the frames they open with
};

void PrintTo(const screen_case& c, std::ostream* os) {
    *os << c.name;
}

constexpr QRect main_as_laid_out(120, 180, 1359, 915);
constexpr QRect help_as_laid_out(339, 6, 739, 1020);

class screen_fit : public ::testing::TestWithParam<screen_case> {};

TEST_P(screen_fit, both_windows_open_inside_the_available_area) {
    const screen_case& c = GetParam();
    test_screen screen(c.area);
    TForm1 main;
    TForm2 help(nullptr, 96);
    show_and_wait(main);
    show_and_wait(help);
    EXPECT_EQ(main.frameGeometry(), c.main);
    EXPECT_EQ(help.frameGeometry(), c.help);
    EXPECT_TRUE(c.area.contains(main.frameGeometry()));
    EXPECT_TRUE(c.area.contains(help.frameGeometry()));

    // The grid as laid out, reached through both scroll bars from end to end.
    EXPECT_EQ(main.Content()->size(), QSize(2448, 1148));
    EXPECT_TRUE(main.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(main.verticalScrollBar()->isVisible());
    EXPECT_EQ(main.horizontalScrollBar()->maximum(), 2448 - main.viewport()->width());
    EXPECT_EQ(main.verticalScrollBar()->maximum(), 1148 - main.viewport()->height());
}

INSTANTIATE_TEST_SUITE_P(
    screens, screen_fit,
    ::testing::Values(
        screen_case{"laptop_1366x768", {0, 0, 1366, 768}, {7, 0, 1359, 768}, {339, 0, 739, 768}},
        screen_case{"scaled_1280x720", {0, 0, 1280, 720}, {0, 0, 1280, 720}, {339, 0, 739, 720}},
        screen_case{"netbook_1024x600", {0, 0, 1024, 600}, {0, 0, 1024, 600}, {285, 0, 739, 600}},
        // Only the main window's bottom edge, at 1095, is off: moved up, not shrunk.
        screen_case{"full_hd_1920x1080", {0, 0, 1920, 1080}, {120, 165, 1359, 915}, help_as_laid_out},
        screen_case{"wide_2560x1440", {0, 0, 2560, 1440}, main_as_laid_out, help_as_laid_out},
        screen_case{"panel_on_top_1366x768", {0, 27, 1366, 741}, {7, 27, 1359, 741}, {339, 27, 739, 741}},
        // The second monitor of a pair, right of a 1920 pixel one.
        screen_case{"second_monitor", {1920, 0, 1366, 768}, {1920, 0, 1359, 768}, {1920, 0, 739, 768}},
        screen_case{"monitor_below_the_primary", {0, 1080, 1366, 768}, {7, 1080, 1359, 768},
                    {339, 1080, 739, 768}}),
    [](const ::testing::TestParamInfo<screen_case>& info) { return std::string(info.param.name); });

TEST(screen_fit, fits_once_on_the_first_showing_and_then_leaves_the_window_as_the_user_left_it) {
    std::unique_ptr<test_screen> screen = std::make_unique<test_screen>(QRect(0, 0, 1366, 768));
    TForm1 main;
    show_and_wait(main);
    ASSERT_EQ(main.frameGeometry(), QRect(7, 0, 1359, 768));

    const QMargins frame = main.windowHandle()->frameMargins();
    main.move(40, 50);  // as the user leaves it
    main.resize(QSize(1300, 700).shrunkBy(frame));
    QCoreApplication::processEvents();
    screen = std::make_unique<test_screen>(QRect(0, 0, 1024, 600));  // another screen now
    main.hide();
    show_and_wait(main);
    EXPECT_EQ(main.frameGeometry(), QRect(40, 50, 1300, 700));
}

}  // namespace
