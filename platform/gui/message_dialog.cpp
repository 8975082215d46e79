#include "message_dialog.h"

#include <QAbstractButton>
#include <QIcon>

std::unique_ptr<QMessageBox> make_message_dialog(const QString& title, QMessageBox::Icon icon, const QString& text) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(title);
    box->setIcon(icon);
    // Plain text always: a message may quote what the user typed, which is no markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setIcon(QIcon());  // the style's check mark is no part of the box
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void show_message_dialog(const QString& title, QMessageBox::Icon icon, const QString& text) {
    make_message_dialog(title, icon, text)->exec();
}
