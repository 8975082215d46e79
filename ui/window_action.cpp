/*
 * Turns commands into QAction objects attached to a window, choosing each command's shortcuts from
 * the platform's bindings or the command table.
 */
#include "window_action.h"

#include <QAction>
#include <QString>
#include <QWidget>

#include "qt_text.h"

namespace {

QKeySequence::StandardKey qt_standard_key(standard_key key) {
    switch (key) {
    case standard_key::open: return QKeySequence::Open;
    case standard_key::save: return QKeySequence::Save;
    case standard_key::quit: return QKeySequence::Quit;
    case standard_key::help_contents: return QKeySequence::HelpContents;
    case standard_key::undo: return QKeySequence::Undo;
    case standard_key::paste: return QKeySequence::Paste;
    case standard_key::none: break;
    }
    return QKeySequence::UnknownKey;
}

}  // namespace

QAction* add_window_action(QWidget& window, std::string_view caption, const QKeySequence& keys) {
    // The length is passed because a string_view need not end in a null.
    auto* action = new QAction(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), &window);
    action->setShortcut(keys);
    action->setShortcutVisibleInContextMenu(true);
    // Being the action's parent only gives the window ownership; adding the action is what makes
    // its shortcut work there.
    window.addAction(action);
    return action;
}

QList<QKeySequence> command_keys(const command& c) {
    if (c.standard != standard_key::none) {
        // The platform may bind several keys or none; an empty list falls through to the table's
        // own key.
        const QList<QKeySequence> platform = QKeySequence::keyBindings(qt_standard_key(c.standard));
        if (!platform.isEmpty()) return platform;
    }
    if (c.keys.key.empty()) return {};
    return {QKeySequence::fromString(from_utf8(key_text(c.keys)), QKeySequence::PortableText)};
}

QAction* add_command_action(QWidget& window, command_id id) {
    const command& c = command_of(id);
    QAction* action = add_window_action(window, c.caption, QKeySequence());
    // Replaces the empty shortcut given above with the whole list, since setShortcut holds just
    // one.
    action->setShortcuts(command_keys(c));
    action->setObjectName(from_utf8(c.name));
    return action;
}
