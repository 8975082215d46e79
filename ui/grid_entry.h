#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <optional>
#include <string_view>

#include "grid_undo.h"

class QAction;
class QLineEdit;
class QEvent;
class QMenu;
class QKeySequence;
class QMimeData;
class TEdit;
class TForm1;

// The main window's ways into the grid besides typing, and the chores around it.
//
// The grid is read as the augmented matrix [A | Y]: 16 rows of 17 columns, Y being the
// 17th, as the fields stand on screen. A paste into an A or Y field whose text (less one
// final line break) holds a tab, a ";" or a line break fills a block from that field,
// right and down; any other paste is the field's ordinary one. A dropped file or text
// fills the whole of A and Y as quorvatex-solve reads it. Neither ever touches X.
// Up and Down in any field of A, Y or X move the focus to the field above or below.
// An opened file fills A and Y as a drop does. A block paste, a drop, an open and a clear
// are each one step of the grid's undo: Ctrl+Z in any field puts back every field the step
// changed, until the next ordinary edit of a field.
//
// Each way in is also a public function, so that tests can drive it without a clipboard,
// a drag or a menu.
class grid_entry : public QObject {
    Q_OBJECT

public:
    // Watches every field of `form` and gives the form the window-wide keys of the menu.
    explicit grid_entry(TForm1& form);

    // A paste of `text` into `field`, as Ctrl+V does with that text on the clipboard.
    // A block that does not fit changes nothing and says so in a message box.
    void paste(TEdit* field, const QString& text);

    // Whether `data` is something the window takes as a dropped system: one local file,
    // or text (when it carries no address at all).
    static bool can_drop(const QMimeData& data);
    // Fills A and Y from the dropped file or text. Throws Exception with the reader's
    // message (a line too many, a field too many, a file that cannot be read); then
    // nothing has changed.
    void drop(const QMimeData& data);

    // The grid's undo: puts back the last block change. False when there is none pending,
    // so that the field's own undo applies.
    bool undo();
    bool undo_pending() const { return undo_.pending(); }

    // "Копировать столбец X": X[1] … X[16] on the clipboard, one a line, as they show.
    void copy_solution() const;
    // "Очистить A и Y": every A and Y field "0"; X and the focus stay.
    void clear_system();

    // "Открыть систему…": the file the user picks (nothing when cancelled), as open_file.
    void open_system();
    // Fills A and Y from the file at `path` exactly as a dropped file. Throws Exception with
    // the reader's message; then nothing has changed.
    void open_file(const QString& path);

    // "Сохранить систему…": A and Y into the file the user picks (nothing when cancelled),
    // as save_file.
    void save_system();
    // Writes A and Y to `path` as 16 lines of 17 fields separated by ";", each text as it
    // stands, atomically. Throws Exception naming the first field that cannot be written,
    // or the file and the reason it could not be written; either way the file on disk is
    // as it was.
    void save_file(const QString& path);

    // "Копировать систему": A and Y on the clipboard as 16 lines of 17 tab-separated texts.
    // Throws Exception naming a field that would not paste back as itself.
    void copy_system() const;

    // The field's context menu: the standard edit items, a separator, then the copy of X,
    // the clear, the open, the save and the copy of the system. The caller owns it.
    QMenu* context_menu(TEdit* field);

    QAction* copy_solution_action() const { return copy_action_; }
    QAction* clear_system_action() const { return clear_action_; }
    QAction* open_system_action() const { return open_action_; }
    QAction* save_system_action() const { return save_action_; }
    QAction* copy_system_action() const { return copy_system_action_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct place {
        std::size_t row;
        std::optional<std::size_t> column;  // 0 … 15 in A, 16 for Y; none in X
    };
    std::optional<place> place_of(const QObject* field) const;
    QLineEdit* grid_field(std::size_t row, std::size_t column) const;
    void move_to_row(const place& at, int step);
    void fill_block(std::size_t row, std::size_t column, std::string_view block);
    void fill_system(std::string_view text);
    void fill_system_from_file(const QString& path);
    QAction* add_action(std::string_view caption, const QKeySequence& keys);
    bool field_event(TEdit* field, const place& at, QEvent* event);
    bool drag_event(QEvent* event, bool from_a_field);

    TForm1& form_;
    grid_undo undo_;
    QAction* copy_action_;
    QAction* clear_action_;
    QAction* open_action_;
    QAction* save_action_;
    QAction* copy_system_action_;
    // The file last opened or saved in this run: where the dialogs start.
    QString last_file_;
};
