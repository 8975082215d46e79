#pragma once

#include <string>

#include "picture/picture_view.h"
#include "picture/system_picture.h"

// The picture as a standalone SVG document: what the terminal writes and the page shows.
// Drawn in a 640-unit-wide square plot (the planes' cube seen from `turn`), with the
// answer's sentence, the notes and the legend of the equations in their colours below.
//
// Machine-readable, so that a program or a test can check it: every number in these
// attributes is written with "." and reads back as the very double (the shortest such
// text). The root carries data-unknowns="2|3". Two unknowns: the plot area as
// data-area="left top width height" in SVG units and the view as data-view="xmin xmax
// ymin ymax" in system units, y up; each equation's line an element with data-equation="i"
// (i the equation's number, from 1) and data-ends="x1 y1 x2 y2"; the meeting point
// data-point="x y". Three unknowns: data-box="xmin xmax ymin ymax zmin zmax" on the root,
// each plane's polygon data-equation="i" with data-vertices="x y z; x y z; …", where two
// planes cross data-crossing="i j" with data-ends="x1 y1 z1 x2 y2 z2", the meeting point
// data-point="x y z" or the common line data-line="x1 y1 z1 x2 y2 z2", and the turn as
// data-turn="azimuth elevation" (degrees). A system without a picture gives a small
// document with the reason and no data-unknowns.
std::string picture_svg(const system_picture& picture, const picture_turn& turn = first_turn);
