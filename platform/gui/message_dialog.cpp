#include "message_dialog.h"

#include <QPushButton>

std::unique_ptr<QMessageBox> make_message_dialog(const QString& title, QMessageBox::Icon icon, const QString& text) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(title);
    box->setIcon(icon);
    // Plain text always: a message may quote what the user typed, which is no markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void show_message_dialog(const QString& title, QMessageBox::Icon icon, const QString& text) {
    make_message_dialog(title, icon, text)->exec();
}
