/*
 * Carries block changes between the grid's fields and block_undo: the fields' texts go in as
 * UTF-8, and what block_undo hands back is written to the fields.
 */
#include "grid_undo.h"

#include <QLineEdit>
#include <array>
#include <string>
#include <utility>

#include "qt_text.h"

bool grid_undo::apply(const std::vector<change>& changes, named_unknowns names) {
    std::array<std::string, field_count> now;
    for (std::size_t i = 0; i < field_count; ++i) now[i] = field_(i)->text().toStdString();
    std::vector<block_undo::change> wanted;
    wanted.reserve(changes.size());
    for (const change& c : changes) wanted.push_back({c.index, c.text.toStdString()});
    const std::vector<block_undo::change> made = steps_.apply(std::move(now), wanted, std::move(names));
    // setText clears a line edit's own undo history, so fields outside the returned list keep
    // theirs.
    make(made);
    return !made.empty();
}

bool grid_undo::undo() {
    const std::vector<block_undo::change> back = steps_.undo();
    make(back);
    return !back.empty();
}

void grid_undo::make(const std::vector<block_undo::change>& changes) const {
    for (const block_undo::change& c : changes) field_(c.index)->setText(from_utf8(c.text));
}
