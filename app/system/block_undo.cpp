/*
 * Reduces a list of wanted field texts to those that really change, and stacks the texts they
 * replace, at most one step a call, for undo to pop from the back.
 */
#include "system/block_undo.h"

#include <stdexcept>
#include <utility>

std::vector<block_undo::change> block_undo::apply(std::array<std::string, field_count> now,
                                                  const std::vector<change>& wanted, named_unknowns names) {
    names_ = std::move(names);
    std::vector<change> made;
    std::vector<change> before;
    for (const change& c : wanted) {
        if (c.index >= field_count) throw std::out_of_range("block_undo: no field at that index");
        std::string& text = now[c.index];
        if (text == c.text) continue;
        // The exchange also updates the local copy, so a field taken from "0" to "1" to "2"
        // records "0", then "1", and undo's reversed order ends on "0".
        before.push_back({c.index, std::exchange(text, c.text)});
        made.push_back(c);
    }
    if (!before.empty()) steps_.push_back(std::move(before));
    return made;
}

std::vector<block_undo::change> block_undo::undo() {
    if (steps_.empty()) return {};
    names_.clear();
    std::vector<change> back(steps_.back().rbegin(), steps_.back().rend());
    steps_.pop_back();
    return back;
}
