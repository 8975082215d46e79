/*
 * Adds to a window one action, owned by it, that answers to Escape and the platform's close keys
 * and calls close(), so a closeEvent can still refuse.
 */
#include "closing_keys.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QWidget>

void close_with_keys(QWidget& window) {
    auto* action = new QAction(&window);
    action->setObjectName(QStringLiteral("close-window"));
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape)};
    keys += QKeySequence::keyBindings(QKeySequence::Close);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, [&window] { window.close(); });
    window.addAction(action);
}
