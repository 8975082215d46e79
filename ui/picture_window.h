#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <array>
#include <string>

#include "form.h"
#include "grid.h"
#include "picture/picture_view.h"
#include "picture/system_picture.h"

class QAction;
class QLabel;
class QPainter;
class QPushButton;
class TForm1;

// The drawing of a system's picture with QPainter: for 2 unknowns a plot that zooms (wheel,
// "+" and "−") and moves (drag, arrows); for 3 the planes shaded and semi-transparent in
// their colours, turned by dragging and by the arrows; Home goes back to the first view.
// A screen reader reads the answer's sentence as its name and the legend as its description.
class picture_canvas : public QWidget {
    Q_OBJECT

public:
    explicit picture_canvas(QWidget* parent);

    // A new picture; `keep_view` keeps the turn (3 unknowns) where the system merely changed.
    void set_picture(system_picture picture, bool keep_view);
    const system_picture& picture() const { return picture_; }

    // What is shown now: the view of 2 unknowns (xmin xmax ymin ymax) as it fits the canvas,
    // and the turn of 3.
    std::array<double, 4> shown_view() const;
    const picture_turn& turn() const { return turn_; }

    void zoom(double factor, QPointF at);
    void move_by(double right, double up);  // in fractions of the shown width and height
    void turn_by(double azimuth, double elevation);
    void reset_view();

    // The drawing as the canvas shows it, on any painter of that size (a PNG's, say).
    void paint_picture(QPainter& painter, QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void paint_lines(QPainter& painter, QSize size) const;
    void paint_planes(QPainter& painter, QSize size) const;
    void describe();

    system_picture picture_;
    std::array<double, 4> view_{};  // square, in system units
    picture_turn turn_ = first_turn;
    QPointF dragged_from_;
};

// The window of the picture: non-modal, the drawing over the answer's sentence, with
// "Сохранить рисунок…" (SVG or PNG) and "Копировать рисунок". While it stays open it
// follows the fields once they rest, as the report does. Escape or Ctrl+W close it.
class picture_window : public TForm {
    Q_OBJECT

public:
    explicit picture_window(QWidget& owner);

    // The picture of these fields, and the window in front.
    void show_picture(const std::array<std::string, field_count>& texts);
    void follow(TForm1& form);

    // The picture as the window would save it: SVG of what is shown.
    std::string shown_svg() const;
    // And as PNG and the clipboard's image take it.
    QImage shown_image() const;

    picture_canvas* Canvas;
    QLabel* Sentence;
    QPushButton* SavePicture;
    QPushButton* CopyPicture;
    QPushButton* ResetPicture;

private:
    void set_picture(const std::array<std::string, field_count>& texts, bool keep_view);
    void save();
    void copy() const;
    void lay_out(QSize size);

    TForm1* form_ = nullptr;
};

// The window-wide item "График системы…" (Ctrl+G) for the fields' menu: shows the picture
// of the form's fields in its one picture window.
QAction* add_picture_action(TForm1& form);

// Keeps the item (and the menu bar's `menu_item`) enabled only while the fields hold a
// system of 2 or 3 unknowns, the reason in its tooltip otherwise; checked once the fields
// rest.
void keep_picture_action_current(TForm1& form, QAction* action, QAction* menu_item);
