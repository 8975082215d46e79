#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TForm1;

// «Ввести уравнения…»: a text box for a system typed as a textbook writes it (app's
// equations reader decides what it means). OK fills the whole of A and Y as an opened
// system does, one step of the grid's undo, at the size that shows the system, and keeps
// the letters as the unknowns' names; a coefficient typed as a fraction turns «Дроби в полях»
// on, so that the fields read it. A text the reader refuses leaves the grid as it was: the
// dialog stays open with the reader's message and the cursor where it points. The text
// stays for the next opening within the session.
class equations_dialog : public QDialog {
    Q_OBJECT

public:
    explicit equations_dialog(TForm1& form);

    QPlainTextEdit* Text = nullptr;
    QLabel* Error = nullptr;  // the reader's message, empty while there is none
    QPushButton* OkButton = nullptr;

    // Reads the text and fills the grid; false, with the message shown, when it is refused.
    bool fill();

private:
    TForm1& form_;
};

// The command's action for the form's menus.
QAction* add_enter_equations_action(TForm1& form);
