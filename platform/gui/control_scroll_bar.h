#pragma once

#include <QColor>

class QAbstractScrollArea;

// The desktop's colour of an inactive window's caption. Qt's palette has no such role, so
// this is the colour the class library's desktops use by default.
inline const QColor clInactiveCaption(191, 205, 219);

// Gives both scroll bars of `area` a thickness of `size` pixels, arrow buttons `size`
// pixels long, and `colour` for their groove, slider and buttons. The style lives as long
// as the area.
void style_scroll_bars(QAbstractScrollArea& area, int size, const QColor& colour);
