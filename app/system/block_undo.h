#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "grid.h"
#include "system/named_unknowns.h"

// The grid's undo of its block changes (a paste's block, a dropped or opened system, a link,
// the clear), decided once for the window and the page: each change is one step, which
// puts back every A and Y text it changed, in one go. A field's own undo cannot do it (a
// block spans many fields, and a front end setting a field's text empties that field's
// history). The steps last until the next ordinary edit of a field (forget).
class block_undo {
public:
    // A field by its index in the solve's order, and a text for it.
    struct change {
        std::size_t index;
        std::string text;
        friend bool operator==(const change&, const change&) = default;
    };

    // Of the changes wanted, in their order, those that give a field another text than it
    // holds (now: the 272 texts as they stand; a field named twice is compared with what
    // the earlier change gave it): the front end makes them, and the texts they replace are
    // remembered as one step. None: no step, nothing to make.
    // Every block change also sets the unknowns' names of the system the grid then holds:
    // those given for a system typed as equations with letters, none for any other.
    std::vector<change> apply(std::array<std::string, field_count> now, const std::vector<change>& wanted,
                              named_unknowns names = {});

    bool pending() const { return !steps_.empty(); }

    // The last step's texts to put back, the last changed first (so that a field changed
    // twice gets its first text back), and the step forgotten; none when there is no step.
    // The system that comes back has no names.
    std::vector<change> undo();

    // An ordinary edit: the steps go, the names stay (the system is still the one typed).
    void forget() { steps_.clear(); }

    // The names of the unknowns of the system in the grid (named_unknowns.h).
    const named_unknowns& names() const { return names_; }

private:
    std::vector<std::vector<change>> steps_;
    named_unknowns names_;
};
