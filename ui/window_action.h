#pragma once

#include <QKeySequence>
#include <string_view>

class QAction;
class QWidget;

// A window-wide command: its key works in any field of the window, and the fields' menu
// shows it beside the caption.
QAction* add_window_action(QWidget& window, std::string_view caption, const QKeySequence& keys);
