// Up and Down in the real window: the field above or below in the same column, and the
// window scrolled to it as for Tab.

#include <gtest/gtest.h>

#include <QScrollBar>

#include <string>
#include <vector>

#include "grid_fixture.h"

namespace {

// The window smaller than the grid both ways, whatever the screen it opened on.
class grid_keys : public grid_fixture {
protected:
    void SetUp() override {
        grid_fixture::SetUp();
        form->SetBounds(0, 0, 800, 600);
        QCoreApplication::processEvents();
        ASSERT_LT(client_width(), 2448 - 100);
        ASSERT_LT(client_height(), 700);
    }
    QString focused() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    QPoint scroll() const { return {form->horizontalScrollBar()->value(), form->verticalScrollBar()->value()}; }
    int client_width() const { return form->viewport()->width(); }
    int client_height() const { return form->viewport()->height(); }
    void press(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
};

TEST_F(grid_keys, up_and_down_move_within_the_column_and_stop_at_its_ends) {
    // Each start is focused from the top left, which scrolls it into view just far enough.
    const struct {
        const char* from;
        Qt::Key key;
        const char* to;
        bool scrolls;  // whether the window scrolls after the focus arrived in `from`
    } cases[] = {
        {"a0101", Qt::Key_Up, "a0101", false},   {"a0101", Qt::Key_Down, "a0201", false},
        {"a1601", Qt::Key_Down, "a1601", false}, {"a1601", Qt::Key_Up, "a1501", false},
        {"y01", Qt::Key_Up, "y01", false},       {"y01", Qt::Key_Down, "y02", false},
        {"y16", Qt::Key_Down, "y16", false},     {"y16", Qt::Key_Up, "y15", false},
        {"x08", Qt::Key_Up, "x07", false},       {"x08", Qt::Key_Down, "x09", true},
        {"a0809", Qt::Key_Up, "a0709", false},   {"a0809", Qt::Key_Down, "a0909", true},
    };
    for (const auto& c : cases) {
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        form->horizontalScrollBar()->setValue(0);
        form->verticalScrollBar()->setValue(0);
        field(c.from)->setFocus(Qt::TabFocusReason);
        const QPoint before = scroll();
        press(c.key);
        EXPECT_EQ(focused(), QString::fromLatin1(c.to)) << c.from;
        // Arriving as with Tab: the whole text selected, ready to be typed over.
        EXPECT_EQ(field(c.to)->selectedText(), field(c.to)->text()) << c.from;
        const QPoint after = scroll();
        if (!c.scrolls) {
            EXPECT_EQ(after, before) << c.from << " → " << c.to;
        } else {
            // Just far enough down: the field's bottom edge at the client area's.
            EXPECT_EQ(after.x(), before.x()) << c.from << " → " << c.to;
            EXPECT_EQ(after.y(), field(c.to)->geometry().bottom() + 1 - client_height()) << c.from << " → " << c.to;
        }
    }
}

TEST_F(grid_keys, walking_a_column_down_and_up_scrolls_as_tab_does) {
    const struct {
        const char* top;
        const char* bottom;
        int top_edge, bottom_edge;  // of the first and the last field
    } columns[] = {
        {"a0101", "a1601", 160, 1148},
        {"y01", "y16", 160, 1147},
        {"x01", "x16", 160, 1147},
    };
    for (const auto& c : columns) {
        form->verticalScrollBar()->setValue(0);
        field(c.top)->setFocus(Qt::TabFocusReason);
        const int h = form->horizontalScrollBar()->value();
        for (int i = 0; i < 15; ++i) press(Qt::Key_Down);
        EXPECT_EQ(focused(), QString::fromLatin1(c.bottom));
        EXPECT_EQ(scroll(), QPoint(h, c.bottom_edge - client_height())) << c.bottom;
        for (int i = 0; i < 15; ++i) press(Qt::Key_Up);
        EXPECT_EQ(focused(), QString::fromLatin1(c.top));
        EXPECT_EQ(scroll(), QPoint(h, c.top_edge)) << c.top;  // its top edge at the client area's
    }
}

TEST_F(grid_keys, left_right_and_the_arrows_with_a_modifier_keep_their_meaning) {
    TEdit* a0505 = field("a0505");
    a0505->setFocus(Qt::OtherFocusReason);
    a0505->setCursorPosition(2);
    press(Qt::Key_Left);
    EXPECT_EQ(a0505->cursorPosition(), 1);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(a0505->cursorPosition(), 3);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Up, Qt::ControlModifier);
    press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(focused(), QStringLiteral("a0505"));
    EXPECT_EQ(a0505->text(), QStringLiteral("a0505"));
    // The numeric keypad's arrows are Up and Down too.
    press(Qt::Key_Down, Qt::KeypadModifier);
    EXPECT_EQ(focused(), QStringLiteral("a0605"));
}

}  // namespace
