/*
 * Hands the parent to QLineEdit, which does all the work.
 */
#include "edit.h"

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}
