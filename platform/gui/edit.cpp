#include "edit.h"

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

TEdit::TEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}
