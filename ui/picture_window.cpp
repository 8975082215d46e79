/*
 * Draws a system of two unknowns as lines, or of three as planes, in a window that follows the
 * main form's fields. The fields' texts go through picture_of_system into the canvas's picture_;
 * mouse, wheel and keys then change view_ (two unknowns) or turn_ (three) and ask for a repaint.
 * paint_picture serves both the screen and the copied or saved image, while the SVG is built
 * separately from the same picture and the view or turn on show. The window is looked up among the
 * form's children at each use and made when there is none.
 */
#include "picture_window.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "closing_keys.h"
#include "exceptions.h"
#include "file_dialog.h"
#include "following_fields.h"
#include "handler.h"
#include "number_text.h"
#include "picture/picture_svg.h"
#include "qt_text.h"
#include "system/input_file.h"
#include "unit1.h"
#include "window/picture_window_texts.h"
#include "window_action.h"

namespace {

// Beside the main window's grid; fitted to a smaller screen when first shown.
constexpr QRect outer_bounds(200, 100, 820, 860);
constexpr int spacing = 8;
constexpr int button_height = 32;

// Keyed by the equation's row, so that a line or plane and its legend entry share one colour.
QColor colour_of(std::size_t row) { return QColor(from_utf8(equation_colour(row))); }

// A face turned towards the viewer is lit, one seen edge-on darker: the shading that shows
// how the planes lie.
QColor shaded(QColor colour, const picture_equation& e, const picture_turn& turn) {
    const double a = turn.azimuth * std::numbers::pi / 180.0;
    const double el = turn.elevation * std::numbers::pi / 180.0;
    // The direction towards the viewer in system units (the projection's depth axis, reversed).
    const double to_viewer[3] = {-std::sin(a) * std::cos(el), -std::cos(a) * std::cos(el), std::sin(el)};
    const double length = std::sqrt(e.a[0] * e.a[0] + e.a[1] * e.a[1] + e.a[2] * e.a[2]);
    // The absolute cosine between the plane's normal and the view direction: 0 edge-on, 1 face-on.
    // The sign is dropped because a plane looks the same from both sides, and a zero normal
    // divides by 1 instead of 0.
    const double facing =
        std::fabs(e.a[0] * to_viewer[0] + e.a[1] * to_viewer[1] + e.a[2] * to_viewer[2]) / (length > 0 ? length : 1.0);
    // lighter() takes a percentage, and below 100 it darkens: an edge-on plane gets 70, one with
    // facing 0.5 gets 95, a face-on one 120.
    return colour.lighter(static_cast<int>(70 + 50 * facing));
}

// The legend in words, for the canvas's accessible description. It lists the same drawn equations
// as paint_legend, and rows count from 0 inside but from 1 for the reader.
QString legend_text(const system_picture& p) {
    QStringList lines;
    for (const picture_equation& e : p.equations)
        if (e.drawn) lines << from_utf8(std::to_string(e.row + 1) + ": " + e.text);
    return lines.join(QLatin1Char('\n'));
}

// Sentences shown under the drawing: the answer, the 64-bit note, the equations without a line.
QString sentences(const system_picture& p) {
    QStringList lines{from_utf8(p.sentence)};
    if (!p.kind_note.empty()) lines << from_utf8(p.kind_note);
    if (!p.undrawn.empty()) lines << from_utf8(p.undrawn);
    return lines.join(QLatin1Char('\n'));
}

// The legend in the upper left corner over a white ground: each equation beside its
// colour, a stroke for a line, a patch for a plane. Gives the corner it covers.
QRectF paint_legend(QPainter& painter, const system_picture& p, bool planes) {
    QFont legend = painter.font();
    legend.setItalic(false);
    legend.setPixelSize(14);
    painter.setFont(legend);
    const QFontMetrics metrics(legend);
    int top = 8;
    // Starts null, and uniting a null rectangle with a box gives that box. With no drawn equation
    // it stays null, with right() and bottom() both 0, which paint_lines relies on when it places
    // the name of the y axis.
    QRectF covered;
    for (const picture_equation& e : p.equations) {
        if (!e.drawn) continue;
        const QString text = from_utf8(std::to_string(e.row + 1) + ": " + e.text);
        const QRectF box(8, top, metrics.horizontalAdvance(text) + 36, metrics.height() + 4);
        covered = covered.united(box);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawRect(box);
        const QColor colour = colour_of(e.row);
        if (planes) {
            QColor fill = colour;
            fill.setAlpha(150);
            painter.setPen(QPen(colour, 1));
            painter.setBrush(fill);
            painter.drawRect(QRectF(box.left() + 4, box.top() + 4, 18, box.height() - 8));
        } else {
            painter.setPen(QPen(colour, 3));
            painter.drawLine(QPointF(box.left() + 4, box.center().y()), QPointF(box.left() + 22, box.center().y()));
        }
        painter.setPen(Qt::black);
        painter.drawText(QPointF(box.left() + 28, box.top() + metrics.ascent() + 2), text);
        // The box is 4 pixels taller than the text and the next one starts 6 further on, which
        // leaves a gap of 2 between boxes.
        top += metrics.height() + 6;
    }
    return covered;
}

}  // namespace

picture_canvas::picture_canvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PictureCanvas"));
    // Lets Tab or a click give the canvas the focus; without it the arrow and zoom keys would not
    // reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 200);
    setAutoFillBackground(false);
}

void picture_canvas::set_picture(system_picture picture, bool keep_view) {
    // Compared before picture_ is overwritten. A change in the number of unknowns drops the old
    // view and turn even when keep_view asks for them, as they belong to another kind of drawing.
    const bool same_kind = picture.unknowns == picture_.unknowns;
    picture_ = std::move(picture);
    // A picture of two unknowns takes its own view even with keep_view, so what keep_view carries
    // over there is not the zoom or position; for three unknowns it keeps the turn.
    if (!keep_view || !same_kind || picture_.unknowns == 2) view_ = picture_.view;
    if (!keep_view || !same_kind) turn_ = first_turn;
    describe();
    update();
}

void picture_canvas::describe() {
    setAccessibleName(from_utf8(picture_.sentence));
    setAccessibleDescription(legend_text(picture_));
    setToolTip(picture_.unknowns == 2   ? from_utf8(lines_picture_hint)
               : picture_.unknowns == 3 ? from_utf8(planes_picture_hint)
                                        : QString());
}

// The part of the plane on the canvas, as left, right, bottom, top. view_ is taken to be square,
// its side read from x alone. A view from -5 to 5 both ways on a 400 by 200 canvas gives 10 / 200
// = 0.05 a pixel, so x shows -10 to 10 and y -5 to 5.
std::array<double, 4> picture_canvas::shown_view() const {
    const double w = std::max(width(), 1);
    const double h = std::max(height(), 1);
    const double side = view_[1] - view_[0];
    const double cx = (view_[0] + view_[1]) / 2;
    const double cy = (view_[2] + view_[3]) / 2;
    // The square view fills the shorter side; the longer one shows more of the plane.
    const double per_pixel = side / std::min(w, h);
    return {cx - per_pixel * w / 2, cx + per_pixel * w / 2, cy - per_pixel * h / 2, cy + per_pixel * h / 2};
}

void picture_canvas::zoom(double factor, QPointF at) {
    if (picture_.unknowns != 2) return;
    const std::array<double, 4> shown = shown_view();
    // Turns the pixel `at` into a point of the system, so that the zoom is centred on what lies
    // there. Pixels count downwards and y upwards, hence y is taken from the top: pixel (0, 0) is
    // (shown[0], shown[3]).
    const double x = shown[0] + (shown[1] - shown[0]) * at.x() / std::max(width(), 1);
    const double y = shown[3] - (shown[3] - shown[2]) * at.y() / std::max(height(), 1);
    view_ = zoomed(view_, factor, x, y, picture_.view);
    update();
}

void picture_canvas::move_by(double right, double up) {
    if (picture_.unknowns != 2) return;
    // In fractions of what is shown, which is wider or taller than the square view.
    const std::array<double, 4> shown = shown_view();
    // With 20 units shown across a view 10 wide, a move of 0.1 is passed on as 0.2: a tenth of
    // what is shown is a fifth of the square view.
    view_ = moved(view_, right * (shown[1] - shown[0]) / (view_[1] - view_[0]), up * (shown[3] - shown[2]) / (view_[3] - view_[2]));
    update();
}

void picture_canvas::turn_by(double azimuth, double elevation) {
    if (picture_.unknowns != 3) return;
    turn_ = turned(turn_, azimuth, elevation);
    update();
}

void picture_canvas::reset_view() {
    view_ = picture_.view;
    turn_ = first_turn;
    update();
}

void picture_canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_picture(painter, size());
    // The focus frame is drawn here and not in paint_picture, so that saved and copied images come
    // out without it. The rectangle is drawn in by a pixel to keep the 2-pixel pen inside the
    // widget.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

// Takes the size as an argument and reads no widget geometry, so that it can paint an image as
// well as the screen. The white fill has to come first: the canvas does not fill its own
// background, and a new QImage holds undefined pixels.
void picture_canvas::paint_picture(QPainter& painter, QSize size) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (picture_.unknowns == 2) paint_lines(painter, size);
    else if (picture_.unknowns == 3) paint_planes(painter, size);
    else {
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(0, 0), size).adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
                         from_utf8(picture_.sentence));
    }
}

void picture_canvas::paint_lines(QPainter& painter, QSize size) const {
    const double w = size.width();
    const double h = size.height();
    // The same sum as shown_view, but for the size being painted instead of the widget's. The
    // floor of 1.0 avoids a division by zero for an empty size.
    const std::array<double, 4> v = [&] {
        const double side = view_[1] - view_[0];
        const double per_pixel = side / std::max(std::min(w, h), 1.0);
        const double cx = (view_[0] + view_[1]) / 2;
        const double cy = (view_[2] + view_[3]) / 2;
        return std::array<double, 4>{cx - per_pixel * w / 2, cx + per_pixel * w / 2, cy - per_pixel * h / 2,
                                     cy + per_pixel * h / 2};
    }();
    const auto sx = [&](double x) { return (x - v[0]) / (v[1] - v[0]) * w; };
    // Flipped against sx: the top of the view, v[3], lands on pixel 0 and the bottom, v[2], on h.
    const auto sy = [&](double y) { return (v[3] - y) / (v[3] - v[2]) * h; };

    // The grid at round numbers, the axes, the numbers along the lower and left edges.
    const double step = ticks_between(v[0], v[1], FormatSettings).step;
    const double side_step = (std::min(w, h) == w) ? step : ticks_between(v[2], v[3], FormatSettings).step;
    const axis_ticks along_x = ticks_between(v[0], v[1], FormatSettings, std::min(step, side_step));
    const axis_ticks along_y = ticks_between(v[2], v[3], FormatSettings, std::min(step, side_step));
    painter.setPen(QPen(QColor(0xe0, 0xe0, 0xe0), 1));
    for (const double t : along_x.values) painter.drawLine(QPointF(sx(t), 0), QPointF(sx(t), h));
    for (const double t : along_y.values) painter.drawLine(QPointF(0, sy(t)), QPointF(w, sy(t)));
    painter.setPen(QPen(QColor(0x42, 0x42, 0x42), 1.5));
    // An axis is drawn while 0 lies within the other coordinate's range: with y shown from 2 to 8
    // the x axis is out of view and left out.
    if (v[2] <= 0 && 0 <= v[3]) painter.drawLine(QPointF(0, sy(0)), QPointF(w, sy(0)));
    if (v[0] <= 0 && 0 <= v[1]) painter.drawLine(QPointF(sx(0), 0), QPointF(sx(0), h));
    QFont small = painter.font();
    small.setPixelSize(12);
    painter.setFont(small);
    for (std::size_t i = 0; i < along_x.values.size(); ++i)
        painter.drawText(QPointF(sx(along_x.values[i]) + 3, h - 4), from_utf8(along_x.texts[i]));
    for (std::size_t i = 0; i < along_y.values.size(); ++i)
        painter.drawText(QPointF(4, sy(along_y.values[i]) - 3), from_utf8(along_y.texts[i]));
    QFont italic = small;
    italic.setItalic(true);
    italic.setPixelSize(14);
    painter.setFont(italic);
    // The axes' names at their far ends, or at the edges while an axis is out of view.
    const bool x_axis_shown = v[2] <= 0 && 0 <= v[3];
    const bool y_axis_shown = v[0] <= 0 && 0 <= v[1];
    painter.drawText(QPointF(w - 16, x_axis_shown ? sy(0) - 6 : h - 20), QStringLiteral("x"));
    // Kept because paint_legend leaves its own font on the painter, and the name of the y axis is
    // drawn after it.
    const QFont axis_names = painter.font();

    for (const picture_equation& e : picture_.equations) {
        // Cut to v, the whole of what is shown, and not to the square view_, so that a line runs
        // on to the edges of a wide or tall canvas. An equation with no ends there is skipped.
        const auto ends = line_in_view(e, v);
        if (!ends) continue;
        painter.setPen(QPen(colour_of(e.row), 2.5));
        painter.drawLine(QPointF(sx(ends->from.x), sy(ends->from.y)), QPointF(sx(ends->to.x), sy(ends->to.y)));
    }
    painter.setPen(QPen(QColor(0x42, 0x42, 0x42), 1.5));
    painter.setBrush(Qt::white);
    // Drawn before the solution's point, whose black dot of radius 5.5 then covers a crossing's
    // ring of radius 4 at the same place.
    for (const picture_point& c : picture_.crossings) painter.drawEllipse(QPointF(sx(c.x), sy(c.y)), 4, 4);
    if (picture_.point) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QPointF(sx(picture_.point->x), sy(picture_.point->y)), 5.5, 5.5);
    }
    // The y axis's name at its top, below the legend where the legend covers it.
    const QRectF legend = paint_legend(painter, picture_, false);
    const double y_name_x = y_axis_shown ? sx(0) + 6 : w - 16;
    painter.setFont(axis_names);
    painter.setPen(QColor(0x42, 0x42, 0x42));
    // Moves below the legend when the name would start left of its right edge plus 4. With an
    // empty legend both branches give a height of 16, as its bottom is 0.
    painter.drawText(QPointF(y_name_x, y_name_x < legend.right() + 4 ? legend.bottom() + 16 : 16), QStringLiteral("y"));
}

void picture_canvas::paint_planes(QPainter& painter, QSize size) const {
    const double w = size.width();
    const double h = size.height();
    // Fits a point √3 from the centre, as far as the corner of a cube of half-side 1, at any turn.
    // On a 600 by 600 canvas the scale is about 173.2, and √3 times that is 300, just the distance
    // from the middle to the edge.
    const double scale = std::min(w, h) / (2.0 * std::sqrt(3.0));
    const auto seen = [&](const picture_point& q) {
        const seen_point s = project(picture_, q, turn_);
        return QPointF(w / 2 + scale * s.u, h / 2 - scale * s.v);
    };
    const std::array<picture_point, 8> corners = box_corners(picture_);
    painter.setPen(QPen(QColor(0x9e, 0x9e, 0x9e), 1));
    for (const auto& edge : box_edges)
        painter.drawLine(seen(corners[static_cast<std::size_t>(edge[0])]), seen(corners[static_cast<std::size_t>(edge[1])]));
    // The fills are translucent and each blends over those before it, so the order shows in the
    // result. It depends on turn_ and is therefore worked out at every paint. The index is one
    // into planes; the equation, with its row and colour, is reached through polygon.equation.
    for (const std::size_t i : painting_order(picture_, turn_)) {
        const picture_polygon& polygon = picture_.planes[i];
        const picture_equation& e = picture_.equations[polygon.equation];
        QPolygonF shape;
        for (const picture_point& v : polygon.vertices) shape << seen(v);
        QColor fill = shaded(colour_of(e.row), e, turn_);
        fill.setAlpha(110);
        painter.setBrush(fill);
        painter.setPen(QPen(colour_of(e.row), 1.5));
        painter.drawPolygon(shape);
    }
    // The lines and the point come after the planes, so that no fill tints them. Among themselves
    // the dashed pair lines go first, then the thick common line, then the dot.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x61, 0x61, 0x61), 1.2, Qt::DashLine));
    for (const picture_pair_line& l : picture_.pair_lines) painter.drawLine(seen(l.ends.from), seen(l.ends.to));
    if (picture_.common_line) {
        painter.setPen(QPen(Qt::black, 3));
        painter.drawLine(seen(picture_.common_line->from), seen(picture_.common_line->to));
    }
    if (picture_.point) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(seen(*picture_.point), 5.5, 5.5);
    }
    // The axes' names beyond the edges from the lowest corner, their ranges beside them.
    QFont small = painter.font();
    small.setPixelSize(12);
    static constexpr const char* names[] = {"x", "y", "z"};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const QPointF from = seen(corners[0]);
        // The shift gives corners 1, 2 and 4, taken as the far ends of the edges that leave corner
        // 0 along x, y and z.
        const QPointF to = seen(corners[std::size_t{1} << axis]);
        const QPointF d = to - from;
        // An axis pointing straight at the viewer projects to a single point; the floor of 1 keeps
        // the divisions by length below from failing.
        const double length = std::max(std::hypot(d.x(), d.y()), 1.0);
        QFont italic = small;
        italic.setItalic(true);
        italic.setPixelSize(14);
        painter.setFont(italic);
        painter.setPen(QColor(0x42, 0x42, 0x42));
        painter.drawText(to + d * (14 / length) + QPointF(-4, 5), QString::fromLatin1(names[axis]));
        painter.setFont(small);
        if (!picture_.tick_texts[axis].empty()) {
            const QString range = from_utf8(picture_.tick_texts[axis].front()) + QStringLiteral(" … ") +
                                  from_utf8(picture_.tick_texts[axis].back());
            // (d.y, -d.x) is the edge turned by a right angle, scaled here to 12 pixels so that
            // the range stands beside the edge. An edge of (100, 0) moves the text by (0, -12),
            // which is upwards.
            const QPointF middle = (from + to) / 2 + QPointF(d.y(), -d.x()) * (12 / length);
            painter.drawText(middle + QPointF(-20, 4), range);
        }
    }
    paint_legend(painter, picture_, true);
}

void picture_canvas::keyPressEvent(QKeyEvent* event) {
    // Chooses between moving and turning. A picture of neither kind goes to turn_by, which ignores
    // it, though the key still counts as handled.
    const bool lines = picture_.unknowns == 2;
    switch (event->key()) {
    case Qt::Key_Left:
        lines ? move_by(-move_step, 0) : turn_by(-turn_step, 0);
        break;
    case Qt::Key_Right:
        lines ? move_by(move_step, 0) : turn_by(turn_step, 0);
        break;
    case Qt::Key_Up:
        lines ? move_by(0, move_step) : turn_by(0, turn_step);
        break;
    case Qt::Key_Down:
        lines ? move_by(0, -move_step) : turn_by(0, -turn_step);
        break;
    case Qt::Key_Plus:
    // On many keyboards plus shares its key with the equals sign, so zooming in works without
    // Shift.
    case Qt::Key_Equal:
        zoom(zoom_step, QPointF(width() / 2.0, height() / 2.0));
        break;
    case Qt::Key_Minus:
        zoom(1 / zoom_step, QPointF(width() / 2.0, height() / 2.0));
        break;
    case Qt::Key_Home:
        reset_view();
        break;
    default:
        // Leaves other keys unaccepted, so that they travel on to the window.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void picture_canvas::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for one notch of an ordinary wheel. The power below makes small steps add up:
    // two events of 60 multiply to the same factor as one of 120, and -120 gives 1 / zoom_step,
    // the factor of the minus key.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0 || picture_.unknowns != 2) {
        QWidget::wheelEvent(event);
        return;
    }
    zoom(std::pow(zoom_step, notches), event->position());
    event->accept();
}

void picture_canvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    dragged_from_ = event->position();
    event->accept();
}

void picture_canvas::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    // The distance since the last event, not since the press, because dragged_from_ moves along
    // each time. Dragging 40 pixels to the right on a 400 wide canvas moves the view by -0.1, so
    // the drawing follows the pointer; y needs no sign change, as pixels already count downwards.
    const QPointF d = event->position() - dragged_from_;
    dragged_from_ = event->position();
    if (picture_.unknowns == 2) move_by(-d.x() / std::max(width(), 1), d.y() / std::max(height(), 1));
    else turn_by(d.x() / std::max(width(), 1) * drag_turn, d.y() / std::max(height(), 1) * drag_turn);
    event->accept();
}

picture_window::picture_window(QWidget& owner) : TForm(&owner) {
    setObjectName(QStringLiteral("PictureWindow"));
    // Having an owner would otherwise make this a widget inside the main form. The flag makes it a
    // window of its own, still a child that the form deletes and add_picture_action can find.
    setWindowFlag(Qt::Window);
    SetBounds(outer_bounds.left(), outer_bounds.top(), outer_bounds.width(), outer_bounds.height());
    SetCaption(from_utf8(picture_window_caption));
    SetScrollRange(QSize(0, 0));

    Canvas = new picture_canvas(Content());
    Sentence = new QLabel(Content());
    Sentence->setObjectName(QStringLiteral("PictureSentence"));
    Sentence->setWordWrap(true);
    Sentence->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Sentence->setTextFormat(Qt::PlainText);
    QFont sentence_font = Sentence->font();
    sentence_font.setPixelSize(16);
    Sentence->setFont(sentence_font);
    const auto button = [this](const char* name, std::string_view caption) {
        auto* b = new QPushButton(from_utf8(caption), Content());
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    SavePicture = button("SavePicture", save_picture_caption);
    CopyPicture = button("CopyPicture", copy_picture_caption);
    ResetPicture = button("ResetPicture", reset_picture_caption);
    connect(SavePicture, &QPushButton::clicked, this, [this] { run_handler([this] { save(); }); });
    connect(CopyPicture, &QPushButton::clicked, this, [this] { run_handler([this] { copy(); }); });
    connect(ResetPicture, &QPushButton::clicked, this, [this] { Canvas->reset_view(); });
    connect(this, &TForm::contentResized, this, [this](QSize size) { lay_out(size); });
    // Comes after the sentence and the buttons are made, since lay_out uses them all.
    lay_out(Content()->size());
    close_with_keys(*this);
}

// The buttons in rows along the bottom (two rows on a narrow screen), the sentence above
// them, the drawing over the rest.
void picture_window::lay_out(QSize size) {
    const int w = size.width();
    QPushButton* const buttons[] = {SavePicture, CopyPicture, ResetPicture};
    // y holds the row number here, not pixels: where the rows start depends on how many there are,
    // which is known only after the loop.
    std::vector<QRect> places;
    int left = spacing;
    int row = 0;
    for (QPushButton* b : buttons) {
        const int bw = b->sizeHint().width() + 16;
        // With 130 wide buttons in a width of 300, the first starts at 8 and the second at 146,
        // ending at 276, within 292. The third would end at 414 and opens a new row. The test of
        // left keeps a button wider than the window from leaving an empty row before it.
        if (left > spacing && left + bw > w - spacing) {
            left = spacing;
            ++row;
        }
        places.emplace_back(left, row, bw, button_height);
        left += bw + spacing;
    }
    const int rows = row + 1;
    const int buttons_top = size.height() - rows * (button_height + spacing);
    const int sentence_height = std::max(Sentence->heightForWidth(w - 2 * spacing), 20);
    const int sentence_top = buttons_top - spacing - sentence_height;
    Canvas->setGeometry(0, 0, w, std::max(sentence_top - spacing, 100));
    Sentence->setGeometry(spacing, sentence_top, w - 2 * spacing, sentence_height);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const QRect& p = places[i];
        buttons[i]->setGeometry(p.x(), buttons_top + p.y() * (button_height + spacing), p.width(), p.height());
    }
}

void picture_window::set_picture(const std::array<std::string, field_count>& texts, bool keep_view) {
    Canvas->set_picture(picture_of_system(as_field_texts(texts), FormatSettings), keep_view);
    Sentence->setText(sentences(Canvas->picture()));
    SavePicture->setEnabled(Canvas->picture().drawn());
    CopyPicture->setEnabled(Canvas->picture().drawn());
    ResetPicture->setEnabled(Canvas->picture().drawn());
    // The new sentence may wrap to another number of lines, which changes the room left for the
    // canvas.
    lay_out(Content()->size());
}

void picture_window::show_picture(const std::array<std::string, field_count>& texts) {
    // Set before the window is shown, so that it does not appear with an older system. Each call
    // starts from the picture's own view and the first turn.
    set_picture(texts, false);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    Canvas->setFocus();
}

void picture_window::follow(TForm1& form) {
    form_ = &form;
    follow_fields(form, *this, [this] {
        // A hidden window skips the work; show_picture gives it the current texts when it is next
        // opened.
        if (form_ && isVisible()) set_picture(form_->FieldTexts(), true);
    });
}

std::string picture_window::shown_svg() const {
    const system_picture& p = Canvas->picture();
    if (p.unknowns == 2) {
        // The shown view made square around its centre, as the SVG's plot is.
        const std::array<double, 4> v = Canvas->shown_view();
        // With x shown from -10 to 10 and y from -5 to 5, half is 5: the SVG keeps the middle
        // square and leaves out the sides.
        const double half = std::min(v[1] - v[0], v[3] - v[2]) / 2;
        const double cx = (v[0] + v[1]) / 2;
        const double cy = (v[2] + v[3]) / 2;
        return picture_svg(in_view(p, {cx - half, cx + half, cy - half, cy + half}, FormatSettings));
    }
    return picture_svg(p, Canvas->turn());
}

// Twice the canvas's pixels, sharp on a document's page.
QImage picture_window::shown_image() const {
    QImage image(Canvas->size() * 2, QImage::Format_ARGB32);
    // Lets the painter go on counting in canvas units: a 400 by 300 canvas fills the 800 by 600
    // image, with text and strokes twice as fine.
    image.setDevicePixelRatio(2);
    QPainter painter(&image);
    Canvas->paint_picture(painter, Canvas->size());
    return image;
}

void picture_window::save() {
    const QString path = ask_file_name(this, {file_dialog_request::kind::save, from_utf8(save_picture_caption),
                                              from_utf8(picture_file_name), from_utf8(picture_file_filter)});
    if (path.isEmpty()) return;
    QByteArray bytes;
    // The suffix decides the format, in either case of letters: png gives the image, and any other
    // name, or one without a suffix, gives the SVG.
    if (QFileInfo(path).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0) {
        const QImage image = shown_image();
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
            throw Exception(unwritable_text(path.toStdString(), file.errorString().toStdString()));
        return;
    }
    const std::string svg = shown_svg();
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves an existing file as it was. The conditions run from left to right, and commit is not
    // reached after an error.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(svg.data(), static_cast<qint64>(svg.size())) != static_cast<qint64>(svg.size()) || !file.commit())
        throw Exception(unwritable_text(path.toStdString(), file.errorString().toStdString()));
}

// Both forms at once: a drawing program takes the SVG, anything else the image.
void picture_window::copy() const {
    auto* data = new QMimeData;
    data->setImageData(shown_image());
    const std::string svg = shown_svg();
    data->setData(QStringLiteral("image/svg+xml"), QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

QAction* add_picture_action(TForm1& form) {
    QAction* action = add_command_action(form, command_id::picture);
    QObject::connect(action, &QAction::triggered, &form, [&form] {
        run_handler([&form] {
            auto* window = form.findChild<picture_window*>(QString(), Qt::FindDirectChildrenOnly);
            if (!window) {
                window = new picture_window(form);
                // Connected just once, when the window is made; doing it at each opening would
                // pile up handlers on the same fields.
                window->follow(form);
            }
            window->show_picture(form.FieldTexts());
        });
    });
    return action;
}

// Disables the action and its menu item while the system has no drawing, with the reason as their
// tooltip. menu_item may be null. Otherwise it must already be in its menu, because the tooltips
// are switched on for the menus holding it now, and it must live as long as the action, since
// check keeps a bare pointer.
void keep_picture_action_current(TForm1& form, QAction* action, QAction* menu_item) {
    auto* pause = new QTimer(action);
    pause->setSingleShot(true);
    pause->setInterval(follow_delay_ms);
    const auto check = [&form, action, menu_item] {
        const system_picture picture = picture_of_system(as_field_texts(form.FieldTexts()), FormatSettings);
        const QString reason = picture.drawn() ? QString() : from_utf8(picture.sentence);
        for (QAction* a : {action, menu_item}) {
            if (!a) continue;
            a->setEnabled(picture.drawn());
            // An empty reason makes Qt fall back to the action's own text as the tooltip.
            a->setToolTip(reason);
            a->setStatusTip(reason);
        }
    };
    QObject::connect(pause, &QTimer::timeout, action, check);
    // A disabled item says why in its tooltip, which a menu shows only when asked to.
    if (menu_item)
        for (QObject* holder : menu_item->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(holder)) menu->setToolTipsVisible(true);
    // Each change restarts the single-shot timer, so that a paste into many fields leads to one
    // check after the last of them.
    for (std::size_t i = 0; i < field_count; ++i)
        QObject::connect(form.EntryField(i), &QLineEdit::textChanged, pause, [pause] { pause->start(); });
    // Sets the right state at once, before any field is edited.
    check();
}
