#pragma once

#include <QString>
#include <functional>

// The text the error display shows for an exception's message: a full stop is appended
// when the last character comes after "." in character order; an empty message stays
// empty.
QString error_display_text(const QString& message);

// Shows a text with the error display: an application-modal box captioned with the
// application title, the stop icon and one OK button; returns once it is closed.
void show_error(const QString& text);

// Who presents it is replaceable (tests record the texts). Returns the presenter it
// replaces; an empty one restores the dialog.
using error_presenter = std::function<void(const QString& text)>;
error_presenter set_error_presenter(error_presenter presenter);
