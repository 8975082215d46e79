/*
 * Turns cards into HTML fragments, one string per card in the order given. steps_html_cards builds
 * the cards with a notation made for that call and passes them to write_html, which writes title,
 * operations, matrices, marks legend and closing lines; steps_html joins the fragments into one
 * string. Styles are inline and no enclosing document is written, so the fragments can be placed
 * one after another in a larger view.
 */
#include <string>
#include <vector>

#include "steps/cards.h"
#include "steps/marks_legend.h"
#include "steps/writers.h"

namespace {

void append_matrix(std::string& out, const card_matrix& m, bool labelled) {
    if (labelled) out += "<p style=\"margin:0 0 0 16px\">" + html_escaped(m.label) + ":</p>\n";
    // A determinant's bars stand at both ends; the other brackets the table's columns
    // make plain enough.
    const std::string bar = "<td style=\"color:#808080\">│</td>";
    const bool vertical = m.brackets == matrix_brackets::vertical;
    out += "<table cellspacing=\"0\" cellpadding=\"2\" style=\"margin:6px 0 6px 16px\">\n";
    for (std::size_t i = 0; i < m.rows; ++i) {
        // The arrow's cell is written even when empty, so that changed and unchanged rows keep
        // their numbers in the same columns.
        out += "<tr><td style=\"color:#b04000\">" + std::string(m.changed(i) ? "▸" : "") + "</td>";
        if (vertical) out += bar;
        for (std::size_t j = 0; j < m.columns; ++j) {
            if (m.bar_before(j)) out += bar;
            // The pivot's style is tested first, so a pivot inside a marked column is shown yellow
            // rather than blue.
            const bool pivot = m.pivot(i, j);
            // A number is never broken across lines ("−13/" and "7"): a matrix wider than the
            // view scrolls sideways whole.
            out += pivot          ? "<td align=\"right\" style=\"padding-left:14px; white-space:nowrap; background-color:#ffe08a\"><b>"
                   : m.marked(j) ? "<td align=\"right\" style=\"padding-left:14px; white-space:nowrap; background-color:#dcebff\"><b>"
                                 : "<td align=\"right\" style=\"padding-left:14px; white-space:nowrap\">";
            out += m.cell(i, j);
            // Must use the same condition as the opening above, or the bold tag would be left
            // unbalanced.
            out += pivot || m.marked(j) ? "</b></td>" : "</td>";
        }
        if (vertical) out += bar;
        out += "</tr>\n";
    }
    out += "</table>\n";
}

}  // namespace

std::vector<std::string> write_html(const std::vector<card>& cards) {
    std::vector<std::string> written;
    // These words describe what append_matrix draws, the pivot in bold on yellow and the arrow of
    // a changed row, so a change of either style there needs one here.
    marks_legend legend({"жирным на жёлтом", "▸"});
    for (const card& c : cards) {
        std::string& out = written.emplace_back();
        out += "<p style=\"margin:14px 0 4px 0; font-size:large\"><b>" + html_escaped(c.title) + "</b></p>\n";
        for (const std::string& op : c.operations) out += "<p style=\"margin:0 0 0 16px\">" + html_escaped(op) + "</p>\n";
        // A matrix that is only a right part is left out, yet it still counts towards the size: a
        // card with two matrices, one of them skipped, labels the one that remains.
        for (const card_matrix& m : c.matrices)
            if (!m.only_right_part()) append_matrix(out, m, c.matrices.size() > 1);
        // The legend's line goes between the matrices and the closing words, and leaves no empty
        // paragraph when there is nothing to explain.
        if (const std::string marks = legend.line_for(c, false); !marks.empty())
            out += "<p style=\"margin:0 0 0 16px; color:#606060\">" + html_escaped(marks) + "</p>\n";
        for (const std::string& line : c.lines) out += "<p style=\"margin:0 0 0 16px\">" + html_escaped(line) + "</p>\n";
    }
    return written;
}

std::vector<std::string> steps_html_cards(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings) {
    notation f(numbers, settings);
    return write_html(cards_of(s, f));
}

std::string steps_html(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings) {
    std::string out;
    for (const std::string& card : steps_html_cards(s, numbers, settings)) out += card;
    return out;
}
