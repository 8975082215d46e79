#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>

// The program's modal boxes (the message box of the core and the error display): one
// plain text, an icon or none, a single "OK" button, captioned with `title`. The box is
// application-modal and belongs to no window, so it opens centred on the screen and no
// window takes input while it is open.
std::unique_ptr<QMessageBox> make_message_dialog(const QString& title, QMessageBox::Icon icon, const QString& text);

// Shows such a box and returns once the user has closed it.
void show_message_dialog(const QString& title, QMessageBox::Icon icon, const QString& text);
