#include "grid_entry.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "answer/exact_x.h"
#include "error_display.h"
#include "handler.h"
#include "message_box.h"
#include "number_text.h"
#include "qt_text.h"
#include "size_choice.h"
#include "system/block_paste.h"
#include "system/system_format.h"
#include "system/system_text.h"
#include "system_files.h"
#include "unit1.h"
#include "window/window_texts.h"
#include "window_action.h"

namespace {

// The UTF-8 of a text that the platform hands over whole (a clipboard, a dropped text), made
// a piece at a time and no further than the reader wants (system_text_buffer): a huge text
// is refused having cost one bounded system at most, and is never copied whole.
std::string bounded_system_text(const QString& text) {
    constexpr qsizetype piece = 16384;
    system_text_buffer kept;
    for (qsizetype at = 0; at < text.size() && kept.wants_more();) {
        qsizetype count = std::min(piece, text.size() - at);
        // A surrogate pair goes whole into one piece: its halves alone are no characters.
        if (at + count < text.size() && text[at + count - 1].isHighSurrogate()) --count;
        const QByteArray utf8 = QStringView(text).sliced(at, count).toUtf8();
        kept.append(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        at += count;
    }
    return std::move(kept).release();
}

// A QLineEdit closes its current undo step whenever its cursor moves; moving it away and
// back is the one public way to do that, as the field's own paste does around the text.
void close_undo_step(QLineEdit* field) {
    if (field->hasSelectedText() || field->text().isEmpty()) return;
    const int at = field->cursorPosition();
    field->setCursorPosition(at == 0 ? int(field->text().size()) : 0);
    field->setCursorPosition(at);
}

// The field's ordinary paste, of `text` instead of the clipboard's: in place of the
// selection, at the cursor, one step of the field's own undo.
void ordinary_paste(QLineEdit* field, const QString& text) {
    if (text.isEmpty() && !field->hasSelectedText()) return;
    close_undo_step(field);
    field->insert(text);
    close_undo_step(field);
}

// One of the field's standard menu items, known by its object name where Qt gives one and
// otherwise by its text in Qt's own words (translated, less the shortcut after the tab).
bool is_standard_item(const QAction& action, const char* name, const char* text) {
    return action.objectName() == QLatin1String(name) ||
           action.text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", text);
}

// Up and Down as a spreadsheet has them: -1, +1; 0 for any other key, the numeric keypad's
// arrows included, but not with Shift, Ctrl or Alt.
int row_step(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
    return key.key() == Qt::Key_Up ? -1 : key.key() == Qt::Key_Down ? 1 : 0;
}

bool from_this_window(const QDropEvent& event, const QWidget& window) {
    const auto* source = qobject_cast<const QWidget*>(event.source());
    return source && source->window() == &window;
}

}  // namespace

grid_entry::grid_entry(TForm1& form)
    : QObject(&form), form_(form), undo_([&form](std::size_t i) -> QLineEdit* { return form.EntryField(i); }) {
    const auto watch = [this](TEdit* field) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this] { undo_.forget(); });
    };
    for (const auto& row : form.a)
        for (TEdit* field : row) watch(field);
    for (TEdit* field : form.y) watch(field);
    for (TEdit* field : form.x) watch(field);
    form.Content()->installEventFilter(this);
    form.Content()->setAcceptDrops(true);

    copy_action_ = add_command_action(form, command_id::copy_solution);
    connect(copy_action_, &QAction::triggered, this, [this] { copy_solution(); });
    copy_exact_action_ = add_command_action(form, command_id::copy_exact_solution);
    connect(copy_exact_action_, &QAction::triggered, this, [this] { run_handler([this] { copy_exact_solution(); }); });
    clear_action_ = add_command_action(form, command_id::clear_system);
    connect(clear_action_, &QAction::triggered, this, [this] { clear_system(); });
}

std::optional<grid_entry::place> grid_entry::place_of(const QObject* field) const {
    for (std::size_t i = 0; i < field_count; ++i) {
        const grid_place at = field_place(i);
        if (form_.EntryField(i) == field) return place{at.row, at.column};
    }
    for (std::size_t r = 0; r < matrix_order; ++r)
        if (form_.x[r] == field) return place{r, std::nullopt};
    return std::nullopt;
}

// The field above or below in the same column gets the focus as with Tab (the form scrolls
// to it); the first and the last row go nowhere, and the form does not scroll either.
void grid_entry::move_to_row(const place& at, int step) {
    const int row = int(at.row) + step;
    if (row < 0 || row >= int(matrix_order)) return;
    QLineEdit* field = at.column ? form_.GridField({std::size_t(row), *at.column}) : form_.x[row];
    // The last row shown is the last one there is.
    if (field->isHidden()) return;
    field->setFocus(Qt::TabFocusReason);
}

void grid_entry::paste(TEdit* field, const QString& text) {
    const auto at = place_of(field);
    if (!at || field->isReadOnly()) return;
    if (!at->column) return ordinary_paste(field, text);
    const std::string clipboard = bounded_system_text(text);
    const paste_action action = read_paste(clipboard, at->row, *at->column);
    switch (action.what) {
    case paste_action::kind::ordinary:
        return ordinary_paste(field, from_utf8(action.text));
    case paste_action::kind::refused:
        return message_box(action.message);
    case paste_action::kind::block:
        break;
    }
    std::vector<grid_undo::change> changes;
    for (const block_cell& cell : action.cells)
        changes.push_back({field_index(cell.row, cell.column), from_utf8(cell.text)});
    undo_.apply(changes);
    // A block reaching past the size shown enlarges it, zeros or not.
    form_.sizes->fit(block_reach(action.cells));
}

void grid_entry::paste_system() {
    paste_system(QGuiApplication::clipboard()->text());
}

void grid_entry::paste_system(const QString& text) {
    form_.files->fill_from_text(bounded_system_text(text));
}

bool grid_entry::can_drop(const QMimeData& data) {
    if (data.hasUrls()) {
        const QList<QUrl> urls = data.urls();
        // Only an absolute path: the reader takes an empty one or "-" for standard input.
        return urls.size() == 1 && urls.front().isLocalFile() && QFileInfo(urls.front().toLocalFile()).isAbsolute();
    }
    return data.hasText();
}

void grid_entry::drop(const QMimeData& data) {
    if (!can_drop(data)) return;
    if (data.hasUrls()) return form_.files->fill_from_file(data.urls().front().toLocalFile());
    form_.files->fill_from_text(bounded_system_text(data.text()));
}

bool grid_entry::undo() {
    return undo_.undo();
}

void grid_entry::undo_in(QWidget* focus) {
    if (undo()) return;
    if (auto* field = qobject_cast<QLineEdit*>(focus); field && field->window() == &form_) field->undo();
}

void grid_entry::copy_solution() const {
    std::array<std::string, matrix_order> x;
    for (std::size_t r = 0; r < matrix_order; ++r) x[r] = form_.x[r]->text().toStdString();
    QGuiApplication::clipboard()->setText(from_utf8(solution_text(x)));
}

void grid_entry::copy_exact_solution() const {
    std::array<std::string, field_count> texts;
    for (std::size_t i = 0; i < field_count; ++i) texts[i] = form_.EntryField(i)->text().toStdString();
    const exact_x_text exact = exact_x_of(as_field_texts(texts), FormatSettings);
    switch (exact.what) {
    case exact_x_text::kind::solved:
        return QGuiApplication::clipboard()->setText(from_utf8(exact.lines()));
    case exact_x_text::kind::field_error:
        return show_error(from_utf8(exact.text));
    case exact_x_text::kind::no_solution:
    case exact_x_text::kind::not_computed:
        break;
    }
    message_box(exact.text);
}

void grid_entry::clear_system() {
    std::vector<grid_undo::change> changes;
    for (std::size_t i = 0; i < field_count; ++i) changes.push_back({i, from_utf8(cleared_field_text)});
    undo_.apply(changes);
}

QMenu* grid_entry::context_menu(TEdit* field) {
    QMenu* menu = field->createStandardContextMenu();
    const auto at = place_of(field);
    for (QAction* action : menu->actions()) {
        if (is_standard_item(*action, "edit-paste", "&Paste") && at && at->column) {
            disconnect(action, &QAction::triggered, field, nullptr);
            connect(action, &QAction::triggered, this,
                    [this, field] { paste(field, QGuiApplication::clipboard()->text()); });
        } else if (is_standard_item(*action, "edit-undo", "&Undo") && at && undo_.pending()) {
            disconnect(action, &QAction::triggered, field, nullptr);
            action->setEnabled(true);
            connect(action, &QAction::triggered, this, [this] { undo(); });
        }
    }
    menu->addSeparator();
    menu->addAction(copy_action_);
    menu->addAction(copy_exact_action_);
    menu->addAction(clear_action_);
    for (QAction* action : menu_actions_) menu->addAction(action);
    // A disabled item may say why in its tooltip.
    menu->setToolTipsVisible(true);
    return menu;
}

bool grid_entry::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    if (watched == form_.Content()) return drag_event(event, false);
    const auto at = place_of(watched);
    return at && field_event(static_cast<TEdit*>(watched), *at, event);
}

bool grid_entry::field_event(TEdit* field, const place& at, QEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const int step = row_step(*key)) {
            move_to_row(at, step);
            return true;
        }
        if (key->matches(QKeySequence::Undo)) return undo();
        if (!key->matches(QKeySequence::Paste) || !at.column || field->isReadOnly()) return false;
        // Ctrl+Shift+Insert pastes the X11 selection, as in the field itself.
        const bool selection = key->key() == Qt::Key_Insert &&
                               key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               clipboard->supportsSelection();
        paste(field, clipboard->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A click into a field that holds the untouched "0,0" selects it, so that what is typed
        // replaces it rather than joining it ("0,02"); a drag that selected part keeps its own.
        if (mouse->button() == Qt::LeftButton) {
            if (at.column && !field->hasSelectedText() && field->text() == from_utf8(initial_field_text)) field->selectAll();
            return false;
        }
        // The X11 middle-button paste follows the same rules as Ctrl+V, with the selection.
        if (mouse->button() != Qt::MiddleButton || !at.column || field->isReadOnly() ||
            !clipboard->supportsSelection())
            return false;
        field->deselect();
        paste(field, clipboard->text(QClipboard::Selection));
        return true;
    }
    case QEvent::ContextMenu: {
        QMenu* menu = context_menu(field);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    default:
        return drag_event(event, true);
    }
}

// A drag from outside fills the grid wherever it is dropped, as a copy (the source keeps
// its text). A drag between the window's own fields stays the fields' own.
bool grid_entry::drag_event(QEvent* event, bool over_a_field) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* drag = static_cast<QDropEvent*>(event);
    if (from_this_window(*drag, form_)) return over_a_field ? false : (drag->ignore(), true);
    if (!can_drop(*drag->mimeData()) || !(drag->possibleActions() & Qt::CopyAction)) {
        drag->ignore();
        return true;
    }
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (type == QEvent::Drop) {
        // Read after the drop has returned: the source waits for it, and an error opens a box.
        auto dropped = std::make_shared<QMimeData>();
        if (drag->mimeData()->hasUrls())
            dropped->setUrls(drag->mimeData()->urls());
        else
            dropped->setText(drag->mimeData()->text());
        QMetaObject::invokeMethod(
            this, [this, dropped] { run_handler([&] { drop(*dropped); }); }, Qt::QueuedConnection);
    }
    return true;
}
