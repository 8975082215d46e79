#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "answer/solution_analysis.h"
#include "exact_solver.h"
#include "grid.h"
#include "number_text.h"

// The picture of a system of 2 or 3 unknowns, as geometry in the system's own units: the
// window (QPainter), the page and the terminal (SVG) only draw it, so all three show the
// same lines, planes, view and words.
//
// It draws the system as typed and follows its exact answer: the meeting point is the exact
// solution (rounded once to a double), the kind and the ranks are the exact ones. Where the
// 64-bit solve finds another kind, kind_note says so. Where the exact answer was not
// computed (the numbers too long), the 64-bit answer stands in.
//
// Two unknowns: each equation a x + b y = c with a or b not zero is a line, clipped to the
// view: a square chosen so that the meeting point, every crossing of two lines and a stretch
// of every line lie inside with a margin. Three unknowns: each plane's whole section of a
// cube centred on the meeting point, or, without one, on the minimum-norm least-squares
// solution, large enough for every line where two planes cross to pass through it. An
// equation with no unknown left (0 = c) draws nothing and is named in `undrawn`.
// Any other number of unknowns, or numbers beyond the doubles' range: no picture, and
// `sentence` says why in one sentence.

struct picture_point {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    friend bool operator==(const picture_point&, const picture_point&) = default;
};

struct picture_equation {
    // The equation's row, from 0 ("уравнение 3" is row 2).
    std::size_t row = 0;
    // The coefficients of x, y (and z), and the right-hand side, as doubles.
    std::array<double, 3> a{};
    double c = 0.0;
    // false: every coefficient is 0, the equation reads 0 = c and has no line or plane.
    bool drawn = false;
    // "2x + 3y = 8", with the settings' separator: the legend's text.
    std::string text;
};

// A piece of a line in system units; for 2 unknowns z is 0.
struct picture_segment {
    picture_point from;
    picture_point to;
};

struct picture_line {
    std::size_t equation = 0;  // index into equations
    picture_segment ends;
};

struct picture_polygon {
    std::size_t equation = 0;  // index into equations
    // In order around the polygon, each on a face of the box.
    std::vector<picture_point> vertices;
};

// Where two planes cross, inside the box.
struct picture_pair_line {
    std::size_t first = 0;  // indices into equations
    std::size_t second = 0;
    picture_segment ends;
};

struct system_picture {
    // 2 or 3 when there is a picture; otherwise none is drawn and sentence says why.
    std::size_t unknowns = 0;
    bool drawn() const { return unknowns == 2 || unknowns == 3; }

    // The answer in words ("Прямые пересекаются в точке (2; 3)"), or why there is no picture.
    std::string sentence;
    // Where the 64-bit solve finds another kind of answer: one sentence saying so; empty otherwise.
    std::string kind_note;
    // The equations without a line or plane: "Без прямой: уравнение 3: 0 = 5"; empty when none.
    std::string undrawn;

    // The kind the picture shows (the exact one where computed).
    answer_kind kind = answer_kind::empty;
    std::vector<picture_equation> equations;

    // Two unknowns: the view (xmin xmax ymin ymax, y up), its ticks at round numbers with
    // their texts, the lines, every crossing of two lines.
    std::array<double, 4> view{};
    // Three unknowns: the box (xmin xmax ymin ymax zmin zmax), a cube.
    std::array<double, 6> box{};
    // Ticks along each axis of the view or the box; the same step on every axis.
    double tick_step = 1.0;
    std::array<std::vector<double>, 3> ticks;
    std::array<std::vector<std::string>, 3> tick_texts;

    std::vector<picture_line> lines;
    std::vector<picture_point> crossings;
    std::vector<picture_polygon> planes;
    std::vector<picture_pair_line> pair_lines;

    // The meeting point (the unique solution), or for 3 unknowns with a line of solutions
    // that line, its ends on the box's faces.
    std::optional<picture_point> point;
    std::optional<picture_segment> common_line;
};

// The picture of the fields' system, read with the settings (one analysis of the solve).
system_picture picture_of_system(const field_texts& fields, const TFormatSettings& settings);

// The same from an analysis already made of these fields with these settings.
system_picture picture_of_analysis(const solution_analysis& analysis, const field_texts& fields,
                                   const TFormatSettings& settings);

// A number of the picture's prose: an exact value as a short decimal where it has one
// ("2", "-0,5"), else as a fraction ("13/7"); a double with at most 6 significant digits.
std::string picture_number(const exact_fraction& value, const TFormatSettings& settings);
std::string picture_number(double value, const TFormatSettings& settings);

// Ticks at round numbers (1, 2 or 5 times a power of ten, about 8 across) from lo to hi, and
// their texts with the settings' separator: for a view the window has zoomed or moved.
struct axis_ticks {
    double step = 1.0;
    std::vector<double> values;
    std::vector<std::string> texts;
};
axis_ticks ticks_between(double lo, double hi, const TFormatSettings& settings, double step = 0.0);

// An equation's line (2 unknowns) inside a view (xmin xmax ymin ymax), its ends on the
// view's edges; none when it misses the view.
std::optional<picture_segment> line_in_view(const picture_equation& equation, const std::array<double, 4>& view);

// A picture of 2 unknowns in another view (the window's zoom and pan, for saving what is
// shown): its lines clipped to that view, its ticks for it; the rest as it was.
system_picture in_view(const system_picture& picture, const std::array<double, 4>& view, const TFormatSettings& settings);

// The nearest double of an exact value (±infinity beyond the range).
double nearest_double(const exact_fraction& value);
