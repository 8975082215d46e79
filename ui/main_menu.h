#pragma once

#include <QMenuBar>
#include <functional>
#include <map>
#include <set>

#include "window/commands.h"

class QAction;
class QMenu;

// The window's menu bar: every command of the table offered in it, in the table's order
// under its menu, each with its access key and its key shown. A command that the fields'
// menu also holds keeps one action there (`shared`): the bar's item triggers it and only
// shows its key, so that the key has one owner. The others get their own window-wide
// action here, keys and all, except those in `keys_of_fields`, whose key each field
// handles itself (the undo: Ctrl+Z stays the fields' own, doing nothing on a button). F10 opens the first menu, as Alt with a menu's letter
// opens that menu.
class main_menu : public QMenuBar {
    Q_OBJECT

public:
    // `shared`: the fields' menu's actions by command; `run`: what each other command does.
    main_menu(QWidget& window, const std::map<command_id, QAction*>& shared,
              const std::map<command_id, std::function<void()>>& run, const std::set<command_id>& keys_of_fields);

    QMenu* menu_of(menu_id id) const { return menus_.at(id); }
    // The bar's item of a command, none when the bar does not offer it.
    QAction* item(command_id id) const;

private:
    std::map<menu_id, QMenu*> menus_;
    std::map<command_id, QAction*> items_;
};
