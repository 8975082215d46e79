/*
 * Builds the help window in two stages. Construction picks a dots-per-inch figure, turns it into
 * one scale factor, and uses that for the scroll range and the font size kept in font_pixels_. The
 * first showing then creates the text control from that stored size.
 */
#include "unit2.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string>

#include "closing_keys.h"
#include "control_scroll_bar.h"
#include "qt_text.h"
#include "window/help_text.h"
#include "window/window_texts.h"

TForm2* Form2 = nullptr;

namespace {

constexpr double design_dpi = 120;
constexpr QRect outer_bounds(339, 6, 739, 1020);
constexpr QSize design_content(800, 977);
constexpr int design_font_height = 20;
constexpr int inner_border = 3;
constexpr int scroll_bar_size = 20;

int scaled(int design_pixels, double scale) {
    return static_cast<int>(std::lround(design_pixels * scale));
}

// A point that lies on no screen falls back to the primary one, and with no screen at all the
// design value gives a scale of 1.
double logical_dpi_of_screen_at(QPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : design_dpi;
}

}  // namespace

double help_window_scale(double logical_dpi) {
    return logical_dpi / design_dpi;
}

TForm2::TForm2(QWidget* parent) : TForm2(parent, logical_dpi_of_screen_at(outer_bounds.center())) {}

TForm2::TForm2(QWidget* parent, double logical_dpi) : TForm(parent) {
    const double scale = help_window_scale(logical_dpi);

    SetBounds(outer_bounds.left(), outer_bounds.top(), outer_bounds.width(), outer_bounds.height());
    SetCaption(from_utf8(help_window_caption));
    setViewportMargins(inner_border, inner_border, inner_border, inner_border);
    style_scroll_bars(*this, scroll_bar_size, clInactiveCaption);
    // At 96 dots per inch the scale is 0.8, so the range is 640 x 782 (781.6 rounded) and the font
    // 16 pixels. The outer bounds, border and scroll bars stay unscaled.
    SetScrollRange(QSize(scaled(design_content.width(), scale), scaled(design_content.height(), scale)));

    font_pixels_ = std::max(1, scaled(design_font_height, scale));
    close_with_keys(*this);
}

void TForm2::setVisible(bool visible) {
    // Hiding a window never shown builds nothing, and later showings reuse the page.
    if (visible && !RichEdit1) make_page();
    TForm::setVisible(visible);
}

void TForm2::make_page() {
    RichEdit1 = new TRichEdit(Content());
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    QFont text_font(QStringLiteral("Times New Roman"));
    text_font.setBold(true);
    text_font.setPixelSize(font_pixels_);
    RichEdit1->setFont(text_font);
    RichEdit1->setEnabled(false);
    RichEdit1->setPlainText(from_utf8(help_text()));
    RichEdit1->setGeometry(QRect(QPoint(0, 0), Content()->size()));
    connect(this, &TForm::contentResized, RichEdit1, [this](QSize size) { RichEdit1->resize(size); });
}
