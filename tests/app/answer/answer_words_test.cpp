/*
 * Pins the Russian wording of the answer texts as literal strings: counted nouns, names and ranges
 * of unknowns, short numbers, and the sentences built from them. Comparison is exact, so a changed
 * dash, ellipsis or decimal comma fails here as surely as a wrong word form.
 */
#include <gtest/gtest.h>

#include <string>

#include "answer/answer_words.h"
#include "answer/solve_command.h"

namespace {

// Russian agreement over the numbers that decide it: 1 and 21 take the one form, 2–4 and
// 22–24 the few form, the rest the many form, 11–14 included (and 111–114).
TEST(answer_words, a_number_agrees_with_the_noun_it_counts) {
    // The last digit alone does not decide: 101 and 111 both end in 1, yet 101 takes the one form
    // and 111 the many form, as 122 and 112 differ for 2.
    const struct {
        std::size_t n;
        const char* sign;
        const char* equation;
    } cases[] = {
        {0, "0 знаков", "0 уравнений"},     {1, "1 знак", "1 уравнение"},       {2, "2 знака", "2 уравнения"},
        {3, "3 знака", "3 уравнения"},      {4, "4 знака", "4 уравнения"},      {5, "5 знаков", "5 уравнений"},
        {8, "8 знаков", "8 уравнений"},     {11, "11 знаков", "11 уравнений"},  {12, "12 знаков", "12 уравнений"},
        {14, "14 знаков", "14 уравнений"},  {16, "16 знаков", "16 уравнений"},  {20, "20 знаков", "20 уравнений"},
        {21, "21 знак", "21 уравнение"},    {22, "22 знака", "22 уравнения"},   {25, "25 знаков", "25 уравнений"},
        {101, "101 знак", "101 уравнение"}, {111, "111 знаков", "111 уравнений"}, {112, "112 знаков", "112 уравнений"},
        {122, "122 знака", "122 уравнения"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(counted(c.n, sign_forms), c.sign);
        EXPECT_EQ(counted(c.n, equation_forms), c.equation);
    }
    // After "при" the noun has just a singular and a plural, so 3 takes the plural here and not a
    // separate few form.
    EXPECT_EQ(counted(1, unknown_after_at_forms), "1 неизвестной");
    EXPECT_EQ(counted(3, unknown_after_at_forms), "3 неизвестных");
}

TEST(answer_words, names_and_figures) {
    // Unknowns go in as zero-based indices and are printed one-based: 15 becomes X[16].
    EXPECT_EQ(unknown_names({0, 2, 15}), "X[1], X[3], X[16]");
    EXPECT_EQ(unknown_range(3, 15), "X[4] … X[16]");
    EXPECT_EQ(unknown_range(3, 3), "X[4]");
    // Unlike unknown_range, the bounds are printed as given, with no shift by one.
    EXPECT_EQ(number_range(1, 5), "1–5");
    EXPECT_EQ(number_range(2, 2), "2");
    TFormatSettings comma;
    comma.DecimalSeparator = ",";
    // The tolerance is quoted from the solve's own constant.
    EXPECT_EQ(tolerance_text(comma), short_number(solve_tolerance, comma));
    // The literal holds the value itself; the comparison above would still pass if the constant
    // changed.
    EXPECT_EQ(tolerance_text(comma), "1E-7");
    EXPECT_EQ(short_number(5.11e-15, comma), "5,11E-15");
    // Three significant digits, rounded: 1/300000000 is 3.333…E-9, and -2/3 goes up in magnitude
    // to -0,667.
    EXPECT_EQ(short_exact(reduced_fraction(1, 300000000), comma), "3,33E-9");
    EXPECT_EQ(short_exact(reduced_fraction(-2, 3), comma), "-0,667");
}

// The phrases that count: decimals right, unknowns after "при".
TEST(answer_words, phrases_agree_with_their_numbers) {
    EXPECT_EQ(decimals_right_phrase(8), "все 8 знаков после запятой верны");
    // The verb agrees as well: "верен" for 1, "верны" for 0, 3 and 5.
    EXPECT_EQ(decimals_right_phrase(0), "верны 0 знаков после запятой из 8");
    EXPECT_EQ(decimals_right_phrase(1), "верен 1 знак после запятой из 8");
    EXPECT_EQ(decimals_right_phrase(3), "верны 3 знака после запятой из 8");
    EXPECT_EQ(decimals_right_phrase(5), "верны 5 знаков после запятой из 8");
    // The numbers are the rank of A, the rank of [A | Y] and the count of unknowns.
    EXPECT_EQ(kind_phrase(answer_kind::infinite, 0, 0, 1), "решений бесконечно много (ранг A равен 0 при 1 неизвестной)");
    EXPECT_EQ(kind_phrase(answer_kind::infinite, 1, 1, 2), "решений бесконечно много (ранг A равен 1 при 2 неизвестных)");
    EXPECT_EQ(kind_phrase(answer_kind::none, 1, 2, 2), "решений нет (ранг A равен 1, ранг [A | Y] — 2)");
    EXPECT_EQ(solve_error_line("x", std::nullopt, false), "Решение прервано ошибкой: x");
    EXPECT_EQ(solve_error_line("x", std::nullopt, true), "x");
}

}  // namespace
