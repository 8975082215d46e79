/*
 * Turns a picture already worked out in system units into SVG text. picture_svg chooses a drawer
 * by the number of unknowns; both drawers append the head, then the shapes, then the captions and
 * the closing tag. SVG paints in document order, so the order of the appends is the order of the
 * layers. Screen coordinates pass through at and are rounded, while the data attributes pass
 * through numbers and keep the exact doubles. The height, the description and the visible captions
 * all come from caption_lines, so they agree on the number of lines.
 */
#include "picture/picture_svg.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "answer/decimal_digits.h"

namespace {

// The plot is the square from (64, 16) to (624, 576): the 64 units on the left hold the y ticks'
// texts, and 16 remain on the right of the 640.
constexpr double width = 640.0;
constexpr double area_left = 64.0;
constexpr double area_top = 16.0;
constexpr double area_size = 560.0;
constexpr double text_line = 22.0;

// The shortest digits that read back as the very double, written the same way on every
// build (the C++ library's "30" and the C library's "3e1" alike): positional from 1e-6 up
// to 1e17, else d.ddde±x.
std::string number(double value) {
    // Zero, −0 included, is settled first: the loop below drops leading zeros and would leave no
    // digits at all.
    if (value == 0.0) return "0";
    const std::string text = shortest_number_text(std::fabs(value));
    std::string digits;
    int point = 0;  // value = 0.digits x 10^point
    bool after_point = false;
    std::size_t i = 0;
    // Splits the text into significant digits and a power of ten, whatever its form. "0.00125"
    // gives "125" and point -2; "30" gives "30" and point 2; "3e1" gives "3" and point 1, which
    // the exponent then raises to 2.
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            after_point = true;
        } else if (digits.empty() && text[i] == '0') {
            if (after_point) --point;
        } else {
            digits += text[i];
            if (!after_point) ++point;
        }
    }
    if (i < text.size()) point += std::stoi(text.substr(i + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    const int length = static_cast<int>(digits.size());
    // "125" with point -2 becomes "0.00125", "3" with point 2 is padded to "30", and "125" with
    // point 2 is split into "12.5". Trailing zeros are gone by now, so the fraction never ends in
    // one.
    if (point > -6 && point <= 17) {
        if (point <= 0) out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
        else if (point >= length) out += digits + std::string(static_cast<std::size_t>(point - length), '0');
        else out += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
        return out;
    }
    // One digit stands before the point, so the written exponent is one less than `point`: "15"
    // with point 21 becomes 1.5e20.
    out += digits.substr(0, 1);
    if (length > 1) out += "." + digits.substr(1);
    return out + "e" + std::to_string(point - 1);
}

// Positions in SVG units: two decimals are finer than any screen.
std::string at(double value) {
    // A tiny negative such as -0.004 rounds to -0.0, which number writes as "0", so no "-0"
    // appears among the coordinates.
    const double rounded = std::round(value * 100.0) / 100.0;
    return number(rounded);
}

// Works in one pass over the source, so the "&" of an entity just written is not escaped again.
// Bytes outside ASCII pass through unchanged, which keeps UTF-8 letters whole.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string numbers(std::initializer_list<double> values) {
    std::string out;
    for (const double v : values) out += (out.empty() ? "" : " ") + number(v);
    return out;
}

// `equation` is an index into picture.equations, not a row. The number shown is that entry's row
// counted from 1, so row 0 prints as 1.
std::string equation_number(const system_picture& picture, std::size_t equation) {
    return std::to_string(picture.equations[equation].row + 1);
}

// The texts under the plot: the sentence, the notes, the legend.
struct caption_line {
    std::string text;
    std::string colour;  // a legend entry's colour, or empty
};

// A text in lines of at most `room` characters, broken at blanks (SVG text does not wrap).
std::vector<std::string> wrapped(const std::string& text, std::size_t room) {
    // Greedy: a word joins the line while it fits together with one blank. A word longer than
    // `room` gets a line of its own instead of being cut, and an empty text gives no lines.
    std::vector<std::string> out;
    std::string line;
    std::size_t length = 0;  // in characters, not bytes
    std::size_t start = 0;
    // For the last word `end` is the text's size, so `start` becomes size + 1 and the loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        std::size_t characters = 0;
        // UTF-8 continuation bytes have the top bits 10 and are not counted, so a two-byte
        // Cyrillic letter counts as one character.
        for (const char c : word) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (length > 0 && length + 1 + characters > room) {
            out.push_back(line);
            line.clear();
            length = 0;
        }
        line += (length ? " " : "") + word;
        length += (length ? 1 : 0) + characters;
        start = end + 1;
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

std::vector<caption_line> caption_lines(const system_picture& picture) {
    std::vector<caption_line> out;
    const auto add = [&](const std::string& text, const std::string& colour) {
        const std::vector<std::string> lines = wrapped(text, colour.empty() ? 70 : 66);
        // Only the first line of a wrapped entry keeps the colour, so a long equation shows one
        // square and its further lines start at the left edge.
        for (std::size_t i = 0; i < lines.size(); ++i) out.push_back({lines[i], i == 0 ? colour : std::string()});
    };
    add(picture.sentence, {});
    if (!picture.kind_note.empty()) add(picture.kind_note, {});
    if (!picture.undrawn.empty()) add(picture.undrawn, {});
    for (const picture_equation& e : picture.equations)
        if (e.drawn) add(std::to_string(e.row + 1) + ": " + e.text, std::string(equation_colour(e.row)));
    return out;
}

// `data` goes into the root tag unescaped, so it has to be either empty or complete attributes
// with a leading blank. The sentence and legend are escaped here.
std::string head(const system_picture& picture, double height, const std::string& data) {
    std::string legend;
    for (const caption_line& line : caption_lines(picture)) legend += (legend.empty() ? "" : "\n") + line.text;
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + at(width) + "\" height=\"" + at(height) +
           "\" viewBox=\"0 0 " + at(width) + " " + at(height) + "\" role=\"img\" aria-labelledby=\"picture-title\" " +
           "aria-describedby=\"picture-desc\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"14\"" + data +
           ">\n<title id=\"picture-title\">" + escaped(picture.sentence) + "</title>\n<desc id=\"picture-desc\">" +
           escaped(legend) + "</desc>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

// `top` is the baseline of the first text, not the upper edge of the block; the colour square
// reaches from 11 units above a baseline to 1 below it.
std::string captions(const system_picture& picture, double top) {
    std::string out;
    double y = top;
    for (const caption_line& line : caption_lines(picture)) {
        double x = area_left;
        if (!line.colour.empty()) {
            out += "<rect x=\"" + at(x) + "\" y=\"" + at(y - 11) + "\" width=\"14\" height=\"12\" fill=\"" + line.colour +
                   "\" fill-opacity=\"0.6\" stroke=\"" + line.colour + "\"/>\n";
            x += 22;
        }
        out += "<text x=\"" + at(x) + "\" y=\"" + at(y) + "\" fill=\"#000000\">" + escaped(line.text) + "</text>\n";
        y += text_line;
    }
    return out;
}

// Tied to the `top` the drawers give captions, 16 + 560 + 36 + 16 = 628. With 3 lines the height
// is 678 and the last baseline 628 + 44 = 672, which leaves 6 units for descenders. Change both
// together.
double height_for(const system_picture& picture) {
    return area_top + area_size + 36.0 + text_line * static_cast<double>(caption_lines(picture).size());
}

std::string lines_svg(const system_picture& p) {
    // For a view from -5 to 5, x = 0 lands at 64 + 0.5 * 560 = 344. sy measures down from the
    // view's top instead, because y grows downwards in SVG. Neither side of the view may be zero,
    // as both divide by it.
    const auto sx = [&](double x) { return area_left + (x - p.view[0]) / (p.view[1] - p.view[0]) * area_size; };
    const auto sy = [&](double y) { return area_top + (p.view[3] - y) / (p.view[3] - p.view[2]) * area_size; };
    const double height = height_for(p);
    std::string out = head(p, height,
                           " data-unknowns=\"2\" data-area=\"" + numbers({area_left, area_top, area_size, area_size}) +
                               "\" data-view=\"" + numbers({p.view[0], p.view[1], p.view[2], p.view[3]}) + "\"");
    out += "<rect x=\"" + at(area_left) + "\" y=\"" + at(area_top) + "\" width=\"" + at(area_size) + "\" height=\"" +
           at(area_size) + "\" fill=\"#fbfbfb\" stroke=\"#9e9e9e\"/>\n<g stroke=\"#e0e0e0\">\n";
    for (const double t : p.ticks[0])
        out += "<line x1=\"" + at(sx(t)) + "\" y1=\"" + at(area_top) + "\" x2=\"" + at(sx(t)) + "\" y2=\"" +
               at(area_top + area_size) + "\"/>\n";
    for (const double t : p.ticks[1])
        out += "<line x1=\"" + at(area_left) + "\" y1=\"" + at(sy(t)) + "\" x2=\"" + at(area_left + area_size) +
               "\" y2=\"" + at(sy(t)) + "\"/>\n";
    out += "</g>\n<g stroke=\"#424242\" stroke-width=\"1.5\">\n";
    // An axis is drawn only where zero lies in the view; otherwise its line would fall outside the
    // plot.
    if (p.view[2] <= 0.0 && 0.0 <= p.view[3])
        out += "<line class=\"axis\" x1=\"" + at(area_left) + "\" y1=\"" + at(sy(0)) + "\" x2=\"" + at(area_left + area_size) +
               "\" y2=\"" + at(sy(0)) + "\"/>\n";
    if (p.view[0] <= 0.0 && 0.0 <= p.view[1])
        out += "<line class=\"axis\" x1=\"" + at(sx(0)) + "\" y1=\"" + at(area_top) + "\" x2=\"" + at(sx(0)) + "\" y2=\"" +
               at(area_top + area_size) + "\"/>\n";
    out += "</g>\n<g font-size=\"12\" fill=\"#424242\">\n";
    // Texts are found by the tick's index, so tick_texts must run parallel to ticks.
    for (std::size_t i = 0; i < p.ticks[0].size(); ++i)
        out += "<text x=\"" + at(sx(p.ticks[0][i])) + "\" y=\"" + at(area_top + area_size + 16) +
               "\" text-anchor=\"middle\">" + escaped(p.tick_texts[0][i]) + "</text>\n";
    for (std::size_t i = 0; i < p.ticks[1].size(); ++i)
        out += "<text x=\"" + at(area_left - 6) + "\" y=\"" + at(sy(p.ticks[1][i]) + 4) + "\" text-anchor=\"end\">" +
               escaped(p.tick_texts[1][i]) + "</text>\n";
    out += "<text x=\"" + at(area_left + area_size - 4) + "\" y=\"" + at(area_top + area_size - 6) +
           "\" text-anchor=\"end\" font-style=\"italic\">x</text>\n<text x=\"" + at(area_left + 6) + "\" y=\"" +
           at(area_top + 14) + "\" font-style=\"italic\">y</text>\n</g>\n";
    // The ends already lie on the edges of the view, so these lines need no clipping and stay
    // outside the clipped group below.
    for (const picture_line& l : p.lines) {
        const std::string colour(equation_colour(p.equations[l.equation].row));
        out += "<line data-equation=\"" + equation_number(p, l.equation) + "\" data-ends=\"" +
               numbers({l.ends.from.x, l.ends.from.y, l.ends.to.x, l.ends.to.y}) + "\" x1=\"" + at(sx(l.ends.from.x)) +
               "\" y1=\"" + at(sy(l.ends.from.y)) + "\" x2=\"" + at(sx(l.ends.to.x)) + "\" y2=\"" + at(sy(l.ends.to.y)) +
               "\" stroke=\"" + colour + "\" stroke-width=\"2.5\"/>\n";
    }
    // The marks of a view moved away from them stay inside the plot.
    out += "<clipPath id=\"plot-area\"><rect x=\"" + at(area_left) + "\" y=\"" + at(area_top) + "\" width=\"" +
           at(area_size) + "\" height=\"" + at(area_size) + "\"/></clipPath>\n<g clip-path=\"url(#plot-area)\">\n";
    // The rings come before the answer's dot, so the dot covers the ring at the same place.
    for (const picture_point& c : p.crossings)
        out += "<circle class=\"crossing\" cx=\"" + at(sx(c.x)) + "\" cy=\"" + at(sy(c.y)) +
               "\" r=\"4\" fill=\"#ffffff\" stroke=\"#424242\" stroke-width=\"1.5\"/>\n";
    if (p.point)
        out += "<circle data-point=\"" + numbers({p.point->x, p.point->y}) + "\" cx=\"" + at(sx(p.point->x)) + "\" cy=\"" +
               at(sy(p.point->y)) + "\" r=\"5.5\" fill=\"#000000\"/>\n";
    out += "</g>\n";
    return out + captions(p, area_top + area_size + 36.0 + 16.0) + "</svg>\n";
}

std::string planes_svg(const system_picture& p, const picture_turn& turn) {
    const double centre_x = area_left + area_size / 2.0;
    const double centre_y = area_top + area_size / 2.0;
    // A corner of the cube is √3 half-sides from its centre. With this scale, about 161.7 units
    // per half-side, that distance is 280, half the plot, so the cube fits at every turn.
    const double scale = area_size / (2.0 * std::sqrt(3.0));
    struct screen {
        double x, y;
    };
    const auto seen = [&](const picture_point& q) {
        const seen_point s = project(p, q, turn);
        // v points up and SVG's y points down, hence the minus.
        return screen{centre_x + scale * s.u, centre_y - scale * s.v};
    };
    const auto line = [&](const picture_point& a, const picture_point& b) {
        const screen s = seen(a);
        const screen t = seen(b);
        return "x1=\"" + at(s.x) + "\" y1=\"" + at(s.y) + "\" x2=\"" + at(t.x) + "\" y2=\"" + at(t.y) + "\"";
    };
    const double height = height_for(p);
    const std::array<double, 6>& b = p.box;
    std::string out = head(p, height,
                           " data-unknowns=\"3\" data-box=\"" + numbers({b[0], b[1], b[2], b[3], b[4], b[5]}) +
                               "\" data-turn=\"" + numbers({turn.azimuth, turn.elevation}) + "\"");
    const std::array<picture_point, 8> corners = box_corners(p);
    out += "<g class=\"box\" stroke=\"#9e9e9e\" stroke-width=\"1\">\n";
    for (const auto& edge : box_edges)
        out += "<line " + line(corners[static_cast<std::size_t>(edge[0])], corners[static_cast<std::size_t>(edge[1])]) + "/>\n";
    out += "</g>\n";
    // The fills are semi-transparent, so the order changes the colours where planes overlap; the
    // farthest polygon has to go in first.
    for (const std::size_t i : painting_order(p, turn)) {
        const picture_polygon& polygon = p.planes[i];
        const std::string colour(equation_colour(p.equations[polygon.equation].row));
        std::string vertices;
        std::string points;
        for (const picture_point& v : polygon.vertices) {
            vertices += (vertices.empty() ? "" : "; ") + numbers({v.x, v.y, v.z});
            const screen s = seen(v);
            points += (points.empty() ? "" : " ") + at(s.x) + "," + at(s.y);
        }
        out += "<polygon data-equation=\"" + equation_number(p, polygon.equation) + "\" data-vertices=\"" + vertices +
               "\" points=\"" + points + "\" fill=\"" + colour + "\" fill-opacity=\"0.35\" stroke=\"" + colour +
               "\" stroke-width=\"1.5\"/>\n";
    }
    // Drawn after all polygons, so that no fill tints the dashed lines; the common line and the
    // point follow on top of them.
    for (const picture_pair_line& l : p.pair_lines)
        out += "<line data-crossing=\"" + equation_number(p, l.first) + " " + equation_number(p, l.second) +
               "\" data-ends=\"" + numbers({l.ends.from.x, l.ends.from.y, l.ends.from.z, l.ends.to.x, l.ends.to.y, l.ends.to.z}) +
               "\" " + line(l.ends.from, l.ends.to) + " stroke=\"#616161\" stroke-width=\"1.2\" stroke-dasharray=\"5 3\"/>\n";
    if (p.common_line) {
        const picture_segment& s = *p.common_line;
        out += "<line data-line=\"" + numbers({s.from.x, s.from.y, s.from.z, s.to.x, s.to.y, s.to.z}) + "\" " +
               line(s.from, s.to) + " stroke=\"#000000\" stroke-width=\"3\"/>\n";
    }
    if (p.point) {
        const screen s = seen(*p.point);
        out += "<circle data-point=\"" + numbers({p.point->x, p.point->y, p.point->z}) + "\" cx=\"" + at(s.x) + "\" cy=\"" +
               at(s.y) + "\" r=\"5.5\" fill=\"#000000\"/>\n";
    }
    // The axes' names at the far ends of the edges from the lowest corner, with the range.
    out += "<g font-size=\"12\" fill=\"#424242\">\n";
    static constexpr const char* names[] = {"x", "y", "z"};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const picture_point& from = corners[0];
        // The corners are numbered by bits, so 1, 2 and 4 differ from corner 0 in x, y or z alone,
        // and from–to is the box's edge along that axis.
        const picture_point& to = corners[std::size_t{1} << axis];
        const screen s = seen(from);
        const screen t = seen(to);
        const double dx = t.x - s.x;
        const double dy = t.y - s.y;
        // An edge seen end on has almost no length on the screen; the floor of 1 keeps the
        // divisions below finite.
        const double length = std::max(std::hypot(dx, dy), 1.0);
        // These are the first and last tick, not the box's own limits, and an axis without ticks
        // shows empty texts.
        const std::string& low = p.tick_texts[axis].empty() ? std::string() : p.tick_texts[axis].front();
        const std::string& high = p.tick_texts[axis].empty() ? std::string() : p.tick_texts[axis].back();
        out += "<text x=\"" + at(t.x + 14 * dx / length) + "\" y=\"" + at(t.y + 14 * dy / length + 4) +
               "\" text-anchor=\"middle\" font-style=\"italic\">" + names[axis] + "</text>\n";
        // (dy, -dx) is the edge's direction turned a quarter, so the range sits 10 units beside
        // the middle of the edge. For an edge running to the right that is 10 units up; the extra
        // 4 lowers the baseline to centre the letters.
        out += "<text class=\"range\" x=\"" + at((s.x + t.x) / 2 + 10 * dy / length) + "\" y=\"" +
               at((s.y + t.y) / 2 - 10 * dx / length + 4) + "\" text-anchor=\"middle\">" + escaped(low) + " … " +
               escaped(high) + "</text>\n";
    }
    out += "</g>\n";
    return out + captions(p, area_top + area_size + 36.0 + 16.0) + "</svg>\n";
}

}  // namespace

std::string picture_svg(const system_picture& picture, const picture_turn& turn) {
    // `turn` matters only for three unknowns. Any other count gives a document 48 units high with
    // the sentence alone, where the caller has put the reason.
    if (picture.unknowns == 2) return lines_svg(picture);
    if (picture.unknowns == 3) return planes_svg(picture, turn);
    return head(picture, 48.0, "") + "<text x=\"16\" y=\"30\" fill=\"#000000\">" + escaped(picture.sentence) +
           "</text>\n</svg>\n";
}
