/*
 * Creates an action owned by the window and also adds it to the window, since a shortcut works
 * only once its action belongs to a widget.
 */
#include "window_action.h"

#include <QAction>
#include <QString>
#include <QWidget>

QAction* add_window_action(QWidget& window, std::string_view caption, const QKeySequence& keys) {
    auto* action = new QAction(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), &window);
    action->setShortcut(keys);
    action->setShortcutVisibleInContextMenu(true);
    window.addAction(action);
    return action;
}
