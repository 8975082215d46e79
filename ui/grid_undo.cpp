/*
 * Keeps a stack of the texts that block changes replaced, one entry per change, restored newest
 * first.
 */
#include "grid_undo.h"

#include <QLineEdit>

bool grid_undo::apply(const std::vector<change>& changes) {
    std::vector<change> before;
    for (const change& c : changes) {
        if (c.field->text() == c.text) continue;
        before.push_back({c.field, c.field->text()});
        c.field->setText(c.text);
    }
    // An empty step would make undo() return true while putting nothing back.
    if (before.empty()) return false;
    steps_.push_back(std::move(before));
    return true;
}

bool grid_undo::undo() {
    if (steps_.empty()) return false;
    for (const change& c : steps_.back()) c.field->setText(c.text);
    steps_.pop_back();
    return true;
}
