#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the program asks a file dialog: which kind, its caption, where it starts (a folder,
// or a file's path for the name the save suggests) and the types it lists.
struct file_dialog_request {
    enum class kind { open, save };
    kind what;
    QString caption;
    QString start;
    QString filter;
};

// Asks the user for a file name with Qt's file dialog (the desktop's own where there is
// one), modal to `parent`: QFileDialog::getOpenFileName or getSaveFileName. Returns an
// empty name when the user cancels.
QString ask_file_name(QWidget* parent, const file_dialog_request& request);

// Who answers is replaceable, so that tests can give a name without a dialog. Returns the
// asker it replaces; an empty one restores Qt's dialogs.
using file_name_asker = std::function<QString(QWidget* parent, const file_dialog_request& request)>;
file_name_asker set_file_name_asker(file_name_asker asker);
