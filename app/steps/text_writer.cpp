/*
 * Writes cards as plain text, each with its title, operations, matrices, marks and lines in that
 * order. A matrix is measured first, column by column, and then printed from those widths, so the
 * arrow over a marked column and the rows beneath it must count the same characters.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "steps/cards.h"
#include "steps/marks_legend.h"
#include "steps/writers.h"
#include "system/system_format.h"

namespace {

void append_matrix(std::string& out, const card_matrix& m, bool labelled) {
    if (labelled) out += "  " + m.label + "\n";
    // A determinant's bars stand at both ends of its rows; other brackets the aligned
    // columns make plain enough.
    const bool vertical = m.brackets == matrix_brackets::vertical;
    std::vector<std::size_t> widths(m.columns, 0);
    for (std::size_t k = 0; k < m.cells.size(); ++k) widths[k % m.columns] = std::max(widths[k % m.columns], text_width(m.cells[k]));
    if (m.marked_column < m.columns) {
        // "↓" over the last character of the marked column, as the rows below place it.
        std::size_t at = 2 + (vertical ? 2 : 0);
        for (std::size_t j = 0; j < m.marked_column; ++j) at += (m.bar_before(j) ? 2 : 0) + widths[j] + 3;
        at += (m.bar_before(m.marked_column) ? 2 : 0) + 1 + widths[m.marked_column];
        out += std::string(at, ' ') + "↓\n";
    }
    for (std::size_t i = 0; i < m.rows; ++i) {
        out += m.changed(i) ? "* " : "  ";
        if (vertical) out += " │";
        for (std::size_t j = 0; j < m.columns; ++j) {
            if (m.bar_before(j)) out += " │";
            const std::string& t = m.cell(i, j);
            const bool pivot = m.pivot(i, j);
            out += ' ';
            // The width is the column's maximum, so this unsigned difference cannot wrap.
            out.append(widths[j] - text_width(t), ' ');
            // Brackets replace spaces, so a pivot does not shift its column.
            out += pivot ? "[" : " ";
            out += t;
            out += pivot ? "]" : " ";
        }
        if (vertical) out += " │";
        out += '\n';
    }
}

}  // namespace

std::string write_text(const std::vector<card>& cards) {
    std::string out;
    // One legend serves all the cards, which lets it name a mark only once.
    marks_legend legend({"[ ]", "*"});
    for (const card& c : cards) {
        if (!out.empty()) out += '\n';
        out += c.title + "\n";
        for (const std::string& op : c.operations) out += "  " + op + "\n";
        for (const card_matrix& m : c.matrices) append_matrix(out, m, c.matrices.size() > 1);
        if (const std::string marks = legend.line_for(c, true); !marks.empty()) out += "  " + marks + "\n";
        for (const std::string& line : c.lines) out += "  " + line + "\n";
    }
    return out;
}

std::string steps_text(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings) {
    notation f(numbers, settings);
    return write_text(cards_of(s, f));
}
