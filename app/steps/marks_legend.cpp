/*
 * Works in two passes: the first finds which marks the card's drawn matrices show, the second
 * words those not yet named and sets their flags, which keeps later cards quiet.
 */
#include "steps/marks_legend.h"

std::string marks_legend::line_for(const card& c, bool right_part_drawn) {
    bool pivot = false;
    bool changed = false;
    for (const card_matrix& m : c.matrices) {
        if (m.only_right_part() && !right_part_drawn) continue;
        // A pivot index at or past the matrix's size means no pivot.
        pivot = pivot || (m.pivot_row < m.rows && m.pivot_column < m.columns);
        for (std::size_t i = 0; i < m.rows; ++i) changed = changed || m.changed(i);
    }
    std::string parts;
    if (pivot && !pivot_named_ && !words_.pivot.empty()) {
        parts += std::string(words_.pivot) + " — ведущий элемент";
        pivot_named_ = true;
    }
    if (changed && !changed_named_ && !words_.changed.empty()) {
        parts += (parts.empty() ? "" : "; ") + std::string(words_.changed) + " — строка, изменённая этим шагом";
        changed_named_ = true;
    }
    return parts.empty() ? std::string() : "Обозначения: " + parts + ".";
}
