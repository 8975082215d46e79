#pragma once

#include <QMargins>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QString>

// A top-level window whose controls sit on a scrolling content area.
//
// Controls are children of Content(); their positions are measured from the content
// area's top left corner. The scroll range is either computed from the controls (the
// largest right and bottom edge of the visible ones: the default) or fixed with
// SetScrollRange. The content area is never smaller than the client area, so a control
// that fills it can follow the client size; a scroll bar shows only while the client area
// is smaller than the range in its direction.
//
// Whenever the focus moves to a control that is not wholly visible, the form scrolls just
// far enough to show it (scroll_to_show).
class TForm : public QScrollArea {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // Outer frame geometry, window manager's frame included, as the window opens. With no
    // frame (offscreen, or no window manager) the client area takes the whole size.
    // Where it does not lie inside the screen's available area when the window first shows,
    // the window opens moved, then shrunk, as little as needed to lie inside; the content
    // area keeps its size, and scrolls. Set after the first showing, it applies as given.
    void SetBounds(int left, int top, int width, int height);
    QRect Bounds() const { return bounds_; }

    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    QWidget* Content() const { return widget(); }

    // The first showing fits the window to its screen (see SetBounds).
    void setVisible(bool visible) override;

    void SetScrollRange(QSize range);  // fixed from now on
    QSize ScrollRange() const;         // computed from the controls unless fixed

signals:
    // The content area changed size (it is max(range, client size) in each direction).
    void contentResized(QSize size);
    // The window was closed (and not merely hidden by the program).
    void closed();

protected:
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void focus_changed(QWidget* now);
    void update_content_size();
    void schedule_update();
    void fit_outer_size();
    void apply_outer_bounds(QMargins frame);
    QSize client_size(QMargins frame) const;
    QSize controls_extent() const;

    QRect bounds_{0, 0, 640, 480};
    QRect placed_{bounds_};  // the outer frame as the window opens: bounds_, fitted to the screen
    bool range_fixed_ = false;
    QSize fixed_range_;
    bool update_pending_ = false;
    bool shown_once_ = false;
    bool placed_once_ = false;
    bool frame_known_ = false;
    QMargins applied_frame_;
    QSize applied_client_size_;
    QMetaObject::Connection focus_connection_;
};
