#pragma once

#include <QObject>
#include <QString>
#include <string_view>

class QAction;
class TForm1;
class grid_undo;

// A system kept beyond one run: opened from a file (the menu, a dropped file, the command
// line), saved to one, copied whole to the clipboard; and a dropped text. Filling A and Y is
// one step of the grid's undo and never touches X. The reader and the writer are app/'s, so
// a file means what it means to quorvatex-solve and the page.
class system_files : public QObject {
    Q_OBJECT

public:
    system_files(TForm1& form, grid_undo& undo);

    // "Открыть систему…": the file the user picks (nothing when cancelled), as open_file.
    void open_system();
    // Fills A and Y from the file at `path` exactly as a dropped file. Throws Exception with
    // the reader's message; then nothing has changed.
    void open_file(const QString& path);
    // A dropped file: as open_file, except that the dialogs do not start from it.
    void fill_from_file(const QString& path);
    // A dropped text, read as a file's. Throws as open_file.
    void fill_from_text(std::string_view text);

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

    QAction* open_system_action() const { return open_action_; }
    QAction* save_system_action() const { return save_action_; }
    QAction* copy_system_action() const { return copy_action_; }

private:
    void fill(std::string_view text);

    TForm1& form_;
    grid_undo& undo_;
    QAction* open_action_;
    QAction* save_action_;
    QAction* copy_action_;
    // The file last opened or saved in this run, where the dialogs start; only a success
    // changes it, since a failed one was never the user's file.
    QString last_file_;
};
