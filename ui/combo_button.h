#pragma once

#include <QString>
#include <QWidget>

class QMenu;
class QStyleOptionComboBox;

// A closed combo box that drops a menu instead of a list: drawn and sized by the style as a
// combo box showing its text, and a screen reader finds it as Qt's own, its text as its
// value, labelled by its buddy label. A click opens `menu` (the style's place for a combo box's
// list: its checked item over the box, or below it); the wheel asks for the next item up or
// down, as a combo box's does. The menu may be filled when it is first opened (opening()):
// a combo box's item model and list view are code and memory that the closed box does not
// need.
class combo_button : public QWidget {
    Q_OBJECT

public:
    combo_button(QMenu& menu, QWidget* parent);

    QMenu* menu() const { return &menu_; }
    QString text() const { return text_; }
    void setText(const QString& text);
    // The item texts the box must have room for, as a combo box is as wide as its widest item.
    void setItemTexts(const QStringList& texts);
    // Opens the menu where the style puts a combo box's list.
    void showMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Before the menu opens from the box: the moment to fill it.
    void opening();
    // The wheel turned: -1 for the item above, +1 for the one below.
    void stepped(int direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void init_style_option(QStyleOptionComboBox& option) const;

    QMenu& menu_;
    QString text_;
    QStringList item_texts_;
    bool open_ = false;
    mutable QSize size_hint_;
};
