#pragma once

#include <QKeySequence>
#include <QList>
#include <string_view>

#include "window/commands.h"

class QAction;
class QWidget;

// A window-wide command: its key works in any field of the window, and the fields' menu
// shows it beside the caption.
QAction* add_window_action(QWidget& window, std::string_view caption, const QKeySequence& keys);

// The keys of a command as the table gives them: the platform's standard ones where it has
// them (the first is the one shown), else the table's own; none for a command without keys.
QList<QKeySequence> command_keys(const command& c);

// add_window_action for a command of the table: its caption and its keys.
QAction* add_command_action(QWidget& window, command_id id);
