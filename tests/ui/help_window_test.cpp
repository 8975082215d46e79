// The help window on its own, laid out for its design resolution (120 pixels per inch)
// unless a case says otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextDocument>

#include <algorithm>

#include "control_scroll_bar.h"
#include "unit2.h"
#include "window/help_text.h"

namespace {

constexpr double design_dpi = 120;

class HelpWindow : public ::testing::Test {
protected:
    TForm2 form{nullptr, design_dpi};

    QScrollBar& h() { return *form.horizontalScrollBar(); }
    QScrollBar& v() { return *form.verticalScrollBar(); }

    // The window's client area, the inner border and any scroll bars included.
    void show_with_client_size(int width, int height) {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.resize(width, height);
        QApplication::processEvents();
        ASSERT_EQ(form.size(), QSize(width, height));
    }
};

// The rectangle of one part of a scroll bar as its style lays it out.
QRect part_of(const QScrollBar& bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

int lightness_of(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

}  // namespace

TEST_F(HelpWindow, IsCreatedHiddenWithItsPlaceCaptionAndFixedContentArea) {
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Bounds(), QRect(339, 6, 739, 1020));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Справка о программе \"quorvatex\" (кворватекс)"));
    EXPECT_EQ(form.ScrollRange(), QSize(800, 977));
    EXPECT_EQ(h().value(), 0);
    EXPECT_EQ(v().value(), 0);

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.frameGeometry(), QRect(339, 6, 739, 1020));
}

// A 3-pixel border in the button-face colour, then the page in the window colour with the
// text in the window-text colour, although the page is disabled, 8 pixels in from its edge.
TEST_F(HelpWindow, DrawsTheBorderThePageAndTheDisabledTextInTheirColours) {
    show_with_client_size(739, 1020);
    const QImage window = form.grab().toImage();
    const QColor button_face = form.palette().color(QPalette::Active, QPalette::Button);
    const QColor page = form.RichEdit1->palette().color(QPalette::Active, QPalette::Base);
    const QColor ink = form.RichEdit1->palette().color(QPalette::Active, QPalette::Text);
    ASSERT_NE(button_face, page);
    for (const QPoint border : {QPoint(0, 0), QPoint(2, 2), QPoint(2, 500), QPoint(400, 2)})
        EXPECT_EQ(window.pixelColor(border), button_face) << border.x() << "," << border.y();
    for (const QPoint inside : {QPoint(3, 3), QPoint(10, 3), QPoint(3, 10)})
        EXPECT_EQ(window.pixelColor(inside), page) << inside.x() << "," << inside.y();

    const QImage text = form.RichEdit1->grab().toImage();
    int darkest = lightness_of(text.pixel(0, 0));
    QPoint first_ink(text.width(), text.height());
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x) {
            const QRgb pixel = text.pixel(x, y);
            darkest = std::min(darkest, lightness_of(pixel));
            if (pixel != page.rgb()) first_ink = QPoint(std::min(first_ink.x(), x), std::min(first_ink.y(), y));
        }
    }
    EXPECT_EQ(darkest, lightness_of(ink.rgb()));
    EXPECT_GE(first_ink.x(), TRichEdit::Margin);
    EXPECT_LE(first_ink.x(), TRichEdit::Margin + 2);
    EXPECT_GE(first_ink.y(), TRichEdit::Margin);
    EXPECT_LE(first_ink.y(), TRichEdit::Margin + 8);
}

TEST_F(HelpWindow, TextAreaIsAPlainDisabledReadOnlyPageInTimesBoldTwentyPixels) {
    // Made with the window's first show, not with the main window's start.
    EXPECT_EQ(form.RichEdit1, nullptr);
    form.show();
    ASSERT_NE(form.RichEdit1, nullptr);
    TRichEdit& text = *form.RichEdit1;
    EXPECT_EQ(text.objectName(), QStringLiteral("RichEdit1"));
    EXPECT_EQ(text.parentWidget(), form.Content());
    EXPECT_EQ(text.geometry(), QRect(QPoint(0, 0), form.Content()->size()));
    EXPECT_FALSE(text.isEnabled());
    EXPECT_TRUE(text.isReadOnly());
    EXPECT_EQ(text.lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_EQ(text.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(text.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(text.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(text.font().family(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(text.font().bold());
    EXPECT_EQ(text.font().pixelSize(), 20);
    EXPECT_EQ(text.document()->blockCount(), 44);
    EXPECT_EQ(text.toPlainText().toStdString(), std::string(help_text()));
    // Shown again, the same page.
    form.hide();
    form.show();
    EXPECT_EQ(form.RichEdit1, &text);
    EXPECT_EQ(form.Content()->findChildren<TRichEdit*>().size(), 1);
    EXPECT_EQ(text.toPlainText().toStdString(), std::string(help_text()));
}

// The client area against the 800 x 977 content area: a bar shows only while the client
// is smaller in its direction (a bar's own 20 pixels count), and the page fills whatever
// is larger.
TEST_F(HelpWindow, ShowsEachScrollBarOnlyWhileTheClientIsSmallerAndThePageFillsTheRest) {
    const struct {
        int width, height;
        bool horizontal, vertical;
    } cases[] = {
        {500, 500, true, true},
        {806, 500, true, true},    // the vertical bar takes the width the page needs
        {826, 500, false, true},
        {729, 1003, true, false},
        {729, 1002, true, true},   // the horizontal bar takes the height the page needs
        {806, 983, false, false},  // exactly the content area plus the border
        {1000, 1100, false, false},
    };
    for (const auto& c : cases) {
        show_with_client_size(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(h().isVisible(), c.horizontal);
        EXPECT_EQ(v().isVisible(), c.vertical);
        const QSize client = form.viewport()->size();
        EXPECT_EQ(client, QSize(c.width - 6 - (c.vertical ? 20 : 0), c.height - 6 - (c.horizontal ? 20 : 0)));
        EXPECT_EQ(form.RichEdit1->size(), QSize(std::max(800, client.width()), std::max(977, client.height())));
    }
}

TEST_F(HelpWindow, ScrolledFullyRightAndDownShowsTheContentAreasEnd) {
    show_with_client_size(500, 500);
    const QWidget* client = form.viewport();
    EXPECT_EQ(form.RichEdit1->mapTo(client, QPoint(0, 0)), QPoint(0, 0));
    h().setValue(h().maximum());
    v().setValue(v().maximum());
    EXPECT_EQ(form.RichEdit1->mapTo(client, QPoint(800, 977)), QPoint(client->width(), client->height()));
}

TEST_F(HelpWindow, ScrollBarsAreTwentyPixelsThickWithTwentyPixelArrowsInTheInactiveCaptionColour) {
    show_with_client_size(500, 500);
    EXPECT_EQ(v().width(), 20);
    EXPECT_EQ(h().height(), 20);
    for (QScrollBar* bar : {&v(), &h()}) {
        SCOPED_TRACE(bar == &v() ? "vertical" : "horizontal");
        for (const auto arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine})
            EXPECT_EQ(part_of(*bar, arrow).size(), QSize(20, 20));
        EXPECT_EQ(bar->palette().color(QPalette::Button), clInactiveCaption);
        EXPECT_EQ(bar->palette().color(QPalette::Window), clInactiveCaption);
    }
}

TEST_F(HelpWindow, TextAreaTakesNoFocusAndNoSelectionFromClicksDragsOrTab) {
    show_with_client_size(739, 1020);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget* page = form.RichEdit1->viewport();
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(100, 40));
    QTest::mouseDClick(page, Qt::LeftButton, {}, QPoint(100, 40));
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(page, QPoint(400, 300));
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(400, 300));
    QTest::keyClick(&form, Qt::Key_Tab);
    QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(form.RichEdit1->hasFocus());
    EXPECT_NE(QApplication::focusWidget(), form.RichEdit1);
    EXPECT_FALSE(form.RichEdit1->textCursor().hasSelection());
}

// Laid out at 120 pixels per inch; elsewhere the content area and the text scale with the
// screen, once, when the window is created. The window's own place and size do not.
TEST(HelpWindowScaling, ScalesContentAndFontWithTheScreensResolution) {
    const struct {
        double dpi;
        double factor;
        QSize content;
        int font_pixels;
    } cases[] = {
        {96, 0.8, {640, 782}, 16},
        {120, 1.0, {800, 977}, 20},
        {144, 1.2, {960, 1172}, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi");
        EXPECT_DOUBLE_EQ(help_window_scale(c.dpi), c.factor);
        TForm2 form(nullptr, c.dpi);
        EXPECT_EQ(form.ScrollRange(), c.content);
        form.show();
        ASSERT_NE(form.RichEdit1, nullptr);
        EXPECT_EQ(form.RichEdit1->font().pixelSize(), c.font_pixels);
        EXPECT_EQ(form.Bounds(), QRect(339, 6, 739, 1020));
    }
}
