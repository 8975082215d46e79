#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "steps/cards.h"
#include "steps/marks_legend.h"
#include "steps/writers.h"
#include "system/system_format.h"

namespace {

// A text of the user's (a field's, quoted in a reason) in LaTeX's prose: its special
// characters escaped, and what T2A cannot set (anything but ASCII, Cyrillic and a few
// marks, or bytes that are no UTF-8) as "?".
std::string latex_escaped(std::string_view t) {
    std::string out;
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c < 0x80) {
            switch (t[i]) {
            case '\\':
                out += "\\textbackslash{}";
                break;
            case '~':
                out += "\\textasciitilde{}";
                break;
            case '^':
                out += "\\textasciicircum{}";
                break;
            case '%': case '$': case '#': case '&': case '_': case '{': case '}':
                out += '\\';
                out += t[i];
                break;
            default:
                out += c < 0x20 ? ' ' : t[i];
            }
            ++i;
            continue;
        }
        const std::size_t length = utf8_character_length(t.substr(i));
        const std::string_view one = t.substr(i, length ? length : 1);
        const bool cyrillic = length == 2 && (c == 0xD0 || c == 0xD1);
        const bool mark = one == "—" || one == "–" || one == "«" || one == "»" || one == "…";
        out += length && (cyrillic || mark) ? std::string(one) : std::string("?");
        i += one.size();
    }
    return out;
}

// What the cards' LaTeX needs beyond plain LaTeX: T2A, utf8 and babel's russian for the
// words, amsmath for \boxed. The whole document loads them, and the copied body names them
// in its first lines, for a document of one's own.
constexpr std::string_view body_packages[] = {
    "\\usepackage[T2A]{fontenc}",
    "\\usepackage[utf8]{inputenc}",
    "\\usepackage[russian]{babel}",
    "\\usepackage{amsmath}",
};

std::string packages_comment() {
    std::string out = "% Для pdflatex в преамбуле документа нужны:\n";
    for (const std::string_view p : body_packages) out += "% " + std::string(p) + "\n";
    return out;
}

class latex_notation : public notation {
public:
    using notation::notation;
    std::string fraction(const std::string& p, const std::string& q) const override { return "\\frac{" + p + "}{" + q + "}"; }
    std::string decimal(const std::string& t) const override {
        // The separator in braces, so that TeX gives it no space after.
        const std::string& sep = settings_.DecimalSeparator;
        const std::size_t at = t.find(sep);
        if (at == std::string::npos) return t;
        return t.substr(0, at) + "{" + (sep == "," || sep == "." ? sep : std::string(",")) + "}" + t.substr(at + sep.size());
    }
    std::string minus() const override { return "-"; }
    std::string times() const override { return " \\cdot "; }
    std::string gets() const override { return " \\gets "; }
    std::string exchanges() const override { return " \\leftrightarrow "; }
    std::string implies() const override { return " \\;\\Rightarrow\\; "; }
    std::string row(std::size_t i) const override { return "R_{" + std::to_string(i + 1) + "}"; }
    std::string numbered_unknown(std::size_t j) const override { return "X_{" + std::to_string(j + 1) + "}"; }
    std::string parameter(std::size_t k) const override { return "t_{" + std::to_string(k + 1) + "}"; }
    std::string math(const std::string& t) const override { return "$" + t + "$"; }
    std::string augmented() const override { return "$[A \\mid Y]$"; }
    std::string binary_minus() const override { return " - "; }
    std::string determinant() const override { return "\\det A"; }
    std::string indexed(std::string_view letter, std::string_view index) const override {
        return (letter == "Δ" ? std::string("\\Delta") : std::string(letter)) + (index.empty() ? "" : "_{" + std::string(index) + "}");
    }
    std::string inverted(std::string_view letter) const override { return std::string(letter) + "^{-1}"; }
    std::string adjugate() const override { return "\\operatorname{adj} A"; }
    std::string with_identity() const override { return "$[A \\mid E]$"; }
    std::string identity_with_inverse() const override { return "$[E \\mid A^{-1}]$"; }
    std::string prose(std::string_view t) const override { return latex_escaped(t); }
};

std::string_view opening(matrix_brackets b) {
    return b == matrix_brackets::round ? "\\left(" : b == matrix_brackets::vertical ? "\\left|" : "\\left[";
}
std::string_view closing(matrix_brackets b) {
    return b == matrix_brackets::round ? "\\right)" : b == matrix_brackets::vertical ? "\\right|" : "\\right]";
}

// A matrix is a display, or in the whole document \\stepsmatrix{…}, which shrinks one wider
// than the line to its width.
void append_matrix(std::string& out, const card_matrix& m, bool labelled, bool fitted) {
    if (labelled) out += "\n" + m.label + ":\n";
    std::string columns;
    for (std::size_t j = 0; j < m.columns; ++j) columns += m.bar_before(j) ? "|c" : "c";
    // A determinant is a vmatrix, up to the 10 columns amsmath's matrices take without a
    // setting of the document's; a wider one, and a matrix with bars, an array between its
    // brackets.
    const bool vmatrix = m.brackets == matrix_brackets::vertical && m.bars.empty() && m.columns <= 10;
    out += fitted ? "\\stepsmatrix{" : "\\[";
    // Room between the rows, so that fractions one above the other do not touch; local to
    // the display.
    out += "\\renewcommand{\\arraystretch}{1.5}";
    out += vmatrix ? std::string("\\begin{vmatrix}\n") : std::string(opening(m.brackets)) + "\\begin{array}{" + columns + "}\n";
    for (std::size_t i = 0; i < m.rows; ++i) {
        for (std::size_t j = 0; j < m.columns; ++j) {
            const std::string& t = m.cell(i, j);
            out += j ? " & " : "";
            const std::string shown = m.marked(j) ? "\\boldsymbol{" + t + "}" : t;
            out += m.pivot(i, j) ? "\\boxed{" + shown + "}" : shown;
        }
        out += i + 1 < m.rows ? " \\\\\n" : "\n";
    }
    out += vmatrix ? std::string("\\end{vmatrix}") : "\\end{array}" + std::string(closing(m.brackets));
    out += fitted ? "}\n" : "\\]\n";
}

}  // namespace

// The operations are inline formulas that a line may break between.
std::string write_latex(const std::vector<card>& cards, bool fitted) {
    std::string out;
    // The pivot is boxed; the changed rows go unmarked here.
    marks_legend legend({"в рамке", ""});
    for (const card& c : cards) {
        out += "\\subsection*{" + c.title + "}\n";
        if (!c.operations.empty()) {
            for (std::size_t k = 0; k < c.operations.size(); ++k) out += (k ? ", $" : "$") + c.operations[k] + "$";
            out += "\n";
        }
        for (const card_matrix& m : c.matrices)
            if (!m.only_right_part()) append_matrix(out, m, c.matrices.size() > 1, fitted);
        if (const std::string marks = legend.line_for(c, false); !marks.empty()) out += "\n" + marks + "\n";
        for (const std::string& line : c.lines) out += "\n" + line + "\n";
        out += "\n";
    }
    return out;
}

std::string steps_latex_body(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings) {
    latex_notation f(numbers, settings);
    return packages_comment() + write_latex(cards_of(s, f), false);
}

std::unique_ptr<notation> latex_notation_for(steps_numbers numbers, const TFormatSettings& settings) {
    return std::make_unique<latex_notation>(numbers, settings);
}

std::string latex_document(std::string_view heading, const std::string& body) {
    std::string preamble = "\\documentclass{article}\n";
    for (const std::string_view p : body_packages) preamble += std::string(p) + "\n";
    return preamble +
           "\\usepackage{graphicx}\n"
           "\\usepackage[a4paper,margin=2cm]{geometry}\n"
           "\\setlength{\\arraycolsep}{3pt}\n"
           "\\setlength{\\parindent}{0pt}\n"
           "\\newsavebox{\\stepsbox}\n"
           "\\newcommand{\\stepsmatrix}[1]{\\par\\medskip\\sbox{\\stepsbox}{$\\displaystyle #1$}%\n"
           "  \\ifdim\\wd\\stepsbox>\\linewidth\\resizebox{\\linewidth}{!}{\\usebox{\\stepsbox}}%\n"
           "  \\else\\makebox[\\linewidth]{\\usebox{\\stepsbox}}\\fi\\par\\medskip}\n"
           "\\begin{document}\n"
           "\\section*{" + std::string(heading) + "}\n" +
           body + "\\end{document}\n";
}

std::string steps_latex_document(const solution_steps& s, steps_numbers numbers, const TFormatSettings& settings) {
    latex_notation f(numbers, settings);
    return latex_document("Решение по шагам", write_latex(cards_of(s, f), true));
}
