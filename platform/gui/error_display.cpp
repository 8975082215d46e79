/*
 * Routes error texts through one replaceable presenter, which starts out as a critical message
 * box.
 */
#include "error_display.h"

#include <utility>

#include "application.h"
#include "message_dialog.h"

namespace {

void show_error_dialog(const QString& text) {
    // While Application is null the box gets an empty title, so showing an error does not depend
    // on it.
    show_message_dialog(Application ? Application->Title : QString(), QMessageBox::Critical, text);
}

error_presenter& current_presenter() {
    static error_presenter presenter = show_error_dialog;
    return presenter;
}

}  // namespace

void show_error(const QString& text) {
    current_presenter()(text);
}

error_presenter set_error_presenter(error_presenter presenter) {
    if (!presenter) presenter = show_error_dialog;
    return std::exchange(current_presenter(), std::move(presenter));
}
