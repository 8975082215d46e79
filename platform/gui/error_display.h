#pragma once

#include <QString>
#include <functional>

// Shows a text with the error display: an application-modal box captioned with the
// application title, the stop icon and one OK button; returns once it is closed.
void show_error(const QString& text);

// Who presents it is replaceable (tests record the texts). Returns the presenter it
// replaces; an empty one restores the dialog.
using error_presenter = std::function<void(const QString& text)>;
error_presenter set_error_presenter(error_presenter presenter);
