/*
 * Holds the arithmetic of looking at a picture: moving a flat view, turning the box and projecting
 * its points. The functions keep no state and return new values. painting_order relies on the
 * depth that project gives, and both expect the box to be a cube.
 */
#include "picture/picture_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

picture_turn turned(const picture_turn& turn, double azimuth_by, double elevation_by) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: 175 + 10 =
    // 185 becomes -175, and -180 becomes 180.
    double azimuth = std::fmod(turn.azimuth + azimuth_by, 360.0);
    if (azimuth <= -180.0) azimuth += 360.0;
    if (azimuth > 180.0) azimuth -= 360.0;
    return {azimuth, std::clamp(turn.elevation + elevation_by, -89.0, 89.0)};
}

picture_view_box zoomed(const picture_view_box& view, double factor, double x, double y, const picture_view_box& first) {
    const double width = (view[1] - view[0]) / factor;
    const double height = (view[3] - view[2]) / factor;
    const double scale = std::max({std::fabs(x), std::fabs(y), 1e-300});
    // The tests are negated so that a NaN also returns the old view.
    if (!(std::min(width, height) >= 1e-12 * scale) ||
        !(std::max(width, height) <= 1e12 * std::max(first[1] - first[0], 1.0)))
        return view;
    // Keeps the point's share of the width: in a view from 0 to 10, zooming by 1.25 about 2.5
    // gives 0.5 to 8.5, and 2.5 is still a quarter of the way.
    const double left = x - (x - view[0]) / factor;
    const double bottom = y - (y - view[2]) / factor;
    return {left, left + width, bottom, bottom + height};
}

picture_view_box moved(const picture_view_box& view, double right, double up) {
    const double dx = (view[1] - view[0]) * right;
    const double dy = (view[3] - view[2]) * up;
    return {view[0] + dx, view[1] + dx, view[2] + dy, view[3] + dy};
}

seen_point project(const system_picture& picture, const picture_point& point, const picture_turn& turn) {
    const std::array<double, 6>& b = picture.box;
    // Half the x side scales all three axes, so the box must be a cube of non-zero size.
    const double half = (b[1] - b[0]) / 2.0;
    const double qx = (point.x - (b[0] + b[1]) / 2.0) / half;
    const double qy = (point.y - (b[2] + b[3]) / 2.0) / half;
    const double qz = (point.z - (b[4] + b[5]) / 2.0) / half;
    const double a = turn.azimuth * std::numbers::pi / 180.0;
    const double e = turn.elevation * std::numbers::pi / 180.0;
    const double right = std::cos(a) * qx - std::sin(a) * qy;
    const double away = std::sin(a) * qx + std::cos(a) * qy;
    return {right, std::cos(e) * qz + std::sin(e) * away, std::cos(e) * away - std::sin(e) * qz};
}

std::array<picture_point, 8> box_corners(const system_picture& picture) {
    const std::array<double, 6>& b = picture.box;
    std::array<picture_point, 8> out;
    for (int i = 0; i < 8; ++i) out[static_cast<std::size_t>(i)] = {b[i & 1 ? 1 : 0], b[i & 2 ? 3 : 2], b[i & 4 ? 5 : 4]};
    return out;
}

std::vector<std::size_t> painting_order(const system_picture& picture, const picture_turn& turn) {
    std::vector<double> depth;
    for (const picture_polygon& polygon : picture.planes) {
        double sum = 0.0;
        for (const picture_point& p : polygon.vertices) sum += project(picture, p, turn).depth;
        depth.push_back(polygon.vertices.empty() ? 0.0 : sum / static_cast<double>(polygon.vertices.size()));
    }
    std::vector<std::size_t> order(picture.planes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Larger depth is farther away; planes of equal depth keep their order in the picture.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t p, std::size_t q) { return depth[p] > depth[q]; });
    return order;
}
