#pragma once

#include <string>
#include <string_view>

#include "steps/card.h"

// How a form marks its matrices, in words: the pivot, and the rows the step changed
// ("[ ]", "*"; "в рамке"). A form that does not mark one leaves it empty.
struct marks_words {
    std::string_view pivot;
    std::string_view changed;
};

// Says once what a form's marks mean: on the first card that shows a mark, one line
// ("Обозначения: [ ] — ведущий элемент; * — строка, изменённая этим шагом.") naming each
// mark shown there that no card before it named. One per writing of the cards.
class marks_legend {
public:
    explicit marks_legend(marks_words words) : words_(words) {}
    // The line for this card, or "" where it shows nothing not named yet. The matrices of
    // Y alone count only where the form draws them (`right_part_drawn`).
    std::string line_for(const card& c, bool right_part_drawn);

private:
    marks_words words_;
    bool pivot_named_ = false;
    bool changed_named_ = false;
};
