#pragma once

#include <QLineEdit>

// A single-line entry field. Entering it from the keyboard selects its whole text (Qt
// does that for Tab and Shift+Tab; TForm does it for the window's initial focus), so
// that typing replaces it.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent);
};
