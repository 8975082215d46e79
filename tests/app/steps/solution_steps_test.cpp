// The solution steps: their words in each form, the run's own steps against the very run,
// and the budget. The exact steps' arithmetic is replayed independently by
// tests/cli/steps_replay_test.py.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "steps/solution_steps.h"
#include "steps/writers.h"
#include "answer/answer_words.h"
#include "answer/exact_answer.h"
#include "answer/solution_report.h"
#include "answer/exact_text.h"
#include "message_recorder.h"
#include "typed_system.h"

namespace {


// One system, the method and number form to write it in, and the lines expected. A line includes
// its leading two spaces where the text indents it.
struct words_case {
    const char* name;
    typed_system system;
    steps_method method;
    steps_numbers numbers;
    std::vector<std::string> lines;  // each must be a line of the text, as it stands
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// `words_case`. Without it a failure would print the parameter's raw bytes instead of its name.
void PrintTo(const words_case& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own; it only hands each case to the test through GetParam.
class steps_words : public ::testing::TestWithParam<words_case> {};

// Builds the steps from the typed texts, writes them with a decimal comma and looks for each
// expected line. The order of the lines is not checked, nor are extra lines an error.
TEST_P(steps_words, say_what_each_step_does) {
    const words_case& c = GetParam();
    const std::string text = steps_text(steps_of(c.system, c.method), c.numbers, comma());
    // The newline on both sides makes the match a whole line, so a longer line that merely
    // contains the words does not pass. It also means that the very first line of the text can't
    // be matched this way.
    for (const std::string& line : c.lines) EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line << "\n" << text;
}

// The first two cases solve 3·X[1] + X[2] = 1, 4·X[1] + 2·X[2] = 2 in both taught ways.
// Gauss-Jordan scales row 1 by 1/3 before it clears, so it subtracts 4·R₁; Gauss leaves the pivot
// 3 and subtracts 4/3·R₁. Either way the second pivot is 2 − 4/3 = 2/3, and det A = 3·2/3 = 2. The
// last case has the program's own run choose 4 over 1 as its first pivot, which moves X[2] in
// front of X[1].
INSTANTIATE_TEST_SUITE_P(
    cases, steps_words,
    ::testing::Values(
        words_case{"gauss_jordan_scales_and_clears",
                   {{{"3", "1", "1"}, {"4", "2", "2"}}},
                   steps_method::gauss_jordan,
                   steps_numbers::fractions,
                   {"Шаг 1: столбец X[1], ведущий элемент 3 в строке 1", "  R₁ ← 1/3·R₁", "  R₂ ← R₂ − 4·R₁",
                    "Шаг 2: столбец X[2], ведущий элемент 2/3 в строке 2", "  R₂ ← 3/2·R₂", "  R₁ ← R₁ − 1/3·R₂",
                    "  X[1] = 0", "  X[2] = 1", "  Определитель A: det A = 2 (произведение ведущих элементов со знаком перестановок строк)."}},
        words_case{"gauss_clears_below_and_substitutes_back",
                   {{{"3", "1", "1"}, {"4", "2", "2"}}},
                   steps_method::gauss,
                   steps_numbers::fractions,
                   {"  R₂ ← R₂ − 4/3·R₁", "Обратный ход", "  Из уравнения 2: 2/3·X[2] = 2/3  ⇒  X[2] = 2/3 / (2/3) = 1",
                    "  Из уравнения 1: 3·X[1] + X[2] = 1  ⇒  X[1] = (1 − X[2]) / 3 = (1 − 1) / 3 = 0"}},
        // The values found put in, in parentheses where negative or a fraction.
        words_case{"back_substitution_puts_the_values_in",
                   {{{"2", "1", "-1", "8"}, {"-3", "-1", "2", "-11"}, {"-2", "1", "2", "-3"}}},
                   steps_method::gauss,
                   steps_numbers::fractions,
                   {"  Из уравнения 3: −X[3] = 1  ⇒  X[3] = 1 / (−1) = −1",
                    "  Из уравнения 2: 1/2·X[2] + 1/2·X[3] = 1  ⇒  X[2] = (1 − 1/2·X[3]) / (1/2) = (1 − 1/2·(−1)) / (1/2) = 3",
                    "  Из уравнения 1: 2·X[1] + X[2] − X[3] = 8  ⇒  X[1] = (8 − X[2] + X[3]) / 2 = (8 − 3 + (−1)) / 2 = 2"}},
        words_case{"back_substitution_puts_in_decimals_as_they_are",
                   {{{"3", "1", "1"}, {"0", "3", "1"}}},
                   steps_method::gauss,
                   steps_numbers::decimals,
                   {"  Из уравнения 1: 3·X[1] + X[2] = 1  ⇒  X[1] = (1 − X[2]) / 3 = (1 − 0,33333333) / 3 = 0,22222222"}},
        // A parameter put in; where that gives the value itself, it is not written twice.
        words_case{"back_substitution_puts_in_the_parameters",
                   {{{"1", "2", "3", "6"}, {"2", "4", "6", "12"}, {"1", "1", "1", "3"}}},
                   steps_method::gauss,
                   steps_numbers::fractions,
                   {"  Из уравнения 2: −X[2] − 2·X[3] = −3  ⇒  X[2] = (−3 + 2·X[3]) / (−1) = (−3 + 2·t₁) / (−1) = 3 − 2·t₁",
                    "  Из уравнения 1: X[1] + 2·X[2] + 3·X[3] = 6  ⇒  X[1] = 6 − 2·X[2] − 3·X[3] = 6 − 2·(3 − 2·t₁) − 3·t₁ = t₁"}},
        words_case{"a_parameter_alone_is_not_put_in_twice",
                   {{{"1", "1", "3"}}},
                   steps_method::gauss,
                   steps_numbers::fractions,
                   {"  Из уравнения 1: X[1] + X[2] = 3  ⇒  X[1] = 3 − X[2] = 3 − t₁"}},
        // A singular square A: det A = 0 on the last card, whether the system has solutions or not.
        words_case{"a_singular_square_a_has_det_0",
                   {{{"1", "2", "3", "6"}, {"2", "4", "6", "12"}, {"1", "1", "1", "3"}}},
                   steps_method::gauss_jordan,
                   steps_numbers::fractions,
                   {"  Ранг A = 2, ранг [A | Y] = 2.", "  Определитель A: det A = 0 (ранг A меньше порядка A: матрица A вырождена)."}},
        words_case{"a_singular_square_a_without_solutions_has_det_0",
                   {{{"1", "1", "2"}, {"2", "2", "5"}}},
                   steps_method::gauss,
                   steps_numbers::decimals,
                   {"  Решений нет: уравнение 2 приводится к 0 = 1.",
                    "  Определитель A: det A = 0 (ранг A меньше порядка A: матрица A вырождена)."}},
        // A step with nothing to do says so instead of drawing the same matrix again.
        words_case{"a_step_without_operations_is_words",
                   {{{"2", "1", "1", "4"}, {"0", "3", "1", "5"}, {"0", "0", "4", "8"}}},
                   steps_method::gauss,
                   steps_numbers::fractions,
                   {"Шаг 2: столбец X[2], ведущий элемент 3 в строке 2",
                    "  Операций нет: ведущий элемент на месте, и в его столбце исключать нечего; матрица не меняется.",
                    "  Из уравнения 1: 2·X[1] + X[2] + X[3] = 4  ⇒  X[1] = (4 − X[2] − X[3]) / 2 = (4 − 1 − 2) / 2 = 1/2"}},
        words_case{"a_zero_pivot_exchanges_rows",
                   {{{"0", "1", "2"}, {"1", "0", "3"}}},
                   steps_method::gauss_jordan,
                   steps_numbers::fractions,
                   {"  R₁ ↔ R₂", "  Определитель A: det A = −1 (произведение ведущих элементов со знаком перестановок строк)."}},
        words_case{"free_unknowns_are_parameters",
                   {{{"1", "2", "3"}, {"2", "4", "6"}}},
                   steps_method::gauss_jordan,
                   steps_numbers::fractions,
                   {"  Ранг A = 1, ранг [A | Y] = 1.", "  Решений бесконечно много. Свободные неизвестные: X[2] = t₁; общее решение:",
                    "  X[1] = 3 − 2·t₁", "  X[2] = t₁"}},
        words_case{"no_solution_is_the_equation_0_c",
                   {{{"1", "1", "2"}, {"2", "2", "5"}}},
                   steps_method::gauss,
                   steps_numbers::fractions,
                   {"  Ранг A = 1, ранг [A | Y] = 2.", "  Решений нет: уравнение 2 приводится к 0 = 1."}},
        words_case{"decimals_with_the_separator",
                   {{{"3", "1", "1"}, {"4", "2", "2"}}},
                   steps_method::gauss_jordan,
                   steps_numbers::decimals,
                   {"  R₁ ← 0,33333333·R₁", "  X[2] = 1"}},
        words_case{"the_run_exchanges_columns",
                   {{{"1", "4", "1"}, {"1", "1", "2"}}},
                   steps_method::program,
                   steps_numbers::fractions,
                   {"Шаг 1: столбец X[2], ведущий элемент 4,00000000 в строке 1", "  X[1] ↔ X[2]",
                    "  Столбцы по порядку: X[2], X[1]."}}));

// The run's steps are the run: their last matrix is what its elimination left, bit for bit,
// and their pivots are its pivots.
TEST(program_steps, are_the_run_itself) {
    std::mt19937_64 random(36);
    std::uniform_real_distribution<double> value(-100.0, 100.0);
    for (int k = 0; k < 20; ++k) {
        // Every system here is square, with 1 to matrix_order unknowns, so the run is compared
        // both on small systems and on ones that may fill the whole grid.
        const std::size_t n = 1 + static_cast<std::size_t>(random() % matrix_order);
        std::vector<std::string> texts;
        field_texts fields{};
        // Reserving up front keeps push_back from moving the earlier strings, up to field_count of
        // them, so anything in `fields` that refers to them stays valid.
        texts.reserve(field_count);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j <= n; ++j) {
                texts.push_back(std::to_string(value(random)));
                // The right-hand side goes to `y_column` whatever n is, not to the column just
                // after the last unknown.
                fields[field_index(i, j == n ? y_column : j)] = texts.back();
            }
        // With the last equation equal to the first, the rank falls below n. That happens for
        // every fourth k, unless n is 1, where there is no other row to repeat.
        if (k % 4 == 0 && n > 1)  // a repeated equation: the tolerance stops the run
            for (std::size_t j = 0; j <= n; ++j) fields[field_index(n - 1, j == n ? y_column : j)] = fields[field_index(0, j == n ? y_column : j)];
        // std::to_string writes a point in the default C locale, so these texts need the point as
        // separator, unlike the tests that use comma().
        TFormatSettings dot;
        dot.DecimalSeparator = ".";
        message_recorder shown;
        solve_trace trace;
        // The trace must come from this very solve: the steps are built from it below, and it is
        // also what they are compared with.
        const solve_outcome outcome = solve_quietly(fields, dot, &trace);
        ASSERT_TRUE(trace.eliminated);
        const solution_steps steps = make_solution_steps(outcome, trace, steps_method::program, dot);
        // There is one step per pivot found, so the count is the rank and not n. The loops below
        // index both lists by it, which is why a mismatch has to end the test here.
        ASSERT_EQ(steps.steps.size(), trace.solver.rank);
        // Pivots are compared with EXPECT_EQ and not with a tolerance, because the steps must show
        // the run's own doubles rather than recompute them by another route.
        for (std::size_t p = 0; p < steps.steps.size(); ++p) EXPECT_EQ(steps.steps[p].run_pivot, trace.solver.pivots[p]);
        const std::vector<double>& last = steps.steps.back().after.run;
        // Only the rows with a pivot are compared, from the diagonal on, and Y is left out. `last`
        // is flat with n + 1 numbers a row: for n = 3, row 1 and column 2 are at 1·4 + 2 = 6,
        // while `reduced` is indexed by row and column.
        for (std::size_t i = 0; i < trace.solver.rank; ++i)
            for (std::size_t j = i; j < n; ++j) EXPECT_EQ(last[i * (n + 1) + j], trace.reduced[i][j]) << k << ": " << i << ", " << j;
        // Stopped inside the system in use, not by the zeros around it.
        EXPECT_EQ(steps.stopped, trace.solver.stopped && trace.solver.rank < n) << k;
    }
}

// All coefficients are near the largest double, about 1.8E308. Clearing below the first pivot
// needs −1,5E308 − 1,5E308 = −3E308, which no double holds, so the run ends before its first step
// is complete.
TEST(program_steps, end_where_the_run_overflowed) {
    const solution_steps steps =
        steps_of({{{"1,5E308", "1,5E308", "1"}, {"1,5E308", "-1,5E308", "0"}}}, steps_method::program);
    // An overflow still counts as computed: the steps are there to show how far the run got, and
    // the failure is told by `run_error` instead of the status.
    ASSERT_EQ(steps.what, solution_steps::status::computed);
    EXPECT_TRUE(steps.steps.empty());
    EXPECT_EQ(steps.run_error, "Floating point overflow.");
    EXPECT_NE(steps_text(steps, steps_numbers::fractions, comma()).find("Шаг 1 не выполнен: Floating point overflow."),
              std::string::npos);
    // With the run broken off there is no answer to classify, so the JSON gives the kind as null
    // rather than naming one.
    EXPECT_NE(steps_json(steps).find("\"kind\":null"), std::string::npos);
}

// Beyond the budget the steps say why, at once, and hold no matrix; a field that is no
// number is named.
// Fractions in the fields: both exact methods start from the fractions as typed and end
// where the exact answer does, whatever the rows' denominators and exchanges.
TEST(steps_fractions, start_as_typed_and_agree_with_the_exact_answer) {
    // The first system has the solution X[1] = 8/5, X[2] = 3/5. In the third, 2/6 and 4/6 repeat
    // the left side 1/3, 2/3 with another Y, so it has no solution. The fourth repeats the whole
    // equation and adds a third one, which makes it unique with more equations than unknowns.
    std::vector<typed_system> systems = {
        {{{"1/2", "1/3", "1"}, {"1", "-1", "1"}}},
        {{{"0", "2/3", "1/6"}, {"1/4", "1,5", "-2/5"}, {"1/7", "1e2/3", "0,01"}}},
        {{{"1/3", "2/3", "1"}, {"2/6", "4/6", "1/7"}}},
        {{{"1/3", "2/3", "1"}, {"2/6", "4/6", "1"}, {"1", "0", "1/9"}}},
    };
    std::mt19937 random(5);
    std::uniform_int_distribution<int> part(-20, 20);
    std::uniform_int_distribution<int> denominator(1, 12);
    // Five equations with denominators from 1 to 12 make the intermediate fractions grow far
    // beyond those typed. The numerator may be 0, so texts such as 0/7 are read too.
    typed_system dense;
    for (std::size_t i = 0; i < 5; ++i) {
        dense.rows.emplace_back();
        for (std::size_t j = 0; j <= 5; ++j)
            dense.rows.back().push_back(std::to_string(part(random)) + "/" + std::to_string(denominator(random)));
    }
    systems.push_back(dense);
    TFormatSettings on = comma();
    // The same settings object goes to the solve, the exact answer and the steps, so all three
    // read a text such as 1e2/3 in the same way.
    on.Fractions = true;
    for (const typed_system& system : systems) {
        message_recorder shown;
        solve_trace trace;
        // One solve serves both methods: its outcome and trace don't depend on which way of
        // elimination the steps are to show.
        const solve_outcome outcome = solve_quietly(system.fields(), on, &trace);
        const exact_answer exact = solve_fields_exactly(system.fields(), on);
        for (const steps_method method : {steps_method::gauss_jordan, steps_method::gauss}) {
            const solution_steps steps = make_solution_steps(outcome, trace, method, on);
            const std::string name = system.rows[0][0] + " " + std::string(steps_method_row(method).name);
            ASSERT_EQ(steps.what, solution_steps::status::computed) << name;
            // The start matrix must hold what was typed, before any scaling to common
            // denominators. Both sides go through fraction_text, so the comparison is of the
            // written fractions; the last text of a row is Y.
            for (std::size_t i = 0; i < steps.equations; ++i)
                for (std::size_t j = 0; j <= steps.unknowns; ++j)
                    EXPECT_EQ(fraction_text(steps.start.exact[i * (steps.unknowns + 1) + j]),
                              fraction_text(exact_value(system.rows[i][j == steps.unknowns ? system.rows[i].size() - 1 : j], on)))
                        << name;
            EXPECT_EQ(steps.answer, exact.answer) << name;
            EXPECT_EQ(steps.rank, exact.rank) << name;
            // The residual is the c of the contradictory equation 0 = c, so zero would deny the
            // verdict. For the third system it comes from 1/7 − 1 = −6/7.
            if (exact.answer == answer_kind::none) {
                EXPECT_NE(steps.residual.numerator, 0) << name;
            }
            // Only a unique answer has one value per unknown. With infinitely many, the constants
            // depend on which unknowns are taken as free, so they can't be compared one to one.
            if (exact.answer != answer_kind::unique) continue;
            for (std::size_t j = 0; j < steps.unknowns; ++j)
                EXPECT_EQ(fraction_text(steps.solution[j].constant), fraction_text(exact.x[j])) << name << " X[" << j + 1 << "]";
        }
    }
}

// Covers two refusals, numbers too long for exact steps and a field that is no number. Both give
// not_computed with a reason, where an overflow of the run gives computed.
TEST(steps_budget, says_why_nothing_was_written) {
    typed_system large;
    // Each row gets matrix_order + 1 copies of one number with 201 digits, so Y is filled as well.
    // The rows are all equal and elimination would have little to do; the length of the numbers is
    // what the reason names.
    for (std::size_t i = 0; i < matrix_order; ++i) large.rows.emplace_back(matrix_order + 1, std::string(200, '7') + ",5");
    const solution_steps steps = steps_of(large, steps_method::gauss_jordan);
    EXPECT_EQ(steps.what, solution_steps::status::not_computed);
    EXPECT_TRUE(steps.steps.empty());
    // Even the start matrix is empty after a refusal, so code that reads it must check the status
    // first.
    EXPECT_TRUE(steps.start.exact.empty());
    EXPECT_NE(steps.reason.find("слишком длинны"), std::string::npos) << steps.reason;
    // rfind with position 0 can match only at the very start, so comparing with 0 is a test of the
    // prefix.
    EXPECT_EQ(steps_json(steps).rfind("{\"status\":\"not_computed\",\"reason\":\"Шаги не записаны: ", 0), 0u);

    // The field is named as a reader counts, from 1: the x is in row 0 and column 1 of the texts,
    // and the reason says A[1][2].
    const solution_steps bad = steps_of({{{"1", "x", "1"}}}, steps_method::gauss);
    EXPECT_EQ(bad.what, solution_steps::status::not_computed);
    EXPECT_EQ(bad.reason.rfind("Шаги не записаны: A[1][2]: ", 0), 0u) << bad.reason;
}

// Compares the two LaTeX forms: a body to be placed in another document, and a whole document that
// compiles by itself. The formulas are looked for in the body.
TEST(steps_latex, is_a_document_of_amsmath_arrays_and_fractions) {
    const solution_steps steps = steps_of({{{"3", "1", "1"}, {"4", "2", "2"}}}, steps_method::gauss_jordan);
    const std::string body = steps_latex_body(steps, steps_numbers::fractions, comma());
    // The column pattern follows the system: one c for each of the two unknowns, the bar, then one
    // c for Y.
    EXPECT_NE(body.find("\\left[\\begin{array}{cc|c}"), std::string::npos);
    EXPECT_NE(body.find("R_{1} \\gets \\frac{1}{3} \\cdot R_{1}"), std::string::npos) << body;
    // The box marks the pivot as it stands after the step. Gauss-Jordan has scaled 3 to 1 by then,
    // so the boxed number is 1.
    EXPECT_NE(body.find("\\boxed{1}"), std::string::npos);
    EXPECT_EQ(body.find("\\documentclass"), std::string::npos);
    // The body opens with what a document of one's own must load for it; the whole document
    // loads the same.
    const std::string packages = "\\usepackage[T2A]{fontenc}\n\\usepackage[utf8]{inputenc}\n\\usepackage[russian]{babel}\n\\usepackage{amsmath}\n";
    EXPECT_EQ(body.rfind("% Для pdflatex в преамбуле документа нужны:\n% \\usepackage[T2A]{fontenc}\n% \\usepackage[utf8]{inputenc}\n"
                         "% \\usepackage[russian]{babel}\n% \\usepackage{amsmath}\n\\subsection*{Система, как она введена}\n", 0),
              0u)
        << body;
    // Refused steps open with the same hint, so their body can be pasted in the same way as one
    // with matrices.
    EXPECT_EQ(steps_latex_body(steps_of({{{"1", "x", "1"}}}, steps_method::gauss), steps_numbers::fractions, comma()).rfind(
                  "% Для pdflatex в преамбуле документа нужны:\n", 0),
              0u);
    // Room between a matrix's rows, for the fractions.
    EXPECT_NE(body.find("\\[\\renewcommand{\\arraystretch}{1.5}\\left[\\begin{array}{cc|c}"), std::string::npos) << body;
    const std::string document = steps_latex_document(steps, steps_numbers::fractions, comma());
    // Here the packages are loaded for real and in the same order, right after the class, so the
    // commented hint of the body must be absent.
    EXPECT_EQ(document.rfind("\\documentclass{article}\n" + packages, 0), 0u) << document;
    EXPECT_NE(document.find("\\end{document}"), std::string::npos);
    EXPECT_EQ(document.find("% Для pdflatex"), std::string::npos);
    // In math mode LaTeX sets a bare comma as punctuation, with a space after it. The braces make
    // it an ordinary symbol, so 0,33333333 reads as one number.
    EXPECT_NE(steps_latex_body(steps, steps_numbers::decimals, comma()).find("0{,}33333333"), std::string::npos);
}

}  // namespace

namespace {

// The expected markup follows the first step: row 1 times 1/3 turns 3, 1 | 1 into 1, 1/3 | 1/3, so
// its pivot cell holds 1 and its Y cell 1/3.
TEST(steps_mathml, cards_of_mfrac_and_mtable_with_the_bar_as_cells) {
    const solution_steps steps = steps_of({{{"3", "1", "1"}, {"4", "2", "2"}}}, steps_method::gauss_jordan);
    const std::vector<std::string> cards = steps_mathml_cards(steps, steps_numbers::fractions, comma());
    // The count is asserted, not merely expected, because cards 1 and 3 are indexed below.
    ASSERT_EQ(cards.size(), 4u);  // as typed, two steps, the answer
    const std::string& first_step = cards[1];
    // The pieces are looked for separately, so markup may stand between them. The class on the Y
    // cell stands in for the bar, and the row's class tells that the step changed it.
    for (const char* piece :
         {"<section class=\"steps-card\">", "<p class=\"steps-operations\">",
          "<math><msub><mi>R</mi><mn>1</mn></msub><mo>←</mo><mfrac><mn>1</mn><mn>3</mn></mfrac><mo>·</mo><msub><mi>R</mi><mn>1</mn></msub></math>",
          "<mtr class=\"changed\"><mtd class=\"pivot\"><mn>1</mn></mtd>", "<mtd class=\"y\"><mfrac><mn>1</mn><mn>3</mn></mfrac></mtd>"})
        EXPECT_NE(first_step.find(piece), std::string::npos) << piece << "\n" << first_step;
    // The last card holds the answer, and X[2] = 1 must be one whole math element. The brackets
    // are marked as not stretchy so that they keep their size beside the index.
    EXPECT_NE(cards[3].find("<math><mi>X</mi><mo stretchy=\"false\">[</mo><mn>2</mn><mo stretchy=\"false\">]</mo><mo>=</mo><mn>1</mn></math>"),
              std::string::npos)
        << cards[3];
}

// The back substitution's formula in pieces, one <math> each, for a narrow screen to wrap
// between; the other forms write it whole.
TEST(steps_mathml, back_substitution_in_pieces_that_wrap) {
    const solution_steps steps = steps_of({{{"3", "1", "1"}, {"4", "2", "2"}}}, steps_method::gauss);
    const std::vector<std::string> cards = steps_mathml_cards(steps, steps_numbers::fractions, comma());
    // The back substitution is the card before the answer, so it is counted from the end and
    // doesn't depend on the number of elimination steps.
    const std::string& back = cards[cards.size() - 2];
    EXPECT_NE(back.find("<p>Из уравнения 1: <math><mn>3</mn><mo>·</mo><mi>X</mi>"), std::string::npos) << back;
    EXPECT_NE(back.find("</math> <math><mo lspace=\"1em\" rspace=\"1em\">⇒</mo><mi>X</mi>"), std::string::npos) << back;
    // With X[2] = 1 put in, X[1] = (1 − 1)/3 = 0. Each further equals sign starts a new math
    // element, and the plain space between two elements is where a line can break; losing it would
    // leave one unbreakable run.
    EXPECT_NE(back.find("</math> <math><mo>=</mo><mo>(</mo><mn>1</mn><mo>−</mo><mn>1</mn><mo>)</mo><mo>/</mo><mn>3</mn></math> "
                        "<math><mo>=</mo><mn>0</mn></math></p>"),
              std::string::npos)
        << back;
    // LaTeX puts the same chain inside a single pair of dollar signs, with X_{1} for the unknown
    // instead of the brackets used in the other forms.
    EXPECT_NE(steps_latex_body(steps, steps_numbers::fractions, comma())
                  .find("Из уравнения 1: $3 \\cdot X_{1} + X_{2} = 1 \\;\\Rightarrow\\; X_{1} = (1 - X_{2}) / 3 = (1 - 1) / 3 = 0$"),
              std::string::npos);
}

// A reason quotes the field's text: it reaches HTML and LaTeX as text, never as markup.
TEST(steps_reason, quotes_the_field_as_text_in_every_form) {
    // The field combines characters special in HTML, characters special in LaTeX, and one outside
    // both ASCII and Cyrillic. It is no number, so the reason has to quote it.
    const solution_steps bad = steps_of({{{"1", "<b>\\%{€", "1"}}}, steps_method::gauss_jordan);
    ASSERT_EQ(bad.what, solution_steps::status::not_computed);
    // A refusal still yields at least one card, which carries the reason. The angle brackets
    // become entities there, while the backslash and the brace mean nothing to HTML and stay.
    const std::string html = steps_mathml_cards(bad, steps_numbers::fractions, comma()).front();
    EXPECT_NE(html.find("'&lt;b&gt;\\%{€'"), std::string::npos) << html;
    const std::string latex = steps_latex_body(bad, steps_numbers::fractions, comma());
    // LaTeX needs the opposite: the angle brackets stay, the backslash becomes a command, the
    // percent sign and the brace are escaped, and the euro sign is replaced by a question mark.
    EXPECT_NE(latex.find("'<b>\\textbackslash{}\\%\\{?'"), std::string::npos) << latex;
}

}  // namespace

namespace {

// The taught steps free the unknowns of columns that depend on the ones before; the shown X
// may free others. The last card says so where they differ, in the sentence the report
// uses, and the exact answer finds the taught ones from its own null space.
TEST(free_unknowns, told_apart_where_the_steps_and_the_run_differ) {
    // `differ` is the expectation: whether the taught steps and the report take different unknowns
    // as free, and so whether both texts must say it.
    struct free_case {
        const char* name;
        typed_system system;
        bool differ;
    };
    // In the first system the taught steps take X[1] as pivot and free X[2], while the run prefers
    // the larger 4 in X[2] and frees X[1]. In the third, the second column repeats the first, so
    // the taught pivots are in columns 1 and 3, leaving X[2] and X[4] free. The last has nothing
    // free, so there is nothing to tell apart.
    const free_case cases[] = {
        {"run_frees_x1", {{{"1", "2", "3"}, {"2", "4", "6"}}}, true},
        {"both_free_x2", {{{"2", "1", "3"}}}, false},
        {"two_free_of_four", {{{"1", "1", "5", "1", "2"}, {"0", "0", "1", "9", "3"}}}, true},
        {"unique", {{{"1", "0", "1"}, {"0", "2", "1"}}}, false},
    };
    for (const free_case& c : cases)
        for (const steps_method method : {steps_method::gauss_jordan, steps_method::gauss}) {
            const solution_steps steps = steps_of(c.system, method);
            const std::string text = steps_text(steps, steps_numbers::fractions, comma());
            const solution_report report = make_solution_report(c.system.fields(), comma());
            if (c.differ) {
                // Checks the case itself first: if the two lists were equal, the sentence built
                // from them would describe a difference that isn't there.
                ASSERT_NE(report.free_unknowns, steps.free_unknowns) << c.name;
                const std::string line = free_unknowns_differ_line(report.free_unknowns, steps.free_unknowns);
                // The steps indent the sentence by two spaces and the report doesn't, but the
                // words must be the same, which is why both are compared with one built line.
                EXPECT_NE(text.find("\n  " + line + "\n"), std::string::npos) << c.name << "\n" << text;
                EXPECT_NE(report.text.find("\n" + line + "\n"), std::string::npos) << c.name << "\n" << report.text;
            } else {
                // Looking for a single word of the sentence is enough here, and it would also
                // catch the sentence with other unknowns in it.
                EXPECT_EQ(text.find("по-разному"), std::string::npos) << c.name << "\n" << text;
                EXPECT_EQ(report.text.find("по-разному"), std::string::npos) << c.name << "\n" << report.text;
            }
        }
    // The lists count from 0 and the words from 1, so {0} is written as X[1]. The Russian
    // adjective takes the singular for one unknown and the plural for several, hence the second
    // check with two on each side.
    EXPECT_EQ(free_unknowns_differ_line({0}, {1}),
              "Свободные неизвестные выбраны по-разному: показанный X и сведения о решении берут свободной X[1], решение по шагам "
              "(столбцы слева направо) — свободной X[2]; оба описывают одни и те же решения.");
    EXPECT_EQ(free_unknowns_differ_line({0, 2}, {1, 3}),
              "Свободные неизвестные выбраны по-разному: показанный X и сведения о решении берут свободными X[1], X[3], решение по "
              "шагам (столбцы слева направо) — свободными X[2], X[4]; оба описывают одни и те же решения.");
}

// The exact answer's taught free unknowns are the steps' own, whatever unknowns it kept free.
TEST(free_unknowns, of_the_exact_answer_are_the_taught_steps) {
    std::mt19937 random(42);
    for (int k = 0; k < 60; ++k) {
        typed_system system;
        // Up to 5 equations in up to 6 unknowns, with coefficients from −3 to 3 and many zeros,
        // make dependent columns common, and those are what decides which unknowns are free.
        const std::size_t m = 1 + random() % 5;
        const std::size_t n = 1 + random() % 6;
        for (std::size_t i = 0; i < m; ++i) {
            std::vector<std::string> row;
            for (std::size_t j = 0; j <= n; ++j) row.push_back(random() % 3 == 0 ? "0" : std::to_string(static_cast<int>(random() % 7) - 3));
            system.rows.push_back(row);
        }
        // Overwriting the last equation with the first lowers the rank further, so more of the 60
        // systems have infinitely many solutions and get past the check below.
        if (m > 1) system.rows.back() = system.rows.front();
        const solution_steps steps = steps_of(system, steps_method::gauss_jordan);
        // With a unique answer or none there are no free unknowns to compare.
        if (steps.answer != answer_kind::infinite) continue;
        TFormatSettings settings = comma();
        // The first list states no preference; the second asks for the unknowns from the last to
        // the first. It runs to index 5 because n can be 6, so for smaller systems it also names
        // unknowns that don't exist. The taught list must come out the same with both.
        for (const std::vector<std::size_t>& preferred : {std::vector<std::size_t>{}, std::vector<std::size_t>{5, 4, 3, 2, 1, 0}}) {
            const exact_answer exact = solve_fields_exactly(system.fields(), settings, preferred);
            EXPECT_EQ(taught_free_unknowns(exact), steps.free_unknowns) << k;
        }
    }
}

}  // namespace

namespace {

// The JSON's determinant: the exact one for a square A, 0 where it is singular, whatever Y
// gives; none for an A that is not square; the run's only where the run found full rank.
TEST(steps_json, gives_the_determinant_of_a_square_a_and_0_for_a_singular_one) {
    // `determinant` is the JSON value as written, quotes included, so the string "0" and a bare
    // null can't be confused. The first case is 3·2 − 1·4 = 2, and in the second one exchange of
    // rows gives −1. The run writes its 4·2 as a decimal, 8.00000000, and gives null for a
    // singular A where the exact methods give 0.
    const struct {
        const char* name;
        typed_system system;
        steps_method method;
        const char* determinant;
    } cases[] = {
        {"regular", {{{"3", "1", "1"}, {"4", "2", "2"}}}, steps_method::gauss_jordan, "\"2\""},
        {"regular, gauss", {{{"0", "1", "2"}, {"1", "0", "3"}}}, steps_method::gauss, "\"-1\""},
        {"singular, solutions", {{{"1", "2", "3"}, {"2", "4", "6"}}}, steps_method::gauss_jordan, "\"0\""},
        {"singular, none", {{{"1", "1", "2"}, {"2", "2", "5"}}}, steps_method::gauss, "\"0\""},
        {"a zero column", {{{"0", "1", "2"}, {"0", "3", "1"}}}, steps_method::gauss_jordan, "\"0\""},
        {"not square", {{{"1", "2", "3", "6"}, {"2", "4", "7", "12"}}}, steps_method::gauss_jordan, "null"},
        {"the run, singular", {{{"1", "2", "3"}, {"2", "4", "6"}}}, steps_method::program, "null"},
        {"the run, regular", {{{"4", "0", "1"}, {"0", "2", "1"}}}, steps_method::program, "\"8.00000000\""},
    };
    for (const auto& c : cases) {
        const std::string json = steps_json(steps_of(c.system, c.method));
        // A member of its own, whatever follows it (the fundamental system, say).
        const std::string member = std::string("\"determinant\":") + c.determinant;
        const std::size_t at = json.find(member);
        ASSERT_NE(at, std::string::npos) << c.name << ": " << json;
        // A comma or a closing brace right after the value shows that it ends there and isn't the
        // start of a longer one. Reading at the very end of the string is allowed: the index equal
        // to its size gives a null character, which fails the test.
        EXPECT_TRUE(json[at + member.size()] == ',' || json[at + member.size()] == '}') << c.name << ": " << json;
    }
}

}  // namespace
