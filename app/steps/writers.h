#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "steps/card.h"
#include "steps/marks_legend.h"
#include "steps/notation.h"
#include "steps/solution_steps.h"

// The steps written out, one writer per form (a file each), each drawing the cards of
// steps/cards.h as they say. The steps_* functions write a solution's cards; the write_*
// ones write cards as given, in that form's notation.

// Plain text, the matrices in aligned columns, "│" at each bar, the pivot in brackets and
// the changed rows marked with "*". Every form names its marks once (steps/marks_legend.h).
std::string steps_text(const solution_steps& steps, steps_numbers numbers, const TFormatSettings& settings);
std::string write_text(const std::vector<card>& cards);

// LaTeX: the body, for pasting into a document of one's own, headed by a comment naming
// the packages that document must load (T2A, utf8, babel's russian, amsmath), and a whole
// document around it that Debian's pdflatex typesets as it stands.
std::string steps_latex_body(const solution_steps& steps, steps_numbers numbers, const TFormatSettings& settings);
std::string steps_latex_document(const solution_steps& steps, steps_numbers numbers, const TFormatSettings& settings);
std::string write_latex(const std::vector<card>& cards, bool fitted);

// HTML for a rich-text view (the window): a table per matrix, fractions inline; whole, or
// card by card for a view that shows the first cards at once and adds the rest after.
std::string steps_html(const solution_steps& steps, steps_numbers numbers, const TFormatSettings& settings);
std::vector<std::string> steps_html_cards(const solution_steps& steps, steps_numbers numbers,
                                          const TFormatSettings& settings);
std::vector<std::string> write_html(const std::vector<card>& cards);

// MathML for the page, card by card: each a <section class="steps-card"> with its title
// (<h3>), its operations (<p class="steps-operations">, one <math> each), its matrices (a
// <math class="steps-matrix"> <mtable>: rows that changed <mtr class="changed">, the
// pivot <mtd class="pivot">, the cells after a bar <mtd class="y"> for the bar as their
// border) and its lines (<p>), fractions as <mfrac>.
std::vector<std::string> steps_mathml_cards(const solution_steps& steps, steps_numbers numbers,
                                            const TFormatSettings& settings);
std::vector<std::string> write_mathml(const std::vector<card>& cards);
// The same, card by card over as many calls as a page makes, each mark named once over
// them all: for the first cards shown at once and the rest written as they are asked for.
class mathml_card_writer {
public:
    mathml_card_writer();
    std::string write(const card& c);

private:
    marks_legend legend_;
};

// The JSON `steps` object, on one line: rows and columns from 1, every value a string
// (exact fractions "-13/7"; for the run its values with 8 decimals and ".").
std::string steps_json(const solution_steps& steps);
// Its pieces: an exact value ("-13/7"), a matrix (rows of values), a step object
// ({"pivot","operations","matrix"}) and a list of operations.
std::string json_value(const exact_fraction& value);
std::string json_matrix(const step_matrix& m);
std::string json_step(const solution_step& step, bool run);
std::string json_operations(const std::vector<row_operation>& operations, bool run);
// Its pieces, for the learner's own steps: a matrix as rows of strings, and one exact
// operation ({"swap":[1,2]}, {"scale":2,"by":"1/3"}, {"add":2,"from":1,"times":"-2"}).
std::string step_matrix_json(const step_matrix& m);
std::string row_operation_json(const row_operation& operation);

// The notations of the typeset forms, for cards made elsewhere (a learner's own steps),
// and the whole LaTeX document around a body of cards under its heading. Text and the
// window's HTML write in the plain notation. A notation keeps a reference to the settings:
// they must outlive it.
std::unique_ptr<notation> latex_notation_for(steps_numbers numbers, const TFormatSettings& settings);
std::unique_ptr<notation> mathml_notation_for(steps_numbers numbers, const TFormatSettings& settings);
std::string latex_document(std::string_view heading, const std::string& body);
