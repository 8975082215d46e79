#pragma once

#include <QRect>
#include <functional>

// The part of the desktop a window opening at `bounds` (its outer frame) may cover: the
// available geometry, without panels and docks, of the screen it opens on. Replaceable,
// so that tests can open windows on screens the test platform cannot have.
using screen_area_source = std::function<QRect(const QRect& bounds)>;

QRect available_screen_area(const QRect& bounds);

// Installs a source and returns the one it replaces; an empty one restores the screens'.
screen_area_source set_screen_area_source(screen_area_source source);

// `bounds` moved, then shrunk, each as little as needed to lie inside `area`.
QRect fit_into(const QRect& bounds, const QRect& area);
