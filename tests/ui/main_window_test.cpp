/*
 * Checks the main window's layout, captions, fonts, tab order, scrolling and first solve against
 * fixed numbers and texts. The fixture builds a new, still hidden form for each test, and controls
 * are looked up by object name among the direct children of its content area. Tests of focus,
 * typing or scroll bars call show() first, since they need an active window, while the others read
 * the form as constructed. Control positions are in content coordinates, so a scroll offset
 * follows from a control's edge and the viewport's size.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

#include "error_recorder.h"
#include "main_menu.h"
#include "status_line.h"
#include "number_text.h"
#include "unit1.h"
#include "window/maker.h"

namespace {

// Pads to the width used in object names: 3 gives "03" and 12 gives "12", so row 3, column 12 is
// a0312.
QString two_digits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// Every focusable control in the order Tab visits it.
QStringList tab_order_names() {
    QStringList names;
    // The matrix goes row by row, so a0116 is followed by a0201. The list has 256 + 16 + 16 fields
    // and 3 buttons, 291 names, with the buttons last, which the field test relies on when it cuts
    // them off.
    for (int r = 1; r <= 16; ++r)
        for (int c = 1; c <= 16; ++c) names << QStringLiteral("a") + two_digits(r) + two_digits(c);
    for (int r = 1; r <= 16; ++r) names << QStringLiteral("y") + two_digits(r);
    for (int r = 1; r <= 16; ++r) names << QStringLiteral("x") + two_digits(r);
    names << QStringLiteral("Button1") << QStringLiteral("Button2") << QStringLiteral("Button3");
    return names;
}

// Labels carry no name to search by, so the link is the buddy. The result is null when no sibling
// label has this field as its buddy.
QLabel* label_of(const QWidget* field) {
    for (auto* label : field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == field) return label;
    return nullptr;
}

class main_window : public ::testing::Test {
protected:
    template <class T = QWidget>
    T* control(const QString& name) const {
        // A control of the wrong type is not found either. The failure is recorded with the name
        // and null is returned, without ending the test.
        auto* found = form->Content()->findChild<T*>(name, Qt::FindDirectChildrenOnly);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    void show() {
        form->show();
        form->activateWindow();
        // Keyboard focus exists only in an active window. Without this wait
        // QApplication::focusWidget() could still be null when a test sends its first key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QString focused() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
};

TEST_F(main_window, controls_stand_where_the_layout_puts_them) {
    // Matrix fields step by 128 across and 64 down: a0312 stands at 16 + 11 * 128 = 1424 and 160 +
    // 2 * 64 = 288. The Y and X columns keep the 64 step down to row 13 at 928, but row 14 is at
    // 991, not 992, and row 16 at 1119, one pixel above the matrix row beside it.
    const struct {
        const char* name;
        QRect bounds;
    } cases[] = {
        {"a0101", {16, 160, 97, 28}},   {"a0116", {1936, 160, 97, 28}}, {"a1601", {16, 1120, 97, 28}},
        {"a1616", {1936, 1120, 97, 28}}, {"a0312", {1424, 288, 97, 28}}, {"y01", {2144, 160, 97, 28}},
        {"y13", {2144, 928, 97, 28}},   {"y14", {2144, 991, 97, 28}},   {"y16", {2144, 1119, 97, 28}},
        {"x01", {2351, 160, 97, 28}},   {"x14", {2351, 991, 97, 28}},   {"x16", {2351, 1119, 97, 28}},
        {"Button1", {24, 80, 2217, 41}}, {"Button2", {24, 24, 369, 41}}, {"Button3", {432, 24, 401, 41}},
    };
    for (const auto& c : cases)
        if (auto* found = control(QString::fromLatin1(c.name))) {
            EXPECT_EQ(found->geometry(), c.bounds) << c.name;
        }
    // The range ends at the outermost edges: x01 reaches 2351 + 97 = 2448 and a1601 reaches 1120 +
    // 28 = 1148.
    EXPECT_EQ(form->ScrollRange(), QSize(2448, 1148));
}

TEST_F(main_window, each_field_has_its_caption_label_above_it) {
    // Each label is 24 pixels above its field, but the shift to the right differs: 8 for A, 16 for
    // Y and 25 for X.
    const struct {
        const char* field;
        const char* caption;
        QPoint position;
    } cases[] = {
        {"a0101", "A [1][1]", {24, 136}},      {"a0312", "A [3][12]", {1432, 264}},
        {"a1616", "A [16][16]", {1944, 1096}}, {"y01", "Y[1]", {2160, 136}},
        {"y14", "Y[14]", {2160, 967}},         {"y16", "Y[16]", {2160, 1095}},
        {"x01", "X[1]", {2376, 136}},          {"x16", "X[16]", {2376, 1095}},
    };
    for (const auto& c : cases) {
        auto* field = control(QString::fromLatin1(c.field));
        QLabel* label = field ? label_of(field) : nullptr;
        ASSERT_NE(label, nullptr) << c.field;
        EXPECT_EQ(label->text(), QString::fromLatin1(c.caption)) << c.field;
        EXPECT_EQ(label->pos(), c.position) << c.field;
        EXPECT_EQ(label->height(), 20) << c.field;
        // The label is exactly as wide as its text in its own font, so the expected width is
        // measured rather than fixed.
        EXPECT_EQ(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << c.field;
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        // A screen reader names the field after its label.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(c.caption)) << c.field;
    }
    // One label for each of the 256 + 16 + 16 fields, and no others directly on the content area.
    EXPECT_EQ(form->Content()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 288);
}

TEST_F(main_window, has_exactly_the_288_fields_all_holding_zero) {
    const auto fields = form->Content()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(fields.size(), 288);
    QSet<QString> names;
    for (auto* field : fields) {
        names.insert(field->objectName());
        EXPECT_EQ(field->text(), QStringLiteral("0,0")) << field->objectName().toStdString();
    }
    QStringList expected = tab_order_names();
    expected.erase(expected.end() - 3, expected.end());
    // A set drops duplicates, so two fields sharing a name would leave one of the 288 expected
    // names missing.
    EXPECT_EQ(names, QSet<QString>(expected.begin(), expected.end()));
    // The arrays the command uses hold the same fields.
    EXPECT_EQ(form->a[2][11]->objectName(), QStringLiteral("a0312"));
    // The arrays count from 0 and the names from 1.
    EXPECT_EQ(form->y[13]->objectName(), QStringLiteral("y14"));
    EXPECT_EQ(form->x[15]->objectName(), QStringLiteral("x16"));
}

TEST_F(main_window, window_caption_fonts_colours_and_button_captions) {
    EXPECT_EQ(form->Bounds(), QRect(120, 180, 1359, 915));
    // The version is joined to the literals around it by the preprocessor, so the macro has to
    // expand to a string literal.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("quorvatex v." QUORVATEX_VERSION "  ") + QString::fromUtf8(maker_notice) +
                                       QStringLiteral("  ") + QString::fromUtf8(maker_web_address));

    const QFont window_font = form->font();
    EXPECT_EQ(window_font.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(window_font.pixelSize(), 18);
    EXPECT_TRUE(window_font.bold());
    // Fields, labels and Button2 share the window's font. Button1 differs, at 20 pixels instead of
    // 18.
    EXPECT_EQ(control("a0101")->font(), window_font);
    EXPECT_EQ(label_of(control("x16"))->font(), window_font);
    EXPECT_EQ(control("Button2")->font(), window_font);
    const QFont button1_font = control("Button1")->font();
    EXPECT_EQ(button1_font.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(button1_font.pixelSize(), 20);
    EXPECT_TRUE(button1_font.bold());
    EXPECT_EQ(control("Button1")->palette().color(QPalette::ButtonText), QColor(Qt::black));
    EXPECT_EQ(control("a0103")->palette().color(QPalette::Text), QColor(Qt::black));
    // This field follows the form's palette where a0103 is fixed to black. The two can be told
    // apart only under a palette whose text colour is not black.
    EXPECT_EQ(control("a0102")->palette().color(QPalette::Text), form->palette().color(QPalette::Text));

    const QString sentence = QStringLiteral("Введите матрицу A,  столбец Y и нажмите эту кнопку");
    EXPECT_EQ(sentence.size(), 50);
    const QString caption = control<QPushButton>("Button1")->text();
    // Three sentences of 50 characters with gaps of 43 and 60 blanks: 150 + 103 = 253. The lengths
    // catch a lost blank that is hard to see in the text.
    EXPECT_EQ(caption.size(), 253);
    EXPECT_EQ(caption, sentence + QString(43, QLatin1Char(' ')) + sentence + QString(60, QLatin1Char(' ')) + sentence);
    EXPECT_EQ(control<QPushButton>("Button2")->text(), QStringLiteral("Сайт автора и программы"));
    EXPECT_EQ(control<QPushButton>("Button3")->text(), QStringLiteral("Справка о программе"));
}

TEST_F(main_window, opens_with_the_button_face_background_and_both_scroll_bars) {
    show();
    EXPECT_EQ(form->frameGeometry(), QRect(120, 180, 1359, 915));
    EXPECT_TRUE(form->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(form->verticalScrollBar()->isVisible());
    // At the maximum the content's far edge meets the viewport's, so the range is the content size
    // less the visible part.
    EXPECT_EQ(form->horizontalScrollBar()->maximum(), 2448 - form->viewport()->width());
    EXPECT_EQ(form->verticalScrollBar()->maximum(), 1148 - form->viewport()->height());
    // Between the buttons and the first row of labels nothing is drawn but the background.
    const QImage image = form->grab().toImage();
    // Button3 ends at 432 + 401 = 833, left of this point, and the point below lies left of the
    // first controls, which start at 16.
    EXPECT_EQ(image.pixelColor(900, 40), form->palette().color(QPalette::Button));
    EXPECT_EQ(image.pixelColor(10, 130), form->palette().color(QPalette::Button));
}

TEST_F(main_window, a_client_area_larger_than_the_content_has_no_scroll_bars) {
    show();
    // The client area is what the frame, the menu bar above and the status line below leave.
    QMargins frame = form->windowHandle()->frameMargins();
    frame += QMargins(0, form->MenuBar->height(), 0, form->StatusLine->height());
    // The bounds include the frame, so this leaves a client area of exactly 2448 x 1148, the
    // smallest that needs no bars.
    form->SetBounds(0, 0, 2448 + frame.left() + frame.right(), 1148 + frame.top() + frame.bottom());
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form->verticalScrollBar()->isVisible());
    // One pixel narrower is already enough to bring the horizontal bar back.
    form->SetBounds(0, 0, 2447 + frame.left() + frame.right(), 1148 + frame.top() + frame.bottom());
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->horizontalScrollBar()->isVisible());
}

TEST_F(main_window, starts_in_a0101_with_its_text_selected) {
    show();
    EXPECT_EQ(focused(), QStringLiteral("a0101"));
    EXPECT_EQ(control<QLineEdit>("a0101")->selectedText(), QStringLiteral("0,0"));
    // The typed text replaces the selection. Had nothing been selected, the old "0,0" would still
    // be part of the result.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1,5"));
    EXPECT_EQ(control<QLineEdit>("a0101")->text(), QStringLiteral("1,5"));
}

TEST_F(main_window, tab_cycles_through_every_field_then_the_buttons_and_back) {
    show();
    const QStringList order = tab_order_names();
    ASSERT_EQ(order.size(), 291);
    QStringList forwards;
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forwards << focused();
    }
    // Focus starts in a0101, so the first Tab lands on the second name and the last one wraps
    // round to the first.
    EXPECT_EQ(forwards, order.mid(1) + QStringList{order.front()});

    QStringList backwards;
    QString selected_on_entry;
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backwards << focused();
        // Read while y16 has the focus, because a line edit drops its selection when Tab moves on.
        if (focused() == QStringLiteral("y16")) selected_on_entry = control<QLineEdit>("y16")->selectedText();
    }
    QStringList reversed(order.rbegin(), order.rend());
    // The forward pass ended in a0101, so the first step back wraps to Button3 and the whole list
    // comes out reversed.
    EXPECT_EQ(backwards, reversed);
    EXPECT_EQ(selected_on_entry, QStringLiteral("0,0"));
}

TEST_F(main_window, the_focus_scrolls_the_window_just_far_enough) {
    show();
    QScrollBar* h = form->horizontalScrollBar();
    QScrollBar* v = form->verticalScrollBar();
    const int client_width = form->viewport()->width();
    const int client_height = form->viewport()->height();
    auto tab_to = [](const QString& name) {
        // The limit is one full cycle, so a name that is never reached ends the loop instead of
        // hanging the test.
        for (int i = 0; i < 291 && QApplication::focusWidget()->objectName() != name; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };

    tab_to(QStringLiteral("a0110"));
    EXPECT_EQ(h->value(), 0);  // a0110 ends at 1249, within the client area
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Only the missing part is scrolled: a0111 ends at 1393, so the offset is 1393 less the client
    // width.
    EXPECT_EQ(h->value(), 1296 + 97 - client_width);  // a0111's right edge at the client's
    tab_to(QStringLiteral("a0116"));
    EXPECT_EQ(h->value(), 1936 + 97 - client_width);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("a0201"));
    EXPECT_EQ(h->value(), 16);  // a0201's left edge at the client's
    EXPECT_EQ(v->value(), 0);

    tab_to(QStringLiteral("x16"));
    EXPECT_EQ(h->value(), h->maximum());
    // x16 ends at 1147, one pixel above the content's end at 1148, so unlike the horizontal bar
    // this one stops just short of its maximum.
    EXPECT_EQ(v->value(), 1119 + 28 - client_height);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("Button1"));
    EXPECT_EQ(h->value(), 24);  // wider than the client area: shown from its left edge
    // Button1 lies above the visible part here, so the view moves up only until the button's top
    // edge at 80 is reached.
    EXPECT_EQ(v->value(), 80);

    // A click on a partly hidden field scrolls it in as well.
    auto* a0109 = control("a0109");
    QTest::mouseClick(a0109, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(focused(), QStringLiteral("a0109"));
    EXPECT_EQ(h->value(), 24);  // wholly visible already: unchanged
    EXPECT_EQ(v->value(), 80);
}

TEST_F(main_window, button1_solves_the_untouched_grid) {
    error_recorder errors;
    // The settings are global and shared by the tests in this process, so they are saved before
    // being changed and put back at the end.
    const TFormatSettings saved = FormatSettings;
    show();
    FormatSettings.DecimalSeparator = ".";
    QTest::mouseClick(control("Button1"), Qt::LeftButton);
    // With a point as separator none of the 272 input fields can be read, yet just one message
    // appears: the command stops at the first bad field and leaves the results untouched.
    EXPECT_EQ(errors.shown, QStringList{QStringLiteral("'0,0' is not a valid floating point value.")});
    EXPECT_EQ(control<QLineEdit>("x01")->text(), QStringLiteral("0,0"));

    FormatSettings.DecimalSeparator = ",";
    QTest::mouseClick(control("Button1"), Qt::LeftButton);
    // An all-zero matrix with an all-zero column gives zeros, not an error. The eight decimals
    // show that the results were written, as the initial text is "0,0".
    for (auto* x : form->x) EXPECT_EQ(x->text(), QStringLiteral("0,00000000"));
    EXPECT_EQ(control<QLineEdit>("a0101")->text(), QStringLiteral("0,0"));
    // A failed EXPECT lets the test go on, so the settings are restored even when a check above
    // fails.
    FormatSettings = saved;
}

}  // namespace
