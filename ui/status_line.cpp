#include "status_line.h"

#include <QAccessible>
#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

status_line::status_line(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusLine"));
    setSizeGripEnabled(false);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("StatusText"));
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(label_, 1);
}

void status_line::fit_text() {
    const int room = std::max(0, contentsRect().width() - 16);
    label_->setText(label_->fontMetrics().elidedText(text_, Qt::ElideRight, room));
}

void status_line::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    fit_text();
}

void status_line::show_text(const QString& text) {
    if (text == text_) return;
    text_ = text;
    fit_text();
    setToolTip(text);
    // The bar is what a screen reader lists; its name is the sentence, and changing it is
    // the change a reader announces.
    setAccessibleName(text);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}
