#include "status_line.h"

#include <QAccessible>
#include <QLabel>

status_line::status_line(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusLine"));
    setSizeGripEnabled(false);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("StatusText"));
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addWidget(label_, 1);
}

void status_line::show_text(const QString& text) {
    if (text == label_->text()) return;
    label_->setText(text);
    // The bar is what a screen reader lists; its name is the sentence, and changing it is
    // the change a reader announces.
    setAccessibleName(text);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

QString status_line::text() const {
    return label_->text();
}
