/*
 * Draws a closed combo box through the widget style and opens a caller's menu from it. Painting,
 * sizing, menu placement and the wheel's style check share one style option built from the
 * widget's text and open flag. showMenu() sets that flag and the menu's aboutToHide clears it,
 * each followed by a repaint. The box changes no text of its own accord: it emits signals, and
 * setText() brings the new text back. The accessible interface reads that same text and opens the
 * same menu.
 */
#include "combo_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// What a screen reader finds of a combo box, as Qt tells it of its own: the role, the text
// as the value and, where the label is told by a relation (X11's AT-SPI), as the name too;
// and the action that opens the list.
class combo_button_accessible final : public QAccessibleWidget {
public:
    explicit combo_button_accessible(combo_button* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const bool named_by_text =
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
            t == QAccessible::Name;
#else
            false;
#endif
        if ((t == QAccessible::Value || named_by_text) && !box()->text().isEmpty()) return box()->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) box()->showMenu();
    }

private:
    combo_button* box() const { return static_cast<combo_button*>(widget()); }
};

// Qt asks the installed factories by class name, and nullptr leaves the object to others. The name
// check is what makes the cast valid.
QAccessibleInterface* combo_button_interface(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("combo_button")) return nullptr;
    return new combo_button_accessible(static_cast<combo_button*>(object));
}

}  // namespace

combo_button::combo_button(QMenu& menu, QWidget* parent) : QWidget(parent), menu_(menu) {
    // A static local, so the factory is installed once, by the first box built, however many
    // follow.
    static const bool accessible_installed = (QAccessible::installFactory(combo_button_interface), true);
    (void)accessible_installed;
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::ComboBox));
    setAttribute(Qt::WA_Hover);
    // Covers every way the menu closes, by a choice, Escape or a click elsewhere, so the box never
    // stays drawn as pressed.
    connect(&menu_, &QMenu::aboutToHide, this, [this] {
        open_ = false;
        update();
    });
}

void combo_button::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
    // Sent after text_ is set, so a screen reader that asks back at once gets the new value.
    QAccessibleValueChangeEvent changed(this, text);
    QAccessible::updateAccessibility(&changed);
}

void combo_button::setItemTexts(const QStringList& texts) {
    item_texts_ = texts;
    // An invalid size marks the cached hint as stale; updateGeometry() then makes the layout ask
    // for it again.
    size_hint_ = QSize();
    updateGeometry();
}

// As the style's combo box: the widest item's text in the font, then the style's frame and arrow.
QSize combo_button::sizeHint() const {
    if (size_hint_.isValid()) return size_hint_;
    const QFontMetrics metrics = fontMetrics();
    QSize hint;
    // Without items the width is that of seven "x" characters.
    if (item_texts_.isEmpty()) hint.setWidth(7 * metrics.horizontalAdvance(QLatin1Char('x')));
    for (const QString& item : item_texts_) hint.setWidth(std::max(hint.width(), metrics.boundingRect(item).width()));
    // A font 15.2 high gives 16 + 2 = 18; one 11 high is raised to 14, giving 16.
    hint.setHeight(std::max(int(std::ceil(QFontMetricsF(font()).height())), 14) + 2);
    QStyleOptionComboBox option;
    init_style_option(option);
    size_hint_ = style()->sizeFromContents(QStyle::CT_ComboBox, &option, hint, this);
    return size_hint_;
}

QSize combo_button::minimumSizeHint() const {
    return sizeHint();
}

void combo_button::init_style_option(QStyleOptionComboBox& option) const {
    option.initFrom(this);
    option.editable = false;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    // Only while the menu is open does the style get the arrow as active and the box as sunken.
    if (open_) {
        option.activeSubControls = QStyle::SC_ComboBoxArrow;
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    }
    option.currentText = text_;
    option.iconSize = QSize(style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this),
                            style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this));
}

void combo_button::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    init_style_option(option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void combo_button::showMenu() {
    // Comes before the actions are read, so items a listener adds now count in the search for the
    // checked one.
    emit opening();
    const QList<QAction*> items = menu_.actions();
    const auto checked = std::find_if(items.begin(), items.end(), [](QAction* item) { return item->isChecked(); });
    QStyleOptionComboBox option;
    // Filled before open_ is set, so the style is asked about the box in its closed state.
    init_style_option(option);
    open_ = true;
    update();
    // Where the style puts a combo box's list: its current item over the box, or below it.
    if (checked != items.end() && style()->styleHint(QStyle::SH_ComboBox_Popup, &option, this))
        menu_.popup(mapToGlobal(QPoint(0, 0)), *checked);
    else
        menu_.popup(mapToGlobal(QPoint(0, height())));
    // The keys go on from the current item, as in a combo box's list.
    if (checked != items.end()) menu_.setActiveAction(*checked);
}

void combo_button::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || menu_.isVisible()) return QWidget::mousePressEvent(event);
    event->accept();
    showMenu();
}

void combo_button::wheelEvent(QWheelEvent* event) {
    QStyleOptionComboBox option;
    init_style_option(option);
    const int delta = event->angleDelta().y();
    // Left to the base class, and so to a scrolling parent, when the style forbids it, the menu is
    // open or the turn is purely horizontal.
    if (!style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, &option, this) || menu_.isVisible() || delta == 0)
        return QWidget::wheelEvent(event);
    event->accept();
    // One step per event whatever its size: a delta of 120 gives -1, and -240 gives +1.
    emit stepped(delta > 0 ? -1 : 1);
}

void combo_button::changeEvent(QEvent* event) {
    // Both the font and the style enter the cached size hint.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        size_hint_ = QSize();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}
