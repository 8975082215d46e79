#pragma once

class QWidget;

// Escape and the platform's close key (Ctrl+W; Ctrl+F4 besides on some desktops) close
// `window` as its close box does, wherever its focus is: for the program's secondary
// windows (help, solution report, steps), which people dismiss from the keyboard.
void close_with_keys(QWidget& window);
