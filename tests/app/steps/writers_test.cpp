// The writers draw each matrix by the shape its card gives: where the bars stand, its
// brackets, its label where a card holds more than one; never by the system's size.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "grid.h"
#include "steps/card.h"
#include "steps/solution_steps.h"
#include "steps/writers.h"
#include "typed_system.h"

namespace {

// A card of two matrices: [A | E] of 2 x 4 with the bar between A and E, the pivot at
// (1, 1) and row 2 changed; and a determinant of order 2, between vertical bars.
std::vector<card> two_shapes() {
    card c;
    c.title = "Проба";
    card_matrix inverse{"[A | E]", 2, 4, {2}, matrix_brackets::square, {"X[1]", "X[2]"}, {"1", "2", "1", "0", "3", "4", "0", "1"}, 1, 1, {false, true}};
    card_matrix determinant{"Δ", 2, 2, {}, matrix_brackets::vertical, {"X[1]", "X[2]"}, {"5", "6", "7", "8"}, SIZE_MAX, SIZE_MAX, {}};
    c.matrices = {inverse, determinant};
    c.lines = {"Строка."};
    return {c};
}

TEST(steps_writers, draw_each_matrix_by_its_shape) {
    const std::vector<card> cards = two_shapes();
    EXPECT_EQ(write_text(cards), "Проба\n"
                                 "  [A | E]\n"
                                 "    1   2  │  1   0 \n"
                                 "*   3  [4] │  0   1 \n"
                                 "  Δ\n"
                                 "   │  5   6  │\n"
                                 "   │  7   8  │\n"
                                 "  Обозначения: [ ] — ведущий элемент; * — строка, изменённая этим шагом.\n"
                                 "  Строка.\n");
    const std::string latex = write_latex(cards, false);
    EXPECT_NE(latex.find("\n[A | E]:\n\\[\\renewcommand{\\arraystretch}{1.5}\\left[\\begin{array}{cc|cc}\n1 & 2 & 1 & 0 \\\\\n3 & \\boxed{4} & 0 & 1\n\\end{array}\\right]\\]\n"),
              std::string::npos)
        << latex;
    EXPECT_NE(latex.find("\nΔ:\n\\[\\renewcommand{\\arraystretch}{1.5}\\begin{vmatrix}\n5 & 6 \\\\\n7 & 8\n\\end{vmatrix}\\]\n"), std::string::npos) << latex;

    const std::vector<std::string> mathml = write_mathml(cards);
    ASSERT_EQ(mathml.size(), 1u);
    EXPECT_NE(mathml[0].find("<p>[A | E]:</p>\n<math display=\"block\" class=\"steps-matrix\"><mrow><mo>[</mo><mtable>\n"
                             "<mtr><mtd>1</mtd><mtd>2</mtd><mtd class=\"y\">1</mtd><mtd>0</mtd></mtr>\n"
                             "<mtr class=\"changed\"><mtd>3</mtd><mtd class=\"pivot\">4</mtd><mtd class=\"y\">0</mtd><mtd>1</mtd></mtr>\n"
                             "</mtable><mo>]</mo></mrow></math>\n"),
              std::string::npos)
        << mathml[0];
    EXPECT_NE(mathml[0].find("<mrow><mo>|</mo><mtable>\n<mtr><mtd>5</mtd><mtd>6</mtd></mtr>\n<mtr><mtd>7</mtd><mtd>8</mtd></mtr>\n</mtable><mo>|</mo></mrow>"),
              std::string::npos)
        << mathml[0];

    const std::vector<std::string> html = write_html(cards);
    ASSERT_EQ(html.size(), 1u);
    const std::string bar = "<td style=\"color:#808080\">│</td>";
    const std::string cell = "<td align=\"right\" style=\"padding-left:14px; white-space:nowrap\">";
    EXPECT_NE(html[0].find("<tr><td style=\"color:#b04000\"></td>" + cell + "1</td>" + cell + "2</td>" + bar + cell + "1</td>" + cell + "0</td></tr>"),
              std::string::npos)
        << html[0];
    EXPECT_NE(html[0].find("<tr><td style=\"color:#b04000\"></td>" + bar + cell + "5</td>" + cell + "6</td>" + bar + "</tr>"), std::string::npos)
        << html[0];
}

// One matrix on a card has no label: [A | Y] of the steps shows as it always has.
TEST(steps_writers, label_only_where_a_card_has_several) {
    std::vector<card> cards = two_shapes();
    cards[0].matrices.resize(1);
    EXPECT_EQ(write_text(cards).find("[A | E]"), std::string::npos);
    EXPECT_EQ(write_latex(cards, true).find("[A | E]"), std::string::npos);
    EXPECT_EQ(write_mathml(cards)[0].find("[A | E]"), std::string::npos);
    EXPECT_EQ(write_html(cards)[0].find("[A | E]"), std::string::npos);
}

}  // namespace

namespace {

// Unknowns the steps name are named so on every card and in every form; the rest keep X[j].
TEST(steps_writers, name_the_unknowns_the_steps_name) {
    solution_steps steps = steps_of({{{"3", "1", "1"}, {"0", "1", "3"}}}, steps_method::gauss_jordan);
    steps.unknown_names = {"x"};
    const std::string text = steps_text(steps, steps_numbers::fractions, comma());
    EXPECT_NE(text.find("Шаг 1: столбец x, ведущий элемент 3 в строке 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Шаг 2: столбец X[2], ведущий элемент 1 в строке 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  x = −2/3\n"), std::string::npos) << text;
    // Which letter is which unknown of the grid, said once, on the first card.
    EXPECT_NE(text.find("\n  Неизвестные: x — X[1].\n\nШаг 1"), std::string::npos) << text;
    const std::vector<std::string> mathml = steps_mathml_cards(steps, steps_numbers::fractions, comma());
    EXPECT_NE(mathml[1].find("<h3>Шаг 1: столбец <math><mi>x</mi></math>"), std::string::npos) << mathml[1];
    EXPECT_NE(steps_latex_body(steps, steps_numbers::fractions, comma()).find("$x = -\\frac{2}{3}$"), std::string::npos);
}

}  // namespace

namespace {

// Each form says once what its marks mean, in its own words, on the first card that shows
// a mark; a mark first shown later is named there; the LaTeX boxes the pivot and marks no
// row. Forms that draw no Y-alone matrix do not count its marks.
TEST(steps_writers, name_each_mark_once_where_it_first_appears) {
    card pivot_only;
    pivot_only.title = "Первая";
    pivot_only.matrices = {card_matrix{"[A | Y]", 2, 3, {2}, matrix_brackets::square, {}, {"1", "2", "3", "4", "5", "6"}, 0, 0, {false, false}}};
    card both = pivot_only;
    both.title = "Вторая";
    both.matrices[0].changed_rows = {false, true};
    card words_only;
    words_only.title = "Без матрицы";
    words_only.lines = {"Слова."};
    const std::vector<card> cards = {words_only, pivot_only, both, both};

    const std::vector<std::string> text = [&] {
        std::vector<std::string> per_card;
        for (std::size_t k = 1; k <= cards.size(); ++k) {
            const std::string whole = write_text({cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(k)});
            const std::string before = k > 1 ? write_text({cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(k - 1)}) : "";
            per_card.push_back(whole.substr(before.size()));
        }
        return per_card;
    }();
    const std::string latex = write_latex(cards, false);
    const std::vector<std::string> html = write_html(cards);
    const std::vector<std::string> mathml = write_mathml(cards);
    ASSERT_EQ(html.size(), 4u);
    ASSERT_EQ(mathml.size(), 4u);

    const struct {
        const char* form;
        std::vector<std::string> cards;
        std::vector<std::string> legends;  // per card, "" for none
    } forms[] = {
        {"text", text, {"", "[ ] — ведущий элемент.", "* — строка, изменённая этим шагом.", ""}},
        {"html", html, {"", "жирным на жёлтом — ведущий элемент.", "▸ — строка, изменённая этим шагом.", ""}},
        {"mathml", mathml, {"", "в рамке на жёлтом — ведущий элемент.", "на голубом — строка, изменённая этим шагом.", ""}},
    };
    for (const auto& f : forms)
        for (std::size_t k = 0; k < cards.size(); ++k) {
            SCOPED_TRACE(std::string(f.form) + " card " + std::to_string(k));
            const std::size_t at = f.cards[k].find("Обозначения: ");
            if (f.legends[k].empty()) {
                EXPECT_EQ(at, std::string::npos) << f.cards[k];
                continue;
            }
            EXPECT_NE(f.cards[k].find("Обозначения: " + f.legends[k]), std::string::npos) << f.cards[k];
            EXPECT_EQ(f.cards[k].find("Обозначения: ", at + 1), std::string::npos) << f.cards[k];
        }
    EXPECT_NE(latex.find("\\end{array}\\right]\\]\n\nОбозначения: в рамке — ведущий элемент.\n"), std::string::npos) << latex;
    EXPECT_EQ(latex.find("Обозначения: ", latex.find("Обозначения: ") + 1), std::string::npos) << latex;
    // Where the marks are shown, below the matrix and before the card's own lines.
    EXPECT_LT(text[1].find("│"), text[1].find("Обозначения"));

    // A matrix of Y alone: the text draws it and names its mark; the typeset forms do not.
    card right_only;
    right_only.title = "Y";
    right_only.matrices = {card_matrix{"[A | Y]", 2, 1, {0}, matrix_brackets::square, {}, {"1", "2"}, SIZE_MAX, SIZE_MAX, {true, false}}};
    EXPECT_NE(write_text({right_only}).find("Обозначения: * — строка"), std::string::npos);
    EXPECT_EQ(write_html({right_only})[0].find("Обозначения"), std::string::npos);
    EXPECT_EQ(write_mathml({right_only})[0].find("Обозначения"), std::string::npos);
}

}  // namespace
