// Cramer's rule, the inverse and the determinant: each way of working a determinant out on
// matrices whose answers are known, the square block that completes a system that is not
// square, the ways' refusals, and what the cards and the JSON say of them. Every step's
// arithmetic is replayed independently by tests/cli/steps_replay_test.py.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "steps/determinants.h"
#include "steps/square_steps.h"
#include "steps/writers.h"
#include "typed_system.h"

namespace {

// Entries are stored flat, row after row, each as the fraction v/1. The column count comes from
// the first row alone, so each row of a literal must have the same length or the entries no longer
// line up with rows and columns.
step_matrix matrix_of(std::vector<std::vector<long>> rows) {
    step_matrix m;
    m.rows = rows.size();
    m.columns = rows.empty() ? 0 : rows[0].size();
    for (const auto& row : rows)
        for (const long v : row) m.exact.push_back({v, 1});
    return m;
}

// The way asked for is kept apart from the way expected to be used. The flag instead is true where
// the asked way gave place to another: the rule at order 4 falls to elimination, and expansion at
// order 2 to the formula. Sarrus and the order 1 and 2 formulas are the rule itself, so there it
// stays false.
struct determinant_case {
    const char* name;
    std::vector<std::vector<long>> matrix;
    determinant_way way;
    worked_determinant::by how;
    long value;
    bool instead;
};

TEST(square_steps, each_way_works_a_determinant_out) {
    using by = worked_determinant::by;
    // Its determinant by row 3: the only entry is 2 in column 1, its minor over rows 1, 2, 4 and
    // columns 2, 3, 4 is -2·(3·4 - 1·1) = -22, and 2·(-22) = -44. Three ways must agree on that
    // value.
    const std::vector<std::vector<long>> zeros4{{1, 0, 2, 0}, {0, 3, 0, 1}, {2, 0, 0, 0}, {0, 1, 0, 4}};
    for (const determinant_case& c : {
             determinant_case{"order 1", {{-7}}, determinant_way::rule, by::formula, -7, false},
             determinant_case{"order 2", {{1, 2}, {3, 4}}, determinant_way::rule, by::formula, -2, false},
             determinant_case{"Sarrus", {{2, 1, -1}, {1, 3, 2}, {3, -1, 4}}, determinant_way::rule, by::sarrus, 40, false},
             determinant_case{"order 4 by the rule", zeros4, determinant_way::rule, by::elimination, -44, true},
             determinant_case{"elimination", zeros4, determinant_way::elimination, by::elimination, -44, false},
             determinant_case{"expansion", zeros4, determinant_way::expansion, by::expansion, -44, false},
             determinant_case{"expansion of order 2", {{1, 2}, {3, 4}}, determinant_way::expansion, by::formula, -2, true},
             determinant_case{"a zero pivot exchanged", {{0, 1, 2}, {1, 0, 3}, {4, -3, 8}}, determinant_way::elimination, by::elimination,
                              -2, false},
             determinant_case{"a zero column", {{1, 0, 2}, {3, 0, 4}, {5, 0, 6}}, determinant_way::elimination, by::elimination, 0, false},
         }) {
        // A new counter for each case, so that the digits one case writes cannot use up the
        // allowance of the next.
        digits_written digits{1'000'000};
        const worked_determinant d = work_determinant("Δ", matrix_of(c.matrix), c.way, digits);
        EXPECT_EQ(d.how, c.how) << c.name;
        EXPECT_EQ(d.value, (exact_fraction{c.value, 1})) << c.name;
        EXPECT_EQ(d.instead, c.instead) << c.name;
        EXPECT_FALSE(digits.beyond()) << c.name;
    }
}

// The values alone would not show a wrong working that ends in the right number, so this looks
// inside each way: the signed products, the row operations with the factor they bring, and the
// chosen line with its minors.
TEST(square_steps, the_pieces_of_each_way) {
    digits_written digits{1'000'000};
    const worked_determinant sarrus = work_determinant("Δ", matrix_of({{2, 1, -1}, {1, 3, 2}, {3, -1, 4}}), determinant_way::rule, digits);
    // The six products are 24, 6 and 1 with a plus, and -9, -4 and 4 with a minus: 31 - (-9) = 40.
    // The first three places hold the plus terms, so index 3 is the first term subtracted.
    ASSERT_EQ(sarrus.terms.size(), 6u);
    EXPECT_EQ(sarrus.terms[1].sign, 1);
    EXPECT_EQ(sarrus.terms[1].factors, (std::vector<exact_fraction>{{1, 1}, {2, 1}, {3, 1}}));  // a12·a23·a31
    EXPECT_EQ(sarrus.terms[3].sign, -1);
    EXPECT_EQ(sarrus.terms[3].factors, (std::vector<exact_fraction>{{-1, 1}, {3, 1}, {3, 1}}));  // a13·a22·a31

    // The exchange of the first step changes the sign; the last matrix is triangular.
    const worked_determinant eliminated =
        work_determinant("Δ", matrix_of({{0, 1, 2}, {1, 0, 3}, {4, -3, 8}}), determinant_way::elimination, digits);
    // Order 3 needs two steps, since the last column has nothing below its diagonal. By hand,
    // exchanging rows 1 and 2 and clearing below gives the diagonal 1, 1, 2; its product 2 times
    // the factor -1 is the determinant -2.
    ASSERT_EQ(eliminated.steps.size(), 2u);
    EXPECT_EQ(eliminated.steps[0].operations[0].what, row_operation::kind::swap);
    EXPECT_EQ(eliminated.steps[0].factor, (exact_fraction{-1, 1}));
    EXPECT_EQ(eliminated.steps[1].factor, (exact_fraction{-1, 1}));
    const step_matrix& last = eliminated.steps.back().after;
    // Only the entries below the diagonal are checked, and a zero numerator is enough whatever the
    // denominator.
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < i; ++j) EXPECT_EQ(last.at(i, j).numerator, 0) << i << j;

    // Row 3 holds three zeros: one term, its minor by Sarrus, named by the struck row and column.
    const worked_determinant expanded =
        work_determinant("Δ", matrix_of({{1, 0, 2, 0}, {0, 3, 0, 1}, {2, 0, 0, 0}, {0, 1, 0, 4}}), determinant_way::expansion, digits);
    // Column 3 holds three zeros as well as row 3, so this also fixes the tie: the row is taken
    // before the column.
    EXPECT_FALSE(expanded.along_column);
    // The index counts from zero, so 2 is row 3, while the minor's name below counts from one.
    EXPECT_EQ(expanded.index, 2u);
    // Zero entries give no term at all, so four possible terms come down to one, with the sign
    // (-1)^(3+1) = 1.
    ASSERT_EQ(expanded.expansion.size(), 1u);
    EXPECT_EQ(expanded.expansion[0].sign, 1);
    EXPECT_EQ(expanded.expansion[0].minor.name, "M31");
    EXPECT_EQ(expanded.expansion[0].minor.how, worked_determinant::by::sarrus);
    // The minor's value stands without the entry it is multiplied by: 2·(-22) gives the -44 of the
    // whole determinant.
    EXPECT_EQ(expanded.expansion[0].minor.value, (exact_fraction{-22, 1}));

    // The text budget stops an elimination on the way.
    digits_written tight{10};
    // The returned work is dropped on purpose: running past the budget is told by the counter
    // passed in, which a caller has to ask before using the result.
    work_determinant("Δ", matrix_of({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 13}, {1, 0, 0, 1}}), determinant_way::elimination, tight);
    EXPECT_TRUE(tight.beyond());
}

// A system that is not square is completed to the block of order max(m, n): Δ = 0 and the
// kind by the ranks, never a refusal; the first card names what completes it.
TEST(square_steps, a_system_that_is_not_square_is_completed) {
    // Each row is typed as the grid has it, with Y last. The order is that of the completed block,
    // and the line is the sentence the text must contain.
    struct block_case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        std::size_t order;
        answer_kind kind;
        const char* line;
    };
    // The kinds come from the ranks. The first system has rank 2 for 3 unknowns. In the second the
    // zero third column is no unknown of the system, and X[1] = -1, X[2] = 2 solves all three
    // equations. The third has no unknowns and reads 0 = 5, so A has rank 0 and [A | Y] rank 1.
    for (const block_case& c : {
             block_case{"2 equations in 3 unknowns", {{"1,5", "-0,736", "1", "0"}, {"0", "0", "-1", "1,37011"}}, 3, answer_kind::infinite,
                        "A дополнена до квадратной матрицы порядка 3 нулевым уравнением 3."},
             block_case{"a zero last column", {{"1", "2", "0", "3"}, {"4", "5", "0", "6"}, {"7", "8", "0", "9"}}, 3, answer_kind::unique,
                        "A дополнена до квадратной матрицы порядка 3 нулевым столбцом неизвестной X[3]."},
             block_case{"Y alone", {{"0", "5"}}, 1, answer_kind::none, "A дополнена до квадратной матрицы порядка 1 нулевым столбцом неизвестной X[1]."},
         })
        for (const steps_method method : {steps_method::cramer, steps_method::inverse, steps_method::determinant}) {
            const solution_steps s = steps_of({c.rows}, method);
            // An assertion here ends the whole test, which keeps the lines below from reading a
            // square part that was not made.
            ASSERT_EQ(s.what, solution_steps::status::computed) << c.name << s.reason;
            ASSERT_TRUE(s.square) << c.name;
            EXPECT_EQ(s.square->order, c.order) << c.name;
            // Only Δ is worked out: once it is zero there is nothing for the determinants with a
            // replaced column to be divided by.
            EXPECT_EQ(s.square->determinants.size(), 1u) << c.name;
            EXPECT_EQ(s.square->determinants[0].value.numerator, 0) << c.name;
            EXPECT_EQ(s.answer, c.kind) << c.name;
            // Neither a solution nor an inverse is given, even in the case with a unique answer.
            // The added zero row or column makes Δ = 0 there too, so only the kind is stated.
            EXPECT_FALSE(s.square->x) << c.name;
            EXPECT_FALSE(s.square->inverse) << c.name;
            const std::string text = steps_text(s, steps_numbers::fractions, comma());
            EXPECT_NE(text.find(c.line), std::string::npos) << c.name << "\n" << text;
        }
}

TEST(square_steps, cramer_and_the_inverse_on_a_3_x_3) {
    const typed_system rows{{{"2", "1", "-1", "1"}, {"1", "3", "2", "2"}, {"3", "-1", "4", "0"}}};
    const solution_steps cramer = steps_of(rows, steps_method::cramer);
    ASSERT_TRUE(cramer.square);
    // Δ comes first and then one determinant for each unknown, so index 2 is Δ₂.
    ASSERT_EQ(cramer.square->determinants.size(), 4u);
    // The replaced column counts from zero here, while the JSON below writes the same column as 2.
    EXPECT_EQ(*cramer.square->determinants[2].replaces, 1u);
    EXPECT_EQ(*cramer.square->x, (std::vector<exact_fraction>{{1, 5}, {3, 5}, {0, 1}}));
    const std::string text = steps_text(cramer, steps_numbers::fractions, comma());
    // Y's column marked over the matrix of Δ₂, the answer by the rule and by the theorem.
    EXPECT_NE(text.find("Определитель Δ₂: столбец 2 заменён на Y\n          ↓\n"), std::string::npos) << text;
    // The quotient is shown before it is reduced: 24 / 40 first, then 3/5.
    EXPECT_NE(text.find("  X[2] = Δ₂ / Δ = 24 / 40 = 3/5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("По теореме Кронекера — Капелли система совместна: ранг A = ранг [A | Y] = 3 и равен числу неизвестных n = 3"),
              std::string::npos);
    const std::string json = steps_json(cramer);
    // The key has to be absent altogether, not present with an empty list.
    EXPECT_EQ(json.find("\"steps\":"), std::string::npos);
    EXPECT_NE(json.find("\"x\":[\"1/5\",\"3/5\",\"0\"]"), std::string::npos) << json;
    EXPECT_NE(json.find("{\"name\":\"Δ2\",\"replaces\":2,\"matrix\":[[\"2\",\"1\",\"-1\"],[\"1\",\"2\",\"2\"],[\"3\",\"0\",\"4\"]],"
                        "\"by\":\"sarrus\",\"value\":\"24\""),
              std::string::npos)
        << json;

    // Both ways must reach the same inverse, the same solution and the same check; only the kind
    // of work recorded on the way differs.
    for (const inverse_way way : {inverse_way::gauss_jordan, inverse_way::adjugate}) {
        const solution_steps inverse = steps_of(rows, steps_method::inverse, {determinant_way::rule, way});
        ASSERT_TRUE(inverse.square && inverse.square->inverse);
        const inverse_work& v = *inverse.square->inverse;
        // The cofactor of the first entry is 3·4 - 2·(-1) = 14, and 14/40 = 7/20. The entry at (2,
        // 0) below is the cofactor of row 1, column 3, -10/40 = -1/4; without the transposition
        // 5/40 = 1/8 would stand there, so that line catches a cofactor matrix left untransposed.
        EXPECT_EQ(v.matrix.at(0, 0), (exact_fraction{7, 20}));
        EXPECT_EQ(v.matrix.at(2, 0), (exact_fraction{-1, 4}));
        EXPECT_EQ(v.x, (std::vector<exact_fraction>{{1, 5}, {3, 5}, {0, 1}}));
        // The check is the product of the matrix and its inverse, which has to be exactly the
        // identity; with exact fractions no tolerance is needed.
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(v.check.at(i, j), (exact_fraction{i == j ? 1 : 0, 1}));
        // Gauss–Jordan leaves one step for each of the three columns, the adjugate one cofactor
        // for each of the nine entries.
        EXPECT_EQ(way == inverse_way::gauss_jordan ? v.steps.size() : v.cofactors.size(), way == inverse_way::gauss_jordan ? 3u : 9u);
        const std::string latex = steps_latex_body(inverse, steps_numbers::fractions, comma());
        EXPECT_NE(latex.find("\\begin{vmatrix}"), std::string::npos);
        if (way == inverse_way::gauss_jordan) {
            EXPECT_NE(latex.find("\\begin{array}{ccc|ccc}"), std::string::npos);
        }
        // The term with a zero in Y is written out too, and a negative factor stands in
        // parentheses: 14/40 - 6/40 + 0 = 8/40 = 1/5.
        EXPECT_NE(latex.find("$X_{1} = \\frac{7}{20} \\cdot 1 + (-\\frac{3}{40}) \\cdot 2 + \\frac{1}{8} \\cdot 0 = \\frac{1}{5}$"), std::string::npos) << latex;
    }
}

// Expansion and the adjugate stop at order 5; the other ways take any order.
TEST(square_steps, the_ways_refuse_beyond_their_order) {
    const steps_method_entry& cramer = steps_method_row(steps_method::cramer);
    const steps_method_entry& inverse = steps_method_row(steps_method::inverse);
    const steps_method_entry& gauss = steps_method_row(steps_method::gauss);
    struct refusal_case {
        const steps_method_entry& method;
        steps_choices choices;
        system_block system;
        bool refused;
        bool inverse_way;
    };
    // The order is the larger of equations and unknowns, so both 6 x 2 and 2 x 6 count as 6. A
    // choice matters only to a method that uses it: the adjugate does not stop Cramer's rule at
    // order 16, and Gauss ignores both choices.
    for (const refusal_case& c : {refusal_case{cramer, {determinant_way::expansion, inverse_way::gauss_jordan}, {5, 5}, false, false},
                                  refusal_case{cramer, {determinant_way::expansion, inverse_way::gauss_jordan}, {6, 2}, true, false},
                                  refusal_case{cramer, {determinant_way::elimination, inverse_way::adjugate}, {16, 16}, false, false},
                                  refusal_case{inverse, {determinant_way::rule, inverse_way::adjugate}, {2, 6}, true, true},
                                  refusal_case{inverse, {determinant_way::rule, inverse_way::adjugate}, {5, 4}, false, false},
                                  refusal_case{gauss, {determinant_way::expansion, inverse_way::adjugate}, {16, 16}, false, false}}) {
        const auto refusal = steps_way_refusal(c.method, c.choices, c.system);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.method.name << c.system.equations << c.system.unknowns;
        if (refusal) {
            // This tells which of the two choices was refused: true for the way of the inverse,
            // false for the way of the determinant.
            EXPECT_EQ(refusal->inverse, c.inverse_way);
            EXPECT_NE(refusal->clause.find("не выше 5, а у этой системы порядок 6"), std::string::npos) << refusal->clause;
        }
    }
    // Six rows of seven texts, the last being Y. No column of A is zero, so the order stays 6 and
    // the refusal is met on the whole path from the solve to the steps.
    std::vector<std::vector<std::string>> six(6, std::vector<std::string>(7, "1"));
    const solution_steps s = steps_of({six}, steps_method::determinant, {determinant_way::expansion, inverse_way::gauss_jordan});
    EXPECT_EQ(s.what, solution_steps::status::not_computed);
    // Searching backwards from position 0 can match only at the start, so this is a test of how
    // the reason begins; its ending is left open.
    EXPECT_EQ(s.reason.rfind("Шаги не записаны: разложение по строке или столбцу", 0), 0u) << s.reason;
}

// Gauss–Jordan with infinitely many solutions: the particular solution and the basis of the
// fundamental system, in the JSON and on a card of their own.
TEST(square_steps, the_fundamental_system_after_an_elimination) {
    // The second equation is twice the first, so X[2] is free. Setting it to 0 gives the
    // particular solution (3, 0); setting it to 1 in the homogeneous system gives the basis vector
    // (-2, 1).
    const solution_steps s = steps_of({{{"1", "2", "3"}, {"2", "4", "6"}}}, steps_method::gauss_jordan);
    const std::string json = steps_json(s);
    EXPECT_NE(json.find("\"particular\":[\"3\",\"0\"],\"basis\":[[\"-2\",\"1\"]]"), std::string::npos) << json;
    const std::string text = steps_text(s, steps_numbers::fractions, comma());
    EXPECT_NE(text.find("Фундаментальная система решений\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Общее решение: X = X₀ + t₁·v₁."), std::string::npos) << text;
    // With a single solution there is no fundamental system, and the JSON leaves the key out.
    EXPECT_EQ(steps_json(steps_of({{{"1", "2", "3"}, {"0", "1", "1"}}}, steps_method::gauss)).find("particular"), std::string::npos);
}

}  // namespace
