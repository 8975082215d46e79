/*
 * Sets up a read-only text page whose look stays the same when it is disabled.
 */
#include "rich_edit.h"

#include <QPalette>

TRichEdit::TRichEdit(QWidget* parent) : QTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::NoWrap);
    setReadOnly(true);
    // Affects only what the user pastes or drops; formatting applied by code still works.
    setAcceptRichText(false);
    // The margin belongs to this document: one installed later with setDocument needs its own.
    document()->setDocumentMargin(Margin);

    QPalette colours = palette();
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::Base}) {
        colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
    }
    setPalette(colours);
    // An I-beam would promise a selection that a disabled page does not allow.
    viewport()->setCursor(Qt::ArrowCursor);
}
