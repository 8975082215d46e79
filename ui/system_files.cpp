#include "system_files.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <string>
#include <utility>
#include <vector>

#include "exceptions.h"
#include "file_dialog.h"
#include "grid_undo.h"
#include "handler.h"
#include "qt_text.h"
#include "size_choice.h"
#include "system/input_error.h"
#include "system/input_file.h"
#include "system/system_text.h"
#include "system/system_writer.h"
#include "unit1.h"
#include "window/window_texts.h"
#include "window_action.h"

namespace {

// The reader and the writer refuse with input_error; a command reports it as any Exception.
template <class Step>
void reporting_input_errors(Step&& step) {
    try {
        std::forward<Step>(step)();
    } catch (const input_error& error) {
        throw Exception(error.what());
    }
}

// Unbuffered, and again after a short write: a full disk (or the file size limit) first
// shows as a short write with no error, and a buffered QSaveFile would even commit the cut
// file. The write after it fails with the reason.
bool write_all(QSaveFile& file, std::string_view text) {
    while (!text.empty()) {
        const qint64 written = file.write(text.data(), static_cast<qint64>(text.size()));
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

system_files::system_files(TForm1& form, grid_undo& undo) : QObject(&form), form_(form), undo_(undo) {
    open_action_ = add_command_action(form, command_id::open_system);
    connect(open_action_, &QAction::triggered, this, [this] { run_handler([this] { open_system(); }); });
    save_action_ = add_command_action(form, command_id::save_system);
    connect(save_action_, &QAction::triggered, this, [this] { run_handler([this] { save_system(); }); });
    copy_action_ = add_command_action(form, command_id::copy_system);
    connect(copy_action_, &QAction::triggered, this, [this] { run_handler([this] { copy_system(); }); });
}

void system_files::open_system() {
    const QString path = ask_file_name(&form_, {file_dialog_request::kind::open, from_utf8(open_system_dialog_caption),
                                                last_file_, from_utf8(system_file_filter)});
    if (!path.isEmpty()) open_file(path);
}

void system_files::open_file(const QString& path) {
    fill_from_file(path);
    last_file_ = path;
}

void system_files::fill_from_file(const QString& path) {
    reporting_input_errors([&] { fill(read_regular_file(QFile::encodeName(path).toStdString())); });
}

void system_files::fill_from_text(std::string_view text) {
    reporting_input_errors([&] { fill(text); });
}

void system_files::fill(std::string_view text) {
    const auto texts = filled_fields(text);
    std::vector<grid_undo::change> changes;
    for (std::size_t i = 0; i < field_count; ++i) changes.push_back({i, from_utf8(texts[i])});
    undo_.apply(changes);
    form_.sizes->show_whole_system();
}

void system_files::save_system() {
    const QString start = last_file_.isEmpty() ? from_utf8(suggested_system_file_name) : last_file_;
    const QString path = ask_file_name(
        &form_, {file_dialog_request::kind::save, from_utf8(save_system_dialog_caption), start, from_utf8(system_file_filter)});
    if (!path.isEmpty()) save_file(path);
}

void system_files::save_file(const QString& path) {
    std::string text;
    reporting_input_errors([&] { text = system_file_text(form_.FieldTexts()); });
    // The system goes to a temporary file beside the old one, which replaces it only once
    // all of it is written: a failure leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !write_all(file, text) || !file.commit())
        throw Exception(unwritable_text(path.toStdString(), file.errorString().toStdString()));
    last_file_ = path;
}

void system_files::copy_system() const {
    reporting_input_errors(
        [this] { QGuiApplication::clipboard()->setText(from_utf8(system_clipboard_text(form_.FieldTexts()))); });
}
