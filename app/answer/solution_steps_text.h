#pragma once

#include <string>
#include <vector>

#include "answer/solution_steps.h"
#include "number_text.h"

// The steps rendered: one card per step, the same words in every form. The first card is
// the system as typed, then one per pivot column (its operations, then [A | Y] after them
// with the pivot and the changed rows marked), Gauss's back substitution, and the answer.

// Every number as an exact fraction ("−3/4") or rounded to 8 decimals with the settings'
// separator. The run's own values (program) are always its doubles with 8 decimals.
enum class steps_numbers { fractions, decimals };

// Plain text, the matrices in aligned columns, "│" before Y, the pivot in brackets and the
// changed rows marked with "*".
std::string steps_text(const solution_steps& steps, steps_numbers numbers, const TFormatSettings& settings);

// LaTeX: the body (amsmath only, for pasting into a document of one's own) and a whole
// document around it that Debian's pdflatex typesets as it stands.
std::string steps_latex_body(const solution_steps& steps, steps_numbers numbers, const TFormatSettings& settings);
std::string steps_latex_document(const solution_steps& steps, steps_numbers numbers, const TFormatSettings& settings);

// HTML for a rich-text view (the window): a table per matrix, fractions inline; whole, or
// card by card for a view that shows the first cards at once and adds the rest after.
std::string steps_html(const solution_steps& steps, steps_numbers numbers, const TFormatSettings& settings);
std::vector<std::string> steps_html_cards(const solution_steps& steps, steps_numbers numbers,
                                          const TFormatSettings& settings);

// MathML for the page, card by card: each a <section class="steps-card"> with its title
// (<h3>), its operations (<p class="steps-operations">, one <math> each), its matrix (a
// <math class="steps-matrix"> <mtable>: rows that changed <mtr class="changed">, the
// pivot <mtd class="pivot">, Y's cells <mtd class="y"> for the bar as their border) and
// its lines (<p>), fractions as <mfrac>.
std::vector<std::string> steps_mathml_cards(const solution_steps& steps, steps_numbers numbers,
                                            const TFormatSettings& settings);

// The JSON `steps` object, on one line: rows and columns from 1, every value a string
// (exact fractions "-13/7"; for program the run's values with 8 decimals and ".").
std::string steps_json(const solution_steps& steps);
