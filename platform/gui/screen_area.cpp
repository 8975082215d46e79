#include "screen_area.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <utility>

namespace {

// The screen Qt opens a window at `bounds` on: the one under its centre, else the primary.
QRect screens_area(const QRect& bounds) {
    const QScreen* screen = QGuiApplication::screenAt(bounds.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : bounds;
}

screen_area_source& source() {
    static screen_area_source current = screens_area;
    return current;
}

// One axis: the start moved into [area_start, area_start + area_size - size] where the
// size fits, else to the area's start; then the size cut to the area's.
std::pair<int, int> fit_span(int start, int size, int area_start, int area_size) {
    start = size <= area_size ? std::clamp(start, area_start, area_start + area_size - size) : area_start;
    return {start, std::min(size, area_size)};
}

}  // namespace

QRect available_screen_area(const QRect& bounds) {
    return source()(bounds);
}

screen_area_source set_screen_area_source(screen_area_source replacement) {
    screen_area_source previous = std::exchange(source(), replacement ? std::move(replacement) : screens_area);
    return previous;
}

QRect fit_into(const QRect& bounds, const QRect& area) {
    const auto [left, width] = fit_span(bounds.left(), bounds.width(), area.left(), area.width());
    const auto [top, height] = fit_span(bounds.top(), bounds.height(), area.top(), area.height());
    return QRect(left, top, width, height);
}
