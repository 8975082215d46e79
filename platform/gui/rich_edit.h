#pragma once

#include <QTextEdit>

// The rich-text control as the help window uses it: a plain page of text with no border,
// no scroll bars of its own and no word wrap, read-only, with an 8-pixel margin on every
// side in its background colour. A disabled one keeps the enabled colours (window text
// on the window colour), so that text the user cannot touch stays as readable as any other.
class TRichEdit : public QTextEdit {
    Q_OBJECT

public:
    static constexpr int Margin = 8;

    explicit TRichEdit(QWidget* parent);
};
