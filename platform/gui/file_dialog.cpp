/*
 * Passes every file name request to one replaceable asker, which starts out as Qt's own open and
 * save dialogs.
 */
#include "file_dialog.h"

#include <QFileDialog>

#include <utility>

namespace {

QString ask_with_qt(QWidget* parent, const file_dialog_request& request) {
    if (request.what == file_dialog_request::kind::open)
        return QFileDialog::getOpenFileName(parent, request.caption, request.start, request.filter);
    return QFileDialog::getSaveFileName(parent, request.caption, request.start, request.filter);
}

file_name_asker& current_asker() {
    // Built on first use, so a call from another file's static initialiser still finds it ready.
    static file_name_asker asker = ask_with_qt;
    return asker;
}

}  // namespace

QString ask_file_name(QWidget* parent, const file_dialog_request& request) {
    return current_asker()(parent, request);
}

file_name_asker set_file_name_asker(file_name_asker asker) {
    // Calling an empty std::function throws, so an empty one is never stored.
    if (!asker) asker = ask_with_qt;
    return std::exchange(current_asker(), std::move(asker));
}
