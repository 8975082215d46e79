#pragma once

#include <QString>
#include <QStringList>

#include "error_display.h"

// Collects what the error display shows while it lives, instead of opening a dialog.
class error_recorder {
public:
    error_recorder() : previous_(set_error_presenter([this](const QString& text) { shown << text; })) {}
    ~error_recorder() { set_error_presenter(previous_); }
    error_recorder(const error_recorder&) = delete;
    error_recorder& operator=(const error_recorder&) = delete;

    QStringList shown;

private:
    error_presenter previous_;
};
