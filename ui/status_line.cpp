/*
 * Keeps the sentence whole in text_ and gives the child label a copy cut to the present width. A
 * new sentence and a resize both go through fit_text, which cuts from text_ again, so widening the
 * line brings back words cut earlier. The height hint and the label's place use the same margins,
 * and the frame is painted around wherever the label stands.
 */
#include "status_line.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>
#include <algorithm>

namespace {

// The style's status bar: 3 pixels above its items, 2 below and 2 to the left.
constexpr QMargins item_margins(2, 3, 0, 2);

QAccessibleInterface* status_line_interface(const QString& class_name, QObject* object) {
    // A null result leaves other classes to Qt's remaining factories; the literal must match the
    // class's meta-object name.
    if (class_name != QLatin1String("status_line")) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
}

}  // namespace

status_line::status_line(QWidget* parent) : QWidget(parent) {
    // The static's initializer installs the factory once, however many lines are made.
    static const bool accessible_installed = (QAccessible::installFactory(status_line_interface), true);
    (void)accessible_installed;
    setObjectName(QStringLiteral("StatusLine"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("StatusText"));
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize status_line::sizeHint() const {
    const int line = std::max(fontMetrics().height(), label_->minimumSizeHint().height());
    // The width hint is the left margin alone, so a long sentence never asks for a wider window. A
    // text 20 pixels high gives 3 + 20 + 2 = 25.
    return QSize(item_margins.left(), item_margins.top() + line + item_margins.bottom());
}

QSize status_line::minimumSizeHint() const {
    return sizeHint();
}

void status_line::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QStyleOption panel;
    panel.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &panel, &painter, this);
    QStyleOption item(0);
    // A label at (2, 3) gets a frame starting at (0, 2).
    item.rect = label_->geometry().adjusted(-2, -1, 2, 1);
    item.palette = palette();
    item.state = QStyle::State_None;
    style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &item, &painter, label_);
}

void status_line::fit_text() {
    const int room = std::max(0, contentsRect().width() - 16);
    label_->setText(label_->fontMetrics().elidedText(text_, Qt::ElideRight, room));
}

void status_line::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    label_->setGeometry(rect() - item_margins);
    fit_text();
}

void status_line::show_text(const QString& text) {
    // Repeating the same sentence sends no second name change.
    if (text == text_) return;
    text_ = text;
    fit_text();
    setToolTip(text);
    // The line is what a screen reader lists; its name is the sentence, and changing it is
    // the change a reader announces.
    setAccessibleName(text);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}
