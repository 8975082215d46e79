#pragma once

#include <QObject>
#include <array>
#include <cstddef>

#include "grid.h"

class QAction;
class QMenu;
class QWidget;
class TForm1;
class combo_button;

// The size of the system the window shows (1 to 16), as the page has it and by the same
// rules (system/system_order.h): chosen in the menu bar's corner or in the view menu,
// never in the Tab chain; a size that would hide a field that does not read as zero is not
// offered; a change that needs more (a typed field cannot, a paste can) enlarges it; a
// system that comes whole shows at its own size. The window opens at 16. The sizes' menu,
// one for both roads, gets its items when it first opens.
class size_choice : public QObject {
    Q_OBJECT

public:
    // Puts the choice into `view_menu` and makes the corner widget (corner()).
    size_choice(TForm1& form, QMenu& view_menu);

    std::size_t order() const { return order_; }
    QWidget* corner() const { return corner_; }
    combo_button* button() const { return button_; }
    QMenu* menu() const { return menu_; }

    // The user's choice; one that would hide a field not zero is refused (nothing changes).
    bool choose(std::size_t order);
    // A system that came whole: the smallest size that shows it.
    void show_whole_system();
    // After a change of the fields: at least the size that shows every field not zero and
    // every cell that a paste filled (`reach`, 0 for none).
    void fit(std::size_t reach = 0);
    // Whether a size is offered now.
    bool offered(std::size_t order) const;
    // A field of A or Y changed (the form tells): the size is fitted again once the
    // change is over.
    void fields_changed();

signals:
    void orderChanged(std::size_t order);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::size_t needed() const;
    void apply(std::size_t order);
    void refresh_offered();
    void make_items();
    // The wheel on the box: the next size offered that way, if any.
    void step(int direction);

    TForm1& form_;
    std::size_t order_ = matrix_order;
    QWidget* corner_;
    combo_button* button_;
    QMenu* menu_;
    std::array<QAction*, matrix_order> items_{};
    bool refresh_pending_ = false;
};
