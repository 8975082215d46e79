#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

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
// fills the whole of A and Y through system_files. Neither ever touches X.
// Up and Down in any field of A, Y or X move the focus to the field above or below.
// A block paste, a drop, an open and a clear are each one step of the grid's undo: Ctrl+Z
// in any field puts back every field the step changed, until the next ordinary edit of a
// field. The fields' menu holds the standard edit items and the window-wide commands.
//
// Each way in is also a public function, so that tests can drive it without a clipboard,
// a drag or a menu.
class grid_entry : public QObject {
    Q_OBJECT

public:
    // Watches every field of `form` and gives the form the window-wide keys of the menu.
    explicit grid_entry(TForm1& form);

    // A paste of `text` into `field`, as Ctrl+V does with that text on the clipboard.
    // A block that does not fit, or a text beyond the reader's bounds (a 17th line, a line
    // past 65536 bytes), changes nothing and says so in a message box; a huge text is
    // refused having been read no further than that takes.
    void paste(TEdit* field, const QString& text);

    // Whether `data` is something the window takes as a dropped system: one local file,
    // or text (when it carries no address at all).
    static bool can_drop(const QMimeData& data);
    // Fills A and Y from the dropped file or text. Throws Exception with the reader's
    // message (a line too many, a field too many, a file that cannot be read); then
    // nothing has changed.
    void drop(const QMimeData& data);

    // "Вставить систему": the clipboard read as a file is read (one equation a line, the
    // last field of a line Y), filling the whole of A and Y as a dropped text does, one step
    // of the undo; the system shows at its own size. Throws as drop; then nothing changed.
    void paste_system();
    void paste_system(const QString& text);

    // The grid's undo: puts back the last block change. False when there is none pending,
    // so that the field's own undo applies.
    bool undo();
    // The menu's undo: the grid's, else that of the field with the focus (`focus`), if any.
    void undo_in(QWidget* focus);
    bool undo_pending() const { return undo_.pending(); }
    // The steps that every block change of the window joins.
    grid_undo& undo_steps() { return undo_; }

    // "Копировать столбец X": X[1] … X[16] on the clipboard, one a line, as they show.
    void copy_solution() const;
    // "Копировать точный столбец X": the exact X of the fields as they stand (the solution
    // report's), one fraction a line. A field that is no number shows Button1's error;
    // with no exact X (no solution, numbers too long) a message says why, and the
    // clipboard stays as it was.
    void copy_exact_solution() const;
    // "Очистить A и Y": every A and Y field "0"; X and the focus stay.
    void clear_system();

    // The field's context menu: the standard edit items, a separator, then the copy of X,
    // the copy of the exact X, the clear and the window's other commands (menu_actions) in
    // order. The caller owns it.
    QMenu* context_menu(TEdit* field);
    // The commands the menu shows after the copy of X and the clear.
    void add_menu_action(QAction* action) { menu_actions_.push_back(action); }

    QAction* copy_solution_action() const { return copy_action_; }
    QAction* copy_exact_solution_action() const { return copy_exact_action_; }
    QAction* clear_system_action() const { return clear_action_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct place {
        std::size_t row;
        std::optional<std::size_t> column;  // 0 … 15 in A, y_column for Y; none in X
    };
    std::optional<place> place_of(const QObject* field) const;
    void move_to_row(const place& at, int step);
    bool field_event(TEdit* field, const place& at, QEvent* event);
    bool drag_event(QEvent* event, bool from_a_field);

    TForm1& form_;
    grid_undo undo_;
    QAction* copy_action_;
    QAction* copy_exact_action_;
    QAction* clear_action_;
    std::vector<QAction*> menu_actions_;
};
