/*
 * Runs typed systems of equations through the analysis and compares the sentence made from the
 * result with the expected Russian text, character for character. A report_system turns its
 * numbers into field texts, analyse_solution solves those texts with point settings, and
 * status_text words the outcome, taking the name of a key as its second argument. The error tests
 * step in between these stages, by spoiling field texts or by filling in an analysis by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "answer/status_text.h"
#include "report_system.h"

namespace {

struct status_case {
    const char* name;
    // Rows of A, then the right sides: {{2, 1}, {1, 3}} with {3, 5} is 2·X1 + X2 = 3 and X1 + 3·X2
    // = 5, which only 0.8 and 1.4 solve.
    report_system system;
    const char* expected;
};

// One system per kind, solved and reported as every front end does; the sentence read off.
TEST(status_text, one_sentence_per_kind_of_answer) {
    const status_case cases[] = {
        {"unique", {{{2, 1}, {1, 3}}, {3, 5}}, "Решение единственное."},
        {"one free unknown", {{{1, 0, 1}, {0, 0, 1}}, {1, 2}},
         "Решений бесконечно много: X[2] свободная, показано решение с X[2] = 0; общее решение — в сведениях о "
         "решении (Ctrl+I)."},
        {"two free unknowns", {{{1, 1, 1}}, {3}},
         "Решений бесконечно много: X[2], X[3] свободные, показано решение с X[2] = X[3] = 0; общее решение — в "
         "сведениях о решении (Ctrl+I)."},
        {"no solution", {{{1, 1}, {1, 1}}, {1, 2}},
         "Линейная система не имеет решения. Бледные числа в полях X — не решение этой системы."},
        {"all zero", {{}, {}}, "Все поля A и Y равны нулю: любой X — решение, показан X = 0."},
        // The tolerance makes the 64-bit solve drop a pivot that exactly is none of zero.
        {"exact answer differs", {{{1e-8}}, {1}},
         "Линейная система не имеет решения. Бледные числа в полях X — не решение этой системы. Точный ответ "
         "другой — в сведениях о решении (Ctrl+I)."},
    };
    for (const status_case& c : cases) {
        const auto texts = c.system.texts();
        const solution_analysis analysis = analyse_solution(as_field_texts(texts), point_settings());
        EXPECT_EQ(status_text(analysis, "Ctrl+I"), c.expected) << c.name;
    }
}

TEST(status_text, an_error_names_the_failing_field) {
    report_system system{{{1, 2}}, {3}};
    auto texts = system.texts();
    // Indices count from zero, so (2, 11) is the field shown as A [3][12]. Y[4] is spoiled as
    // well, and the sentence must name just the A field.
    texts[field_index(2, 11)] = "abc";
    texts[field_index(3, y_column)] = "xyz";
    const solution_analysis analysis = analyse_solution(as_field_texts(texts), point_settings());
    EXPECT_EQ(status_text(analysis, "Ctrl+I"), "Ошибка в поле A [3][12]: 'abc' is not a valid floating point value. "
                                               "Бледные числа в полях X — не решение этой системы.");

    // Starts again from good texts, so that the overflow below is the one failure left to report.
    texts = system.texts();
    // 1e400 is past the largest double, about 1.8e308, so it must read as an overflow and not as a
    // malformed number.
    texts[field_index(0, y_column)] = "1e400";
    EXPECT_EQ(status_text(analyse_solution(as_field_texts(texts), point_settings()), ""),
              "Ошибка в поле Y[1]: Floating point overflow. Бледные числа в полях X — не решение этой системы.");

    // No field is set here, so the sentence must open with a bare "Ошибка:" and name no place.
    solution_analysis in_the_solver;
    in_the_solver.what = solution_analysis::status::error;
    in_the_solver.error_text = "Floating point overflow.";
    EXPECT_EQ(status_text(in_the_solver, "Ctrl+I"),
              "Ошибка: Floating point overflow. Бледные числа в полях X — не решение этой системы.");
}

TEST(status_text, without_a_key_the_report_is_named_alone) {
    const auto texts = report_system{{{1, 1, 1}}, {3}}.texts();
    const std::string text = status_text(analyse_solution(as_field_texts(texts), point_settings()), "");
    EXPECT_NE(text.find("общее решение — в сведениях о решении."), std::string::npos) << text;
}

}  // namespace
