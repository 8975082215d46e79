/*
 * Changes the thickness and colour of a scroll area's two bars through a proxy style and a
 * palette, leaving every other pixel metric to the underlying style.
 */
#include "control_scroll_bar.h"

#include <QAbstractScrollArea>
#include <QPalette>
#include <QProxyStyle>
#include <QScrollBar>

namespace {

// The arrow buttons are square: the styles lay them out as long as the bar is thick.
class scroll_bar_style final : public QProxyStyle {
public:
    explicit scroll_bar_style(int size) : size_(size) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent) return size_;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int size_;
};

}  // namespace

void style_scroll_bars(QAbstractScrollArea& area, int size, const QColor& colour) {
    auto* style = new scroll_bar_style(size);
    // setStyle takes no ownership, so the area becomes the parent and deletes the one style that
    // both bars share.
    style->setParent(&area);
    for (QScrollBar* bar : {area.horizontalScrollBar(), area.verticalScrollBar()}) {
        bar->setStyle(style);
        QPalette colours = bar->palette();
        for (const auto role : {QPalette::Button, QPalette::Window}) colours.setColor(role, colour);
        bar->setPalette(colours);
    }
}
