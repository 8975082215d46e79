#include "size_choice.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <string>

#include "combo_button.h"
#include "number_text.h"
#include "qt_text.h"
#include "system/system_order.h"
#include "unit1.h"
#include "window/commands.h"
#include "window/window_texts.h"

size_choice::size_choice(TForm1& form, QMenu& view_menu) : QObject(&form), form_(form) {
    corner_ = new QWidget(&form);
    corner_->setObjectName(QStringLiteral("SizeChoice"));
    menu_ = view_menu.addMenu(from_utf8(marked_caption(system_order_caption, "Р")));
    menu_->setObjectName(QStringLiteral("SystemOrderMenu"));
    menu_->setToolTipsVisible(true);
    // On the menu bar's right end, which shows through it.
    auto* row = new QHBoxLayout(corner_);
    row->setContentsMargins(8, 0, 8, 0);
    auto* caption = new QLabel(from_utf8(system_order_caption) + QLatin1Char(':'), corner_);
    caption->setTextFormat(Qt::PlainText);
    button_ = new combo_button(*menu_, corner_);
    button_->setObjectName(QStringLiteral("SystemOrder"));
    button_->setAccessibleName(from_utf8(system_order_caption));
    // Out of the Tab chain, which stays the grid's: the view menu reaches it by keyboard.
    button_->setFocusPolicy(Qt::NoFocus);
    QStringList sizes;
    for (std::size_t n = smallest_order; n <= largest_order; ++n) sizes << QString::number(n);
    button_->setItemTexts(sizes);
    button_->setText(QString::number(order_));
    caption->setBuddy(button_);
    row->addWidget(caption);
    row->addWidget(button_);

    connect(button_, &combo_button::opening, this, [this] { make_items(); });
    connect(button_, &combo_button::stepped, this, [this](int direction) { step(direction); });
    // The choice offers what the fields allow when it opens, whatever changed them.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        make_items();
        refresh_offered();
    });

    // A new decimal separator can make a hidden "0,0" read as no number: it comes in sight.
    form.installEventFilter(this);
}

void size_choice::make_items() {
    if (items_[0]) return;
    auto* group = new QActionGroup(menu_);
    for (std::size_t n = smallest_order; n <= largest_order; ++n) {
        QAction* item = menu_->addAction(QString::number(n));
        item->setCheckable(true);
        group->addAction(item);
        items_[n - 1] = item;
        connect(item, &QAction::triggered, this, [this, n] { choose(n); });
    }
    // Checked before the box places the menu by it; what is offered is worked out as it shows.
    items_[order_ - 1]->setChecked(true);
}

void size_choice::step(int direction) {
    const std::size_t least = needed();
    for (int n = int(order_) + direction; n >= int(smallest_order) && n <= int(largest_order); n += direction)
        if (std::size_t(n) >= least) {
            choose(std::size_t(n));
            return;
        }
}

bool size_choice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::LocaleChange) fields_changed();
    return QObject::eventFilter(watched, event);
}

std::size_t size_choice::needed() const {
    const std::array<std::string, field_count> texts = form_.FieldTexts();
    return smallest_system_order(texts, FormatSettings);
}

bool size_choice::offered(std::size_t order) const {
    return order >= needed();
}

bool size_choice::choose(std::size_t order) {
    if (order < smallest_order || order > largest_order || !offered(order)) {
        refresh_offered();
        return false;
    }
    apply(order);
    return true;
}

void size_choice::show_whole_system() {
    apply(needed());
}

void size_choice::fit(std::size_t reach) {
    apply(fitting_system_order(order_, needed(), reach));
}

void size_choice::apply(std::size_t order) {
    if (order != order_) {
        order_ = order;
        form_.SetSystemOrder(order);
        emit orderChanged(order);
    }
    refresh_offered();
}

// A size not offered says why, on the choice and on each such item: greyed alone, it
// looks broken.
void size_choice::refresh_offered() {
    button_->setText(QString::number(order_));
    const std::array<std::string, field_count> texts = form_.FieldTexts();
    const QString why = from_utf8(sizes_not_offered_text(texts, FormatSettings));
    button_->setToolTip(why);
    if (!items_[0]) return;  // worked out when the menu first opens
    const std::size_t least = smallest_system_order(texts, FormatSettings);
    for (std::size_t n = smallest_order; n <= largest_order; ++n) {
        const bool allowed = n >= least;
        items_[n - 1]->setEnabled(allowed);
        items_[n - 1]->setToolTip(allowed ? QString() : why);
    }
    items_[order_ - 1]->setChecked(true);
}

// Many fields change at once in a block change: the sizes are worked out once after it.
void size_choice::fields_changed() {
    if (refresh_pending_) return;
    refresh_pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refresh_pending_ = false;
            fit();
        },
        Qt::QueuedConnection);
}
