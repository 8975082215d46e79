/*
 * Builds the geometry and words of a picture from a system's fields and its solution.
 * picture_of_analysis reads the equations as doubles, compares them in pairs with exact
 * arithmetic, picks a centre, sizes a square or cube around the points that matter, and clips each
 * line or plane to it. Exact results decide what is parallel or crossing; doubles only place it. A
 * failure on the way gives a picture with a sentence and no drawing. in_view later re-clips a
 * finished flat picture to another view without solving again.
 */
#include "picture/system_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <span>

#include "answer/answer_words.h"
#include "answer/decimal_digits.h"
#include "answer/exact_answer.h"
#include "answer/exact_text.h"
#include "exceptions.h"
#include "picture/picture_words.h"

namespace {

using vec = std::array<double, 3>;

// Vectors always have three components; with two unknowns the third stays 0, so the same helpers
// serve lines and planes.
double dot(const vec& a, const vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
vec cross(const vec& a, const vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
vec plus(const vec& a, const vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
vec minus(const vec& a, const vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
vec times(double s, const vec& a) { return {s * a[0], s * a[1], s * a[2]}; }
// The largest coordinate is the right measure here because the views are squares and cubes: a
// point fits if each of its offsets fits.
double max_norm(const vec& a) { return std::max({std::fabs(a[0]), std::fabs(a[1]), std::fabs(a[2])}); }
picture_point as_point(const vec& v) { return {v[0], v[1], v[2]}; }
bool finite(const vec& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// The margin around what must be seen: it fills 80% of the view.
constexpr double margin = 1.25;

// The system read for the picture: its equations in use, each field's double and its exact
// value's zero-ness, and the exact answer or the 64-bit one standing in.
struct picture_system {
    std::size_t equations = 0;
    std::size_t unknowns = 0;
    answer_kind kind = answer_kind::empty;
    std::size_t rank = 0;
    std::size_t augmented_rank = 0;
    // With a unique answer this is the solution; otherwise it is a particular point that only
    // serves together with null_space.
    vec x{};
    std::vector<vec> null_space;
};

// The exact answer of some rows of the system alone (the pair of two lines, say), moved to
// the top of an otherwise empty grid.
exact_answer rows_exactly(const field_decimals& decimals, std::initializer_list<std::size_t> rows, std::size_t unknowns) {
    // Rows are packed from the top in the order given, whatever their numbers in the system;
    // y_column holds the right side.
    field_decimals part{};
    std::size_t to = 0;
    for (const std::size_t row : rows) {
        for (std::size_t column = 0; column < unknowns; ++column)
            part[field_index(to, column)] = decimals[field_index(row, column)];
        part[field_index(to, y_column)] = decimals[field_index(row, y_column)];
        ++to;
    }
    return solve_decimals_exactly(part);
}

// Components past the unknowns, or missing from `values`, stay 0.
vec exact_vector(const std::vector<exact_fraction>& values, std::size_t unknowns) {
    vec out{};
    for (std::size_t i = 0; i < unknowns && i < values.size(); ++i) out[i] = nearest_double(values[i]);
    return out;
}

// The eigenvalues and unit eigenvectors of a symmetric n x n matrix (n at most 3), by
// Jacobi rotations: a handful of sweeps settle a matrix this small.
void symmetric_eigen(std::array<vec, 3> m, std::size_t n, vec& values, std::array<vec, 3>& vectors) {
    // Row i of `vectors` becomes the unit eigenvector for values[i]. `m` is a copy because the
    // rotations overwrite it until only its diagonal matters. The values come out unsorted.
    vectors = {vec{1, 0, 0}, vec{0, 1, 0}, vec{0, 0, 1}};
    // The cap ends the loop where rounding keeps the off-diagonal elements from reaching exactly
    // 0.
    for (int sweep = 0; sweep < 64; ++sweep) {
        double off = 0.0;
        for (std::size_t p = 0; p < n; ++p)
            for (std::size_t q = p + 1; q < n; ++q) off += m[p][q] * m[p][q];
        if (off == 0.0) break;
        for (std::size_t p = 0; p < n; ++p)
            for (std::size_t q = p + 1; q < n; ++q) {
                if (m[p][q] == 0.0) continue;
                const double theta = (m[q][q] - m[p][p]) / (2.0 * m[p][q]);
                // The smaller of the two possible tangents, so a rotation is at most 45 degrees.
                // For the matrix (2 1; 1 2) theta is 0 and t is 1, which gives the eigenvalues 1
                // and 3.
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double s = t * c;
                // Columns first, then rows: together they make the two-sided rotation that keeps
                // `m` symmetric and brings m[p][q] to zero up to rounding.
                for (std::size_t k = 0; k < n; ++k) {
                    const double mkp = m[k][p];
                    const double mkq = m[k][q];
                    m[k][p] = c * mkp - s * mkq;
                    m[k][q] = s * mkp + c * mkq;
                }
                for (std::size_t k = 0; k < n; ++k) {
                    const double mpk = m[p][k];
                    const double mqk = m[q][k];
                    m[p][k] = c * mpk - s * mqk;
                    m[q][k] = s * mpk + c * mqk;
                }
                // The same rotation applied to the rows of `vectors` keeps each of them matched to
                // its diagonal element.
                for (std::size_t k = 0; k < n; ++k) {
                    const double vkp = vectors[p][k];
                    const double vkq = vectors[q][k];
                    vectors[p][k] = c * vkp - s * vkq;
                    vectors[q][k] = s * vkp + c * vkq;
                }
            }
    }
    for (std::size_t i = 0; i < 3; ++i) values[i] = i < n ? m[i][i] : 0.0;
}

// The minimum-norm least-squares solution of the drawn equations, the rank of A being
// `rank` (the exact one): A+ y through the eigenvectors of AᵀA with the `rank` largest
// eigenvalues.
vec least_squares(const std::vector<picture_equation>& equations, std::size_t n, std::size_t rank) {
    // m becomes AᵀA and b becomes Aᵀy, summed over the drawn equations. For x + y = 2 and x + y =
    // 4 that is m = (2 2; 2 2) and b = (6, 6). The only non-zero eigenvalue is 4, and the result
    // is (1.5, 1.5), midway between the lines.
    std::array<vec, 3> m{};
    vec b{};
    for (const picture_equation& e : equations) {
        if (!e.drawn) continue;
        for (std::size_t i = 0; i < n; ++i) {
            b[i] += e.a[i] * e.c;
            for (std::size_t j = 0; j < n; ++j) m[i][j] += e.a[i] * e.a[j];
        }
    }
    vec values{};
    std::array<vec, 3> vectors{};
    symmetric_eigen(m, n, values, vectors);
    // The eigenvalues largest first (three at most: a plain exchange sort).
    std::array<std::size_t, 3> order{0, 1, 2};
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (values[order[j]] > values[order[i]]) std::swap(order[i], order[j]);
    vec x{};
    // Stopping at the exact rank matters: an eigenvalue that should be 0 may come out as rounding
    // noise, and dividing by it would throw the point far away.
    for (std::size_t k = 0; k < rank && k < n; ++k) {
        const std::size_t i = order[k];
        // Rounding can also push a small eigenvalue to zero or below; its direction is left out.
        if (values[i] <= 0.0) continue;
        x = plus(x, times(dot(vectors[i], b) / values[i], vectors[i]));
    }
    return x;
}

// The point of the line p + t u nearest to c.
vec nearest_on_line(const vec& p, const vec& u, const vec& c) {
    // A zero direction describes no line, so `p` itself is the answer and the division is avoided.
    const double uu = dot(u, u);
    return uu == 0.0 ? p : plus(p, times(dot(u, minus(c, p)) / uu, u));
}

// The point of the plane a·x = c nearest to q.
vec foot_on_plane(const vec& a, double c, const vec& q) { return minus(q, times((dot(a, q) - c) / dot(a, a), a)); }

// The line a·x = c (z left out) inside the view: its two ends on the view's edges, each
// set exactly onto its edge and the other coordinate solved from the equation.
std::optional<picture_segment> clip_line(const vec& a, double c, const std::array<double, 4>& view) {
    const double width = view[1] - view[0];
    // Lets a line through a corner survive rounding; the clamp below then brings the end back onto
    // the edge.
    const double slack = 1e-12 * width;
    std::vector<vec> ends;
    // Edges on which the equation cannot be solved are skipped: a horizontal line has a[0] = 0 and
    // is met only on the left and right edges. For 2x + 3y = 8 in a view from -5 to 5 both ways, x
    // = 5 gives y = -2/3 and y = 5 gives x = -3.5; the other two edges miss.
    if (a[1] != 0.0)
        for (const double x : {view[0], view[1]}) {
            const double y = (c - a[0] * x) / a[1];
            if (y >= view[2] - slack && y <= view[3] + slack) ends.push_back({x, std::clamp(y, view[2], view[3]), 0});
        }
    if (a[0] != 0.0)
        for (const double y : {view[2], view[3]}) {
            const double x = (c - a[1] * y) / a[0];
            if (x >= view[0] - slack && x <= view[1] + slack) ends.push_back({std::clamp(x, view[0], view[1]), y, 0});
        }
    // Fewer than two hits means the line passes outside the view.
    if (ends.size() < 2) return std::nullopt;
    // The two farthest apart along the line (a corner may be met twice).
    const vec along{-a[1], a[0], 0};
    const auto by_along = [&](const vec& p, const vec& q) { return dot(p, along) < dot(q, along); };
    const vec from = *std::min_element(ends.begin(), ends.end(), by_along);
    const vec to = *std::max_element(ends.begin(), ends.end(), by_along);
    return picture_segment{as_point(from), as_point(to)};
}

// The line p + t u inside the box, its ends on the faces; each end set exactly onto the
// face it leaves by.
std::optional<picture_segment> clip_line(const vec& p, const vec& u, const std::array<double, 6>& box) {
    // Each axis allows a range of t between its two faces, and the three ranges are intersected.
    // `u` needs a non-zero component, since only such an axis narrows the infinite start. The axis
    // and face behind each limit are remembered for the ends.
    double low = -INFINITY;
    double high = INFINITY;
    std::size_t low_axis = 0;
    std::size_t high_axis = 0;
    double low_face = 0.0;
    double high_face = 0.0;
    for (std::size_t k = 0; k < 3; ++k) {
        const double lo = box[2 * k];
        const double hi = box[2 * k + 1];
        if (u[k] == 0.0) {
            // A line parallel to this pair of faces is either between them for every t or for
            // none.
            if (p[k] < lo || p[k] > hi) return std::nullopt;
            continue;
        }
        double t1 = (lo - p[k]) / u[k];
        double t2 = (hi - p[k]) / u[k];
        double f1 = lo;
        double f2 = hi;
        // A negative u[k] meets the high face first; times and faces swap together, so t1 stays
        // the entry.
        if (t1 > t2) {
            std::swap(t1, t2);
            std::swap(f1, f2);
        }
        if (t1 > low) low = t1, low_axis = k, low_face = f1;
        if (t2 < high) high = t2, high_axis = k, high_face = f2;
    }
    // No common range, or a line that only touches the box in a point, gives nothing; the negated
    // form also rejects NaN.
    if (!(low < high)) return std::nullopt;
    vec from = plus(p, times(low, u));
    vec to = plus(p, times(high, u));
    // p + t u may miss the face by a rounding error, so the coordinate is overwritten with the
    // face's own value. For u = (1, 2, 0) from the centre of a box from -4 to 4, y sets the limits
    // at t = ±2 and the ends are (-2, -4, 0) and (2, 4, 0).
    from[low_axis] = low_face;
    to[high_axis] = high_face;
    for (std::size_t k = 0; k < 3; ++k) {
        from[k] = std::clamp(from[k], box[2 * k], box[2 * k + 1]);
        to[k] = std::clamp(to[k], box[2 * k], box[2 * k + 1]);
    }
    return picture_segment{as_point(from), as_point(to)};
}

// The plane a·x = c cut by the box: where it crosses the box's 12 edges, each point solved
// from the equation on its edge, in order around the polygon.
std::vector<picture_point> plane_section(const vec& a, double c, const std::array<double, 6>& box) {
    const double size = box[1] - box[0];
    // Keeps corner hits that rounding puts just outside the box; xk is clamped afterwards.
    const double slack = 1e-12 * size;
    std::vector<vec> points;
    for (std::size_t k = 0; k < 3; ++k) {
        if (a[k] == 0.0) continue;
        // i and j are the other two axes. Fixing both at a limit of the box names one of the four
        // edges along k, so the three passes cover all 12 edges. x + y + z = 0 in a box from -1 to
        // 1 meets two edges per axis and gives a hexagon.
        const std::size_t i = (k + 1) % 3;
        const std::size_t j = (k + 2) % 3;
        for (const double xi : {box[2 * i], box[2 * i + 1]})
            for (const double xj : {box[2 * j], box[2 * j + 1]}) {
                const double xk = (c - a[i] * xi - a[j] * xj) / a[k];
                if (xk < box[2 * k] - slack || xk > box[2 * k + 1] + slack) continue;
                vec p{};
                p[i] = xi;
                p[j] = xj;
                p[k] = std::clamp(xk, box[2 * k], box[2 * k + 1]);
                // A corner belongs to three edges and may be found up to three times; repeated
                // vertices would spoil the count below.
                const bool seen = std::any_of(points.begin(), points.end(),
                                              [&](const vec& q) { return max_norm(minus(p, q)) <= 1e-9 * size; });
                if (!seen) points.push_back(p);
            }
    }
    // One or two points mean the plane only touches a corner or an edge, which is no polygon;
    // callers take the empty list as nothing to draw.
    if (points.size() < 3) return {};
    // The section is convex, so the mean of its vertices lies inside it and sorting by the angle
    // around it gives the outline.
    vec centre{};
    for (const vec& p : points) centre = plus(centre, p);
    centre = times(1.0 / static_cast<double>(points.size()), centre);
    // Two directions in the plane: along the axis the normal leans on least, crossed.
    std::size_t least = 0;
    for (std::size_t k = 1; k < 3; ++k)
        if (std::fabs(a[k]) < std::fabs(a[least])) least = k;
    // The axis with the smallest component of the normal cannot be parallel to it, so the cross
    // product is not zero. For a = (0, 0, 2) the x axis is taken, and e1 = (0, 2, 0), e2 = (-4, 0,
    // 0).
    vec axis{};
    axis[least] = 1.0;
    const vec e1 = cross(a, axis);
    // e1 and e2 are perpendicular but differ in length. That stretches the angles without changing
    // their order, so they need no normalising.
    const vec e2 = cross(a, e1);
    std::sort(points.begin(), points.end(), [&](const vec& p, const vec& q) {
        const vec dp = minus(p, centre);
        const vec dq = minus(q, centre);
        return std::atan2(dot(dp, e2), dot(dp, e1)) < std::atan2(dot(dq, e2), dot(dq, e1));
    });
    std::vector<picture_point> out;
    for (const vec& p : points) out.push_back(as_point(p));
    return out;
}

// A round step for a range: 1, 2 or 5 times a power of ten, about 8 steps across.
double round_step(double range) {
    // `range` must be positive for the logarithm. A range of 10 gives raw 1.25 and the step 2; a
    // range of 60 gives raw 7.5, which none of the three factors reaches, and the step 10. The
    // step is never below raw, so at most 8 steps fit.
    const double raw = range / 8.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= raw) return m * power;
    return 10.0 * power;
}

void put_ticks(system_picture& picture, std::span<const double> bounds, const TFormatSettings& settings) {
    // The first axis sets the step for all of them, so the grid is equally fine each way; this
    // relies on the square or cube the caller has built.
    const double step = round_step(bounds[1] - bounds[0]);
    picture.tick_step = step;
    for (std::size_t axis = 0; axis * 2 < bounds.size(); ++axis) {
        axis_ticks t = ticks_between(bounds[2 * axis], bounds[2 * axis + 1], settings, step);
        picture.ticks[axis] = std::move(t.values);
        picture.tick_texts[axis] = std::move(t.texts);
    }
}

// "2x + 3y - z = 8": terms with a coefficient not zero, 1 and −1 without their digit.
std::string equation_text(const vec& a, std::size_t unknowns, const std::string& right, const std::vector<std::string>& numbers) {
    static constexpr const char* names[] = {"x", "y", "z"};
    std::string out;
    for (std::size_t k = 0; k < unknowns; ++k) {
        if (a[k] == 0.0) continue;
        const bool negative = a[k] < 0;
        // The sign is taken from the double and cut from the text, so that it can stand as a
        // spaced operator between terms. For -1 and 0.5 the result starts "-x + 0.5y".
        std::string magnitude = numbers[k];
        if (!magnitude.empty() && magnitude[0] == '-') magnitude.erase(0, 1);
        if (out.empty()) out += negative ? "-" : "";
        else out += negative ? " - " : " + ";
        out += (magnitude == "1" ? "" : magnitude) + names[k];
    }
    return (out.empty() ? "0" : out) + " = " + right;
}

// The number of a field as the legend shows it: exact where short, else 6 digits.
std::string field_number(const field_text& text, double value, const TFormatSettings& settings) {
    // An empty field counts as zero, here as in the reading of the coefficients.
    if (!text) return "0";
    const std::string exact = picture_number(exact_value(*text, settings), settings);
    return exact.size() <= 16 ? exact : picture_number(value, settings);
}

// The system's equations, kind and answer for the picture; false when a number lies beyond
// the doubles' range.
bool read_for_picture(const solution_analysis& analysis, const field_texts& fields, const TFormatSettings& settings,
                      picture_system& s, std::vector<picture_equation>& equations) {
    // When the exact solve was started but not finished, the counts below still come from it,
    // while kind, ranks and vectors come from the 64-bit analysis.
    const bool exact = analysis.exact && analysis.exact->what == exact_answer::status::computed;
    if (analysis.exact) {
        s.equations = analysis.exact->equations;
        s.unknowns = analysis.exact->unknowns;
    } else {
        s.equations = analysis.equations;
        s.unknowns = analysis.unknowns;
    }
    // True without any equations read: the caller looks at `unknowns` next and explains why there
    // is no picture.
    if (s.unknowns != 2 && s.unknowns != 3) return true;
    if (exact) {
        const exact_answer& e = *analysis.exact;
        s.kind = e.answer;
        s.rank = e.rank;
        s.augmented_rank = e.augmented_rank;
        if (!e.x.empty()) s.x = exact_vector(e.x, s.unknowns);
        for (const auto& v : e.null_space) s.null_space.push_back(exact_vector(v, s.unknowns));
    } else {
        s.kind = analysis.answer;
        s.rank = analysis.rank;
        s.augmented_rank = analysis.augmented_rank;
        for (std::size_t k = 0; k < s.unknowns && k < analysis.x_values.size(); ++k) s.x[k] = analysis.x_values[k];
        for (const auto& v : analysis.null_space) {
            vec u{};
            for (std::size_t k = 0; k < s.unknowns && k < v.size(); ++k) u[k] = v[k];
            s.null_space.push_back(u);
        }
    }
    // A fraction too large for a double has become infinity in exact_vector and is caught here,
    // before any geometry uses it.
    if (!finite(s.x)) return false;
    for (const vec& u : s.null_space)
        if (!finite(u)) return false;
    for (std::size_t row = 0; row < s.equations; ++row) {
        picture_equation e;
        e.row = row;
        std::vector<std::string> numbers(s.unknowns);
        // Reads one field into `into` and reports whether the double can stand for it. A text like
        // 1e-400 must not pass as 0: `drawn` would then contradict the exact ranks.
        const auto read = [&](std::size_t index, double& into) {
            const field_text& text = fields[index];
            into = text ? StrToFloat(*text, settings) : 0.0;
            if (!std::isfinite(into)) return false;
            // A number too small for a double is not a zero of the system.
            return !(into == 0.0 && text && exact_value(*text, settings).numerator != 0);
        };
        for (std::size_t k = 0; k < s.unknowns; ++k) {
            if (!read(field_index(row, k), e.a[k])) return false;
            // One non-zero coefficient is enough for a line or plane; a row of zeros reads 0 = c
            // and has neither.
            e.drawn = e.drawn || e.a[k] != 0.0;
        }
        if (!read(field_index(row, y_column), e.c)) return false;
        for (std::size_t k = 0; k < s.unknowns; ++k)
            numbers[k] = field_number(fields[field_index(row, k)], e.a[k], settings);
        e.text = equation_text(e.a, s.unknowns, field_number(fields[field_index(row, y_column)], e.c, settings), numbers);
        equations.push_back(std::move(e));
    }
    return true;
}

// `exact` may be null, in which case the doubles of `x` are written; otherwise it must hold at
// least `unknowns` values.
std::string point_text(const std::vector<exact_fraction>* exact, const vec& x, std::size_t unknowns,
                       const TFormatSettings& settings) {
    std::string out = "(";
    for (std::size_t k = 0; k < unknowns; ++k) {
        if (k) out += "; ";
        out += exact ? picture_number((*exact)[k], settings) : picture_number(x[k], settings);
    }
    return out + ")";
}

// Half the side of a square or cube around `centre` that holds `points`, with the margin;
// where they all sit on the centre (up to rounding), one that shows it beside the origin.
double half_size(const vec& centre, const std::vector<vec>& points) {
    double h = 0.0;
    for (const vec& p : points) h = std::max(h, max_norm(minus(p, centre)));
    const double scale = std::max(max_norm(centre), 1.0);
    // A unique point at (2, 3) with all lines through it gives h = 0, replaced by 3; with the
    // margin the half side is 3.75. As that exceeds both coordinates, the origin is in the view.
    // At the origin itself the floor of 1 applies.
    if (!(h > 1e-9 * scale)) h = scale;
    return margin * h;
}

// Finite coefficients can still overflow in products and sums, so the finished geometry is checked
// again.
bool finite_picture(const system_picture& p) {
    const auto ok = [](const picture_point& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); };
    for (const double v : p.view)
        if (!std::isfinite(v)) return false;
    for (const double v : p.box)
        if (!std::isfinite(v)) return false;
    if (p.point && !ok(*p.point)) return false;
    for (const picture_line& l : p.lines)
        if (!ok(l.ends.from) || !ok(l.ends.to)) return false;
    for (const picture_polygon& g : p.planes)
        for (const picture_point& q : g.vertices)
            if (!ok(q)) return false;
    return true;
}

}  // namespace

axis_ticks ticks_between(double lo, double hi, const TFormatSettings& settings, double step) {
    axis_ticks out;
    // An empty, reversed or infinite range gives no ticks rather than an error; the texts stay
    // empty too.
    if (!(hi > lo) || !std::isfinite(hi - lo)) return out;
    out.step = step > 0.0 ? step : round_step(hi - lo);
    // The decimals needed to write the step: 0.5 needs 1, 0.02 needs 2, and 1 or more needs none.
    // The small addition keeps a power of ten whose logarithm falls just below the whole number
    // from getting a digit too many.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(out.step) + 1e-9)));
    // Counts in whole steps: from -1.3 to 1.3 by 0.5 k runs from -2 to 2, giving -1, -0.5, 0, 0.5
    // and 1. Multiplying k by the step avoids the error that repeated adding would build up.
    const double first = std::ceil(lo / out.step);
    const double last = std::floor(hi / out.step);
    // A view zoomed far beyond its numbers' precision has no round numbers left to mark.
    if (!(last - first < 1000.0)) return out;
    for (double k = first; k <= last; ++k) {
        // ceil can return −0, which might be printed with its sign, so zero is written out
        // plainly.
        const double value = k == 0.0 ? 0.0 : k * out.step;
        out.values.push_back(value);
        out.texts.push_back(FloatToStrF(value, ffFixed, 15, std::min(decimals, 18), settings));
    }
    return out;
}

std::optional<picture_segment> line_in_view(const picture_equation& equation, const std::array<double, 4>& view) {
    if (!equation.drawn) return std::nullopt;
    return clip_line(equation.a, equation.c, view);
}

// Works on a copy and redoes only what depends on the view: lines, ticks and step. The sentence,
// the crossings and the point stay, even where they now lie outside `view`, so a drawer has to
// clip those marks. Pictures without two unknowns come back unchanged.
system_picture in_view(const system_picture& picture, const std::array<double, 4>& view, const TFormatSettings& settings) {
    system_picture out = picture;
    if (picture.unknowns != 2) return out;
    out.view = view;
    out.lines.clear();
    for (std::size_t i = 0; i < out.equations.size(); ++i)
        if (const auto ends = line_in_view(out.equations[i], view)) out.lines.push_back({i, *ends});
    // The view may be any rectangle here, so the shorter side decides the step and both axes share
    // it.
    const double step = round_step(std::min(view[1] - view[0], view[3] - view[2]));
    out.tick_step = step;
    for (std::size_t axis = 0; axis < 2; ++axis) {
        axis_ticks t = ticks_between(view[2 * axis], view[2 * axis + 1], settings, step);
        out.ticks[axis] = std::move(t.values);
        out.tick_texts[axis] = std::move(t.texts);
    }
    return out;
}

double nearest_double(const exact_fraction& value) {
    // Zero has no top bit for msb to find, so it must leave first.
    if (value.numerator == 0) return 0.0;
    big_integer n = abs(value.numerator);
    big_integer d = value.denominator;
    // A quotient of about 64 bits, then its power of two: rounded once to a double but for
    // a last-bit tie, which a picture never sees.
    const long shift = 64 - (static_cast<long>(msb(n)) - static_cast<long>(msb(d)));
    // Scales the numerator or the denominator so that the whole quotient carries about 64 bits.
    // For 1/3 the shift is 65: 2^65 / 3 is a 64-bit integer, and ldexp by -65 brings it back to
    // 0.333…
    if (shift > 0) n <<= static_cast<unsigned>(shift);
    else d <<= static_cast<unsigned>(-shift);
    const big_integer q = n / d;
    // The clamp keeps the exponent within an int. Its limits lie far beyond a double's exponents,
    // so extreme values still end as 0 or infinity.
    const double magnitude = std::ldexp(q.convert_to<double>(), static_cast<int>(-std::clamp(shift, -100000L, 100000L)));
    return value.numerator < 0 ? -magnitude : magnitude;
}

std::string picture_number(const exact_fraction& value, const TFormatSettings& settings) {
    const std::string text = fraction_with_decimal(value, settings);
    const std::size_t equals = text.find(" = ");
    // Takes what follows " = " when no "(" comes after it, so "1/2 = 0.5" yields "0.5"; otherwise
    // the value is shown as a fraction.
    if (equals != std::string::npos && text.find('(', equals) == std::string::npos) return text.substr(equals + 3);
    return fraction_text(value);
}

std::string picture_number(double value, const TFormatSettings& settings) {
    // Covers −0 as well, so no sign is written for it.
    if (value == 0.0) return "0";
    const decimal_digits d = scientific_digits(value, 6);
    return short_figure(value < 0, d.digits, d.exponent, settings);
}

system_picture picture_of_system(const field_texts& fields, const TFormatSettings& settings) {
    return picture_of_analysis(analyse_solution(fields, settings), fields, settings);
}

system_picture picture_of_analysis(const solution_analysis& analysis, const field_texts& fields,
                                   const TFormatSettings& settings) {
    system_picture picture;
    // An error ends here only when there is no exact result beside it; with one, the picture is
    // still attempted.
    if (analysis.what == solution_analysis::status::error && !analysis.exact) {
        picture.sentence = solve_error_line(analysis.error_text, analysis.failing_field, analysis.out_of_memory);
        return picture;
    }
    picture_system s;
    std::vector<picture_equation> equations;
    bool in_range = false;
    try {
        // An Exception thrown while a field is read or converted counts as out of range, so the
        // caller gets a sentence instead of an exception.
        in_range = read_for_picture(analysis, fields, settings, s, equations);
    } catch (const Exception&) {
        in_range = false;
    }
    if (!in_range) {
        picture.sentence = out_of_range_sentence();
        return picture;
    }
    const std::size_t n = s.unknowns;
    if (n != 2 && n != 3) {
        picture.sentence = no_picture_sentence(n);
        return picture;
    }
    picture.unknowns = n;
    picture.kind = s.kind;
    picture.equations = std::move(equations);
    const bool exact = analysis.exact && analysis.exact->what == exact_answer::status::computed;
    const field_decimals decimals = read_decimals(fields, settings);

    // The words: the equations without a line or plane, the first of them that cannot hold.
    picture_facts facts;
    facts.unknowns = n;
    facts.kind = s.kind;
    facts.rank = s.rank;
    // Both lists follow the order of picture.equations. `drawn` holds indices into it, which the
    // lines and planes below store as their equation.
    std::vector<std::string> undrawn;
    std::vector<std::size_t> drawn;
    for (std::size_t i = 0; i < picture.equations.size(); ++i) {
        const picture_equation& e = picture.equations[i];
        if (e.drawn) {
            drawn.push_back(i);
            continue;
        }
        const field_text& right = fields[field_index(e.row, y_column)];
        const exact_fraction c = right ? exact_value(*right, settings) : exact_fraction{0, 1};
        undrawn.push_back(undrawn_item(e.row, picture_number(c, settings)));
        // Only the first contradiction is kept, as the sentence names one row; 0 = 0 is listed as
        // undrawn but contradicts nothing.
        if (c.numerator != 0 && !facts.contradiction_row) {
            facts.contradiction_row = e.row;
            facts.contradiction_text = "0 = " + picture_number(c, settings);
        }
    }
    facts.drawn = drawn.size();
    picture.undrawn = undrawn_sentence(n, undrawn);

    // Every two lines or planes: parallel and apart, or where they cross (exactly).
    std::vector<vec> crossings;
    struct pair_line {
        std::size_t first, second;
        vec p, u;
    };
    std::vector<pair_line> pair_lines;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const picture_equation& ei = picture.equations[drawn[i]];
            const picture_equation& ej = picture.equations[drawn[j]];
            // Solving the two rows exactly keeps rounding out of the verdict. x + y = 1 with 2x +
            // 2y = 5 has rank 1 and augmented rank 2, so they are parallel and apart; with equal
            // ranks of 1 they coincide and add nothing; rank 2 means they cross.
            const exact_answer pair = rows_exactly(decimals, {ei.row, ej.row}, n);
            if (pair.what != exact_answer::status::computed) continue;
            if (pair.rank == 1 && pair.augmented_rank == 2) facts.parallel_pair = true;
            if (pair.rank != 2) continue;
            const vec p = exact_vector(pair.x, n);
            if (n == 2) {
                // Two lines meet in the pair's solution. Two planes meet in a line, kept as that
                // point and the first null-space vector as its direction.
                crossings.push_back(p);
            } else if (!pair.null_space.empty()) {
                pair_lines.push_back({drawn[i], drawn[j], p, exact_vector(pair.null_space[0], n)});
            }
        }

    // facts.point has to be filled before picture_sentence runs, because the sentence quotes it.
    if (s.kind == answer_kind::unique) {
        picture.point = as_point(s.x);
        facts.point = point_text(exact ? &analysis.exact->x : nullptr, s.x, n, settings);
    }
    picture.sentence = picture_sentence(facts);
    if (analysis.verdict && !analysis.verdict->kinds_agree)
        picture.kind_note = kind_note_sentence(analysis.answer, analysis.rank, analysis.augmented_rank, analysis.unknowns);

    // Without a unique solution the least-squares point stands in: it lies on the common line or
    // plane if there is one, and between the equations if they contradict each other.
    const vec centre = s.kind == answer_kind::unique ? s.x : least_squares(picture.equations, n, s.rank);
    if (n == 2) {
        // The points the view must show: the crossings, the centre and each line's point nearest
        // the centre. The centre is always among them, so middle_of never meets an empty list.
        std::vector<vec> keys = crossings;
        keys.push_back(centre);
        for (const std::size_t i : drawn) keys.push_back(foot_on_plane(picture.equations[i].a, picture.equations[i].c, centre));
        const auto middle_of = [](const std::vector<vec>& points) {
            vec low = points[0];
            vec high = points[0];
            for (const vec& k : points)
                for (std::size_t a = 0; a < 2; ++a) low[a] = std::min(low[a], k[a]), high[a] = std::max(high[a], k[a]);
            return times(0.5, plus(low, high));
        };
        // A stretch of every line about its point nearest the centre, as long as the
        // view is wide: parallel lines then cross the view instead of cutting its corners.
        const double stretch = half_size(middle_of(keys), keys);
        for (const std::size_t i : drawn) {
            const picture_equation& e = picture.equations[i];
            const vec foot = foot_on_plane(e.a, e.c, centre);
            // The direction (-b, a) has the length of the normal, so dividing by that length makes
            // the offset exactly `stretch`. For y = 0 and y = 1 the stretch is 0.625 and adds
            // points at x = ±0.625; the half side becomes 0.78125.
            const vec along = times(stretch / std::hypot(e.a[0], e.a[1]), vec{-e.a[1], e.a[0], 0});
            keys.push_back(plus(foot, along));
            keys.push_back(minus(foot, along));
        }
        // The middle is taken again because the stretched points may lie unevenly around the first
        // one.
        const vec middle = middle_of(keys);
        const double h = half_size(middle, keys);
        picture.view = {middle[0] - h, middle[0] + h, middle[1] - h, middle[1] + h};
        for (const std::size_t i : drawn)
            if (const auto ends = clip_line(picture.equations[i].a, picture.equations[i].c, picture.view))
                picture.lines.push_back({i, *ends});
        for (const vec& k : crossings) picture.crossings.push_back(as_point(k));
        put_ticks(picture, picture.view, settings);
    } else {
        // The cube stays centred on `centre`, so a unique solution sits in its middle. Each
        // plane's nearest point is a key and lies inside the cube, so the planes really cut it.
        // For z = 0 and z = 2 the centre is (0, 0, 1) and the half side 1.25.
        std::vector<vec> keys;
        for (const std::size_t i : drawn) keys.push_back(foot_on_plane(picture.equations[i].a, picture.equations[i].c, centre));
        for (const pair_line& l : pair_lines) keys.push_back(nearest_on_line(l.p, l.u, centre));
        const double h = half_size(centre, keys);
        picture.box = {centre[0] - h, centre[0] + h, centre[1] - h, centre[1] + h, centre[2] - h, centre[2] + h};
        for (const std::size_t i : drawn) {
            std::vector<picture_point> vertices = plane_section(picture.equations[i].a, picture.equations[i].c, picture.box);
            if (!vertices.empty()) picture.planes.push_back({i, std::move(vertices)});
        }
        for (const pair_line& l : pair_lines)
            if (const auto ends = clip_line(nearest_on_line(l.p, l.u, centre), l.u, picture.box))
                picture.pair_lines.push_back({l.first, l.second, *ends});
        // Only a consistent system of rank 2 has a whole line of solutions; its direction is the
        // first null-space vector.
        if (s.kind == answer_kind::infinite && s.rank == 2 && !s.null_space.empty())
            picture.common_line = clip_line(nearest_on_line(s.x, s.null_space[0], centre), s.null_space[0], picture.box);
        put_ticks(picture, picture.box, settings);
    }
    // Returns a fresh picture rather than the damaged one, so no partial geometry goes out with
    // the message.
    if (!finite_picture(picture)) {
        system_picture none;
        none.sentence = out_of_range_sentence();
        return none;
    }
    return picture;
}
