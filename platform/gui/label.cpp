/*
 * Keeps the label as wide as its caption, measured again when the caption or font changes; the
 * height stays as it is.
 */
#include "label.h"

#include <QEvent>
#include <QFontMetrics>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Markup characters are drawn as typed, matching the string that fit_width measures.
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    fit_width();
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) fit_width();
}

void TLabel::fit_width() {
    resize(fontMetrics().horizontalAdvance(text()), height());
}
