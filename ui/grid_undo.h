#pragma once

#include <QString>
#include <vector>

class QLineEdit;

// What the grid's block changes (paste, drop, clear) did, so that one Ctrl+Z puts it all
// back. A field's own undo cannot: a block spans many fields, and setText empties each
// field's history. The steps last until the next ordinary edit of a field (forget).
class grid_undo {
public:
    struct change {
        QLineEdit* field;
        QString text;
    };

    // Gives each field its text and remembers what it held, as one step. A field that
    // already holds its text is left alone, its own undo history with it. Returns whether
    // any field changed.
    bool apply(const std::vector<change>& changes);

    bool pending() const { return !steps_.empty(); }

    // Puts back every field of the last step; false when there is none.
    bool undo();

    void forget() { steps_.clear(); }

private:
    std::vector<std::vector<change>> steps_;
};
