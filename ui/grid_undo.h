#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

#include "system/block_undo.h"

class QLineEdit;

// The window's side of the grid's block undo (app's block_undo decides what a step holds
// and puts back): it reads the A and Y fields, gives them the texts a step makes or puts
// back, and so one Ctrl+Z undoes a whole paste, drop or clear. The steps last until the
// next ordinary edit of a field (forget).
class grid_undo {
public:
    // A field by its index in the solve's order, and a text for it.
    struct change {
        std::size_t index;
        QString text;
    };

    // field: the A or Y field at an index in the solve's order.
    explicit grid_undo(std::function<QLineEdit*(std::size_t)> field) : field_(std::move(field)) {}

    // Gives each field its text and remembers what it held, as one step. A field that
    // already holds its text is left alone, its own undo history with it. Returns whether
    // any field changed.
    // `names`: the unknowns' names of the system the change brings (block_undo).
    bool apply(const std::vector<change>& changes, named_unknowns names = {});
    const named_unknowns& names() const { return steps_.names(); }

    bool pending() const { return steps_.pending(); }

    // Puts back every field of the last step; false when there is none.
    bool undo();

    void forget() { steps_.forget(); }

private:
    void make(const std::vector<block_undo::change>& changes) const;

    std::function<QLineEdit*(std::size_t)> field_;
    block_undo steps_;
};
