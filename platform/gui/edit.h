#pragma once

#include <QLineEdit>

// A single-line entry field: Qt's own, under the name the windows use. That Tab and
// Shift+Tab select its whole text, so that typing replaces it, is Qt's doing; the window's
// first focus gets the same from TForm.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent);
};
