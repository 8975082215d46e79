/*
 * Builds the menu bar from the tables of menus and commands, then adds a hidden F10 action. The
 * menus are made first, because each command is then put under its own. An item either triggers an
 * action shared with the fields' menu, runs its entry in `run`, or stays disabled.
 */
#include "main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <functional>

#include "handler.h"
#include "qt_text.h"
#include "window_action.h"

main_menu::main_menu(QWidget& window, const std::map<command_id, QAction*>& shared,
                     const std::map<command_id, std::function<void()>>& run,
                     const std::set<command_id>& keys_of_fields)
    : QMenuBar(&window) {
    setObjectName(QStringLiteral("MenuBar"));
    for (const menu& m : menus) {
        QMenu* sub = addMenu(from_utf8(marked_caption(m.caption, m.access_key)));
        sub->setObjectName(QStringLiteral("menu-%1").arg(int(m.id)));
        menus_[m.id] = sub;
    }
    for (const command& c : commands) {
        if (!(c.offered & in_menu_bar)) continue;
        auto* item = new QAction(from_utf8(marked_caption(c.caption, c.access_key)), this);
        item->setObjectName(QStringLiteral("menu-") + from_utf8(c.name));
        item->setShortcuts(command_keys(c));
        if (const auto found = shared.find(c.id); found != shared.end()) {
            // Shown only: the key belongs to the fields' menu's action, which this triggers.
            item->setShortcutContext(Qt::WidgetShortcut);
            QAction* target = found->second;
            // With the target as context, the connection ends when that action is destroyed, so
            // the lambda cannot reach it afterwards.
            connect(item, &QAction::triggered, target, [target] { target->trigger(); });
        } else {
            if (keys_of_fields.contains(c.id)) {
                item->setShortcutContext(Qt::WidgetShortcut);
            } else {
                item->setShortcutContext(Qt::WindowShortcut);
                window.addAction(item);
            }
            if (const auto todo = run.find(c.id); todo != run.end()) {
                // Copied, because `run` belongs to the caller and may be gone when the item is
                // triggered.
                std::function<void()> step = todo->second;
                connect(item, &QAction::triggered, this, [step] { run_handler(step); });
            } else {
                item->setEnabled(false);  // offered in the table, not built here yet
            }
        }
        // A command naming a menu that the first loop did not build makes `at` throw
        // std::out_of_range.
        menus_.at(c.menu)->addAction(item);
        items_[c.id] = item;
    }

    auto* f10 = new QAction(this);
    f10->setObjectName(QStringLiteral("open-menu-bar"));
    f10->setShortcut(QKeySequence(Qt::Key_F10));
    f10->setShortcutContext(Qt::WindowShortcut);
    connect(f10, &QAction::triggered, this, [this] {
        // value(0) gives null for an empty bar, where indexing would not be allowed.
        QAction* first = actions().value(0);
        if (!first) return;
        setActiveAction(first);
    });
    window.addAction(f10);
}

QAction* main_menu::item(command_id id) const {
    const auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second;
}
