#pragma once

#include <QRect>

#include "screen_area.h"

// Offscreen, Qt has a single 800 x 600 screen. The window tests open their windows on a
// desktop large enough for them as laid out; a test of smaller screens gives its own.
inline void open_windows_on_a_large_desktop() {
    set_screen_area_source([](const QRect&) { return QRect(0, 0, 2560, 1440); });
}
