#include "form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QScrollBar>
#include <QWindow>

#include <cmath>
#include <utility>

#include "screen_area.h"
#include "scroll_to_show.h"

namespace {

// The control on the content area that holds `widget` (the widget itself or an ancestor).
QWidget* control_holding(QWidget* widget, const QWidget* content) {
    while (widget && widget->parentWidget() != content) widget = widget->parentWidget();
    return widget;
}

bool changes_extent(QEvent::Type type) {
    return type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide;
}

// A form is a window to a screen reader. Left to QScrollArea's interface it would report
// the filler role, and a screen reader would not announce it when it opens or gets focus.
QAccessibleInterface* form_accessible(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("TForm")) return nullptr;
    auto* form = static_cast<QWidget*>(object);
    return form->isWindow() ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

// The window manager's frame of the last window that had one: the best guess for a window
// not yet mapped, whose own frame is not known yet.
QMargins last_known_frame;

}  // namespace

TForm::TForm(QWidget* parent) : QScrollArea(parent) {
    static const bool accessible_installed = (QAccessible::installFactory(form_accessible), true);
    (void)accessible_installed;
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    // The button-face colour, taken from the palette so that it follows the desktop's.
    setBackgroundRole(QPalette::Button);
    viewport()->setBackgroundRole(QPalette::Button);
    viewport()->setAutoFillBackground(true);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setBackgroundRole(QPalette::Button);
    content->setAutoFillBackground(true);
    content->installEventFilter(this);
    setWidget(content);

    focus_connection_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focus_changed(now); });
}

// QWidget's destructor still moves the focus, and by then this is no TForm any more.
TForm::~TForm() {
    disconnect(focus_connection_);
}

void TForm::SetBounds(int left, int top, int width, int height) {
    bounds_ = placed_ = QRect(left, top, width, height);
    apply_outer_bounds(windowHandle() ? windowHandle()->frameMargins() : QMargins());
}

void TForm::apply_outer_bounds(QMargins frame) {
    if (!windowHandle() || frame.isNull()) {
        move(placed_.topLeft());  // a window's position is that of its frame
        resize(client_size(frame));
    } else {
        // Once the frame is known, the position is the client area's.
        setGeometry(QRect(placed_.topLeft() + QPoint(frame.left(), frame.top()), client_size(frame)));
    }
    applied_frame_ = frame;
    applied_client_size_ = size();
}

// What the placed outer size leaves the client area. At a fractional scale the frame's
// logical size is rounded, and may be a device pixel short: a window shrunk to the screen
// gives that pixel back, so that it does not end on the screen's last pixel plus one.
QSize TForm::client_size(QMargins frame) const {
    QSize size = placed_.size().shrunkBy(frame);
    const double ratio = windowHandle() ? windowHandle()->devicePixelRatio() : devicePixelRatioF();
    if (ratio != std::floor(ratio)) {
        if (placed_.width() < bounds_.width()) size.rwidth() -= 1;
        if (placed_.height() < bounds_.height()) size.rheight() -= 1;
    }
    return size;
}

// Placed before the native window exists, so that the window manager puts the frame's
// corner where it belongs from the start; only the frame's size is a guess until mapped.
void TForm::setVisible(bool visible) {
    if (visible && !placed_once_ && isWindow()) {
        placed_once_ = true;
        placed_ = fit_into(bounds_, available_screen_area(bounds_));
        QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        if (frame.isNull()) frame = last_known_frame;
        apply_outer_bounds(frame);
    }
    QScrollArea::setVisible(visible);
}

void TForm::SetScrollRange(QSize range) {
    range_fixed_ = true;
    fixed_range_ = range;
    update_content_size();
}

QSize TForm::ScrollRange() const {
    return range_fixed_ ? fixed_range_ : controls_extent();
}

QSize TForm::controls_extent() const {
    QSize extent(0, 0);
    for (QObject* child : Content()->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || !control->isVisibleTo(Content())) continue;
        const QRect r = control->geometry();
        extent = extent.expandedTo(QSize(r.x() + r.width(), r.y() + r.height()));
    }
    return extent;
}

void TForm::update_content_size() {
    const QSize size = ScrollRange().expandedTo(viewport()->size());
    if (Content()->size() == size) return;
    Content()->resize(size);
    emit contentResized(size);
}

bool TForm::focusNextPrevChild(bool next) {
    // Skip QScrollArea's own scrolling on Tab (margins, the text cursor instead of the
    // whole control): focus_changed scrolls for every way the focus can move.
    return QWidget::focusNextPrevChild(next);
}

void TForm::focus_changed(QWidget* now) {
    if (!now || now->window() != this) return;
    QWidget* control = control_holding(now, Content());
    if (!control) return;
    const QRect r = control->geometry();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setValue(scroll_to_show(h->value(), viewport()->width(), r.x(), r.width()));
    v->setValue(scroll_to_show(v->value(), viewport()->height(), r.y(), r.height()));
}

bool TForm::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) update_content_size();
    return QScrollArea::viewportEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Content()) {
        if (event->type() == QEvent::ChildAdded) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                child->installEventFilter(this);
        } else if (event->type() == QEvent::ChildRemoved) {
            schedule_update();
        }
    } else if (!range_fixed_ && changes_extent(event->type()) && watched->parent() == Content()) {
        schedule_update();
    }
    return QScrollArea::eventFilter(watched, event);
}

void TForm::schedule_update() {
    if (update_pending_) return;
    update_pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            update_pending_ = false;
            update_content_size();
        },
        Qt::QueuedConnection);
}

void TForm::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (!shown_once_) {
        shown_once_ = true;
        update_content_size();
        // The initial focus enters a field as Tab would: with its whole text selected.
        if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) edit->selectAll();
    }
    fit_outer_size();
}

bool TForm::event(QEvent* event) {
    const bool handled = QScrollArea::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Expose:
    case QEvent::WindowActivate:
        fit_outer_size();
        break;
    default:
        break;
    }
    return handled;
}

// The window manager's frame is known only once the window is mapped: then give the
// client area what the outer size leaves, unless the user has already resized it (the
// first time, whatever the guess made of it: nobody can have resized it yet). A window
// shown again reports no frame until it is mapped again; taking that for "no frame" would
// resize it twice, which moves it and loses its scroll position.
void TForm::fit_outer_size() {
    if (!isVisible() || !windowHandle() || isMaximized() || isMinimized() || isFullScreen()) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;
    last_known_frame = frame;
    const bool first = !std::exchange(frame_known_, true);
    if (frame == applied_frame_ || (!first && size() != applied_client_size_)) return;
    applied_frame_ = frame;
    resize(client_size(frame));
    applied_client_size_ = size();
}

void TForm::closeEvent(QCloseEvent* event) {
    QScrollArea::closeEvent(event);
    if (event->isAccepted()) emit closed();
}
