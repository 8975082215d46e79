/*
 * Writes solution cards as HTML sections with MathML formulas. The notation class supplies the
 * markup of each symbol, cards_of builds the cards' texts through it, and the card writer wraps
 * those texts in sections. Titles, operations, cells and lines are inserted as ready markup, so
 * text that needs escaping must be escaped before it gets into a card. The card writer remembers
 * which marks it has explained, so cards go through one writer in the order they are shown.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "steps/cards.h"
#include "steps/marks_legend.h"
#include "steps/writers.h"

namespace {

// MathML for a web page: every number an <mn>, fractions <mfrac>.
class mathml_notation : public notation {
public:
    using notation::notation;
    std::string fraction(const std::string& p, const std::string& q) const override {
        return "<mfrac><mn>" + p + "</mn><mn>" + q + "</mn></mfrac>";
    }
    std::string decimal(const std::string& t) const override { return "<mn>" + t + "</mn>"; }
    std::string minus() const override { return "<mo>−</mo>"; }
    std::string times() const override { return "<mo>·</mo>"; }
    std::string gets() const override { return "<mo>←</mo>"; }
    std::string exchanges() const override { return "<mo>↔</mo>"; }
    std::string implies() const override { return "<mo lspace=\"1em\" rspace=\"1em\">⇒</mo>"; }
    std::string row(std::size_t i) const override { return "<msub><mi>R</mi><mn>" + std::to_string(i + 1) + "</mn></msub>"; }
    // A name is text, not markup, so it is escaped here: a "<" in it would otherwise open a tag.
    std::string named(const std::string& name) const override { return "<mi>" + html_escaped(name) + "</mi>"; }
    // Index 0 is shown as X[1]. The brackets are kept from stretching, or they would grow to the
    // height of a fraction beside them.
    std::string numbered_unknown(std::size_t j) const override {
        return "<mi>X</mi><mo stretchy=\"false\">[</mo><mn>" + std::to_string(j + 1) + "</mn><mo stretchy=\"false\">]</mo>";
    }
    std::string parameter(std::size_t k) const override { return "<msub><mi>t</mi><mn>" + std::to_string(k + 1) + "</mn></msub>"; }
    std::string math(const std::string& t) const override { return "<math>" + t + "</math>"; }
    // A formula is a box no engine breaks but Firefox: one per piece, so that a long one
    // wraps between them on a narrow screen.
    std::string math_chain(const std::vector<std::string>& pieces) const override {
        std::string out;
        for (const std::string& p : pieces) out += (out.empty() ? "" : " ") + math(p);
        return out;
    }
    std::string augmented() const override { return "<math><mo>[</mo><mi>A</mi><mo>|</mo><mi>Y</mi><mo>]</mo></math>"; }
    std::string equals() const override { return "<mo>=</mo>"; }
    std::string plus() const override { return "<mo>+</mo>"; }
    std::string binary_minus() const override { return "<mo>−</mo>"; }
    std::string open() const override { return "<mo>(</mo>"; }
    std::string close() const override { return "<mo>)</mo>"; }
    std::string divided() const override { return "<mo>/</mo>"; }
    std::string determinant() const override { return "<mi>det</mi><mi>A</mi>"; }
    // An msub takes exactly two children, so a letter without an index is written as a plain mi.
    std::string indexed(std::string_view letter, std::string_view index) const override {
        if (index.empty()) return "<mi>" + std::string(letter) + "</mi>";
        return "<msub><mi>" + std::string(letter) + "</mi><mn>" + std::string(index) + "</mn></msub>";
    }
    std::string adjugate() const override { return "<mi>adj</mi><mi>A</mi>"; }
    // The mrow makes the minus and the 1 a single child, since msup accepts just a base and one
    // exponent.
    std::string identity_with_inverse() const override {
        return "<math><mo>[</mo><mi>E</mi><mo>|</mo><msup><mi>A</mi><mrow><mo>−</mo><mn>1</mn></mrow></msup><mo>]</mo></math>";
    }
    std::string inverted(std::string_view letter) const override {
        return "<msup><mi>" + std::string(letter) + "</mi><mrow><mo>−</mo><mn>1</mn></mrow></msup>";
    }
    std::string with_identity() const override { return "<math><mo>[</mo><mi>A</mi><mo>|</mo><mi>E</mi><mo>]</mo></math>"; }
    // Prose stands outside the formulas, but still lands in HTML and needs the same escaping.
    std::string prose(std::string_view t) const override { return html_escaped(t); }
};

// The brackets are operators inside the mrow with the table, which lets them stretch to its
// height.
std::string_view opening(matrix_brackets b) {
    return b == matrix_brackets::round ? "<mo>(</mo>" : b == matrix_brackets::vertical ? "<mo>|</mo>" : "<mo>[</mo>";
}
std::string_view closing(matrix_brackets b) {
    return b == matrix_brackets::round ? "<mo>)</mo>" : b == matrix_brackets::vertical ? "<mo>|</mo>" : "<mo>]</mo>";
}

// The label and the cells go in unescaped: they are expected to be markup already.
void append_matrix(std::string& out, const card_matrix& m, bool labelled) {
    if (labelled) out += "<p>" + m.label + ":</p>\n";
    out += "<math display=\"block\" class=\"steps-matrix\"><mrow>" + std::string(opening(m.brackets)) + "<mtable>\n";
    for (std::size_t i = 0; i < m.rows; ++i) {
        // A changed row is marked on the whole mtr, while pivot, bar and replaced column are
        // marked on single cells.
        out += m.changed(i) ? "<mtr class=\"changed\">" : "<mtr>";
        for (std::size_t j = 0; j < m.columns; ++j) {
            const bool pivot = m.pivot(i, j);
            // No columnlines in every engine: a bar is the border of the cells after it.
            std::string classes = m.bar_before(j) ? "y" : "";
            // The classes add up, with a space only between them: a pivot right after a bar in a
            // marked column gets "y pivot replaced".
            if (pivot) classes += classes.empty() ? "pivot" : " pivot";
            if (m.marked(j)) classes += classes.empty() ? "replaced" : " replaced";
            out += classes.empty() ? "<mtd>" : "<mtd class=\"" + classes + "\">";
            out += m.cell(i, j);
            out += "</mtd>";
        }
        out += "</mtr>\n";
    }
    out += "</mtable>" + std::string(closing(m.brackets)) + "</mrow></math>\n";
}

}  // namespace

// The page's marks are its style sheet's (page.css): a framed yellow cell, a blue row.
mathml_card_writer::mathml_card_writer() : legend_({"в рамке на жёлтом", "на голубом"}) {}

// Not a pure function of the card: line_for updates the legend, so writing the same card twice can
// give the marks line the first time only.
std::string mathml_card_writer::write(const card& c) {
    std::string out = "<section class=\"steps-card\">\n<h3>" + c.title + "</h3>\n";
    if (!c.operations.empty()) {
        out += "<p class=\"steps-operations\">";
        // Each operation is a formula of its own, with the comma outside it, so the line can wrap
        // between operations.
        for (std::size_t k = 0; k < c.operations.size(); ++k) out += (k ? ", <math>" : "<math>") + c.operations[k] + "</math>";
        out += "</p>\n";
    }
    // Matrices of the right part alone are not drawn, yet they count towards the size that decides
    // on labels: one drawn matrix beside a skipped one still gets its label.
    for (const card_matrix& m : c.matrices)
        if (!m.only_right_part()) append_matrix(out, m, c.matrices.size() > 1);
    // The false matches the skip above; with true, the legend could explain a mark the reader
    // cannot see.
    if (const std::string marks = legend_.line_for(c, false); !marks.empty())
        out += "<p class=\"steps-legend\">" + html_escaped(marks) + "</p>\n";
    for (const std::string& line : c.lines) out += "<p>" + line + "</p>\n";
    out += "</section>\n";
    return out;
}

// One writer serves all the cards, so a mark is explained on the first card that shows it and not
// again. The result has one string per card, in the same order.
std::vector<std::string> write_mathml(const std::vector<card>& cards) {
    std::vector<std::string> written;
    written.reserve(cards.size());
    mathml_card_writer writer;
    for (const card& c : cards) written.push_back(writer.write(c));
    return written;
}

// The notation is needed only while the cards are built; the strings returned hold no reference to
// it.
std::vector<std::string> steps_mathml_cards(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings) {
    mathml_notation f(numbers, settings);
    return write_mathml(cards_of(s, f));
}

// Gives the caller ownership of a notation, for building cards outside this file, where the class
// itself is not visible.
std::unique_ptr<notation> mathml_notation_for(steps_numbers numbers, const TFormatSettings& settings) {
    return std::make_unique<mathml_notation>(numbers, settings);
}
