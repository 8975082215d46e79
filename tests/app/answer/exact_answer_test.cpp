// The exact answer against GMP's rationals: each field text read here by a reader of the
// test's own, the ranks by plain rational elimination, and every solution checked by
// substitution. Nothing of the program's arithmetic is used for the expectations.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "answer/exact_answer.h"
#include "answer/exact_text.h"
#include "answer/solution_report.h"
#include "grid.h"

namespace {

using rational_matrix = std::vector<std::vector<mpq_class>>;
using texts = std::array<std::string, field_count>;

TFormatSettings comma() {
    TFormatSettings s;
    s.DecimalSeparator = ",";
    return s;
}

// "[-]digits[,digits][e[-]digits]" as a rational, and "<that>/<that>" as their quotient:
// the test's own reading.
mpq_class read_decimal(const std::string& text) {
    if (const std::size_t bar = text.find('/'); bar != std::string::npos) {
        mpq_class q = read_decimal(text.substr(0, bar)) / read_decimal(text.substr(bar + 1));
        q.canonicalize();
        return q;
    }
    std::string mantissa = text;
    long exponent = 0;
    if (const std::size_t e = text.find_first_of("eE"); e != std::string::npos) {
        exponent = std::stol(text.substr(e + 1));
        mantissa = text.substr(0, e);
    }
    const bool negative = !mantissa.empty() && mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    const std::size_t point = mantissa.find(',');
    std::string digits = mantissa;
    if (point != std::string::npos) {
        digits = mantissa.substr(0, point) + mantissa.substr(point + 1);
        exponent -= static_cast<long>(mantissa.size() - point - 1);
    }
    mpz_class n(digits.empty() ? "0" : digits, 10);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    mpq_class v = exponent < 0 ? mpq_class(n, scale) : mpq_class(n * scale);
    v.canonicalize();
    return negative ? mpq_class(-v) : v;
}

mpq_class as_mpq(const exact_fraction& f) {
    mpq_class q(fraction_text(f), 10);
    q.canonicalize();
    return q;
}

std::size_t rank_of(rational_matrix m) {
    std::size_t rank = 0;
    const std::size_t cols = m.empty() ? 0 : m[0].size();
    for (std::size_t c = 0; c < cols && rank < m.size(); ++c) {
        std::size_t p = rank;
        while (p < m.size() && m[p][c] == 0) ++p;
        if (p == m.size()) continue;
        std::swap(m[rank], m[p]);
        for (std::size_t i = rank + 1; i < m.size(); ++i) {
            const mpq_class f = m[i][c] / m[rank][c];
            for (std::size_t j = c; j < cols; ++j) m[i][j] -= f * m[rank][j];
        }
        ++rank;
    }
    return rank;
}

// A system typed into the grid's top-left corner; every other field "0".
struct typed_system {
    std::vector<std::vector<std::string>> a;
    std::vector<std::string> y;

    texts fields() const {
        texts t;
        t.fill("0");
        for (std::size_t i = 0; i < a.size(); ++i)
            for (std::size_t j = 0; j < a[i].size(); ++j) t[field_index(i, j)] = a[i][j];
        for (std::size_t i = 0; i < y.size(); ++i) t[field_index(i, y_column)] = y[i];
        return t;
    }
};

// Fractions are allowed where a text holds one.
exact_answer solve_typed(const texts& t, std::span<const std::size_t> preferred = {}) {
    field_texts fields;
    TFormatSettings settings = comma();
    for (std::size_t i = 0; i < field_count; ++i) {
        fields[i] = t[i];
        settings.Fractions = settings.Fractions || t[i].find('/') != std::string::npos;
    }
    return solve_fields_exactly(fields, settings, preferred);
}

// Checks the answer against the oracle over the whole grid: ranks, kind, and that X and
// every basis vector solve their systems with the free unknowns as promised.
void check_against_oracle(const texts& t, const exact_answer& r) {
    rational_matrix a(matrix_order, std::vector<mpq_class>(matrix_order));
    std::vector<mpq_class> y(matrix_order);
    for (std::size_t i = 0; i < field_count; ++i) {
        const grid_place at = field_place(i);
        (at.column == y_column ? y[at.row] : a[at.row][at.column]) = read_decimal(t[i]);
    }
    rational_matrix augmented = a;
    for (std::size_t i = 0; i < matrix_order; ++i) augmented[i].push_back(y[i]);
    const std::size_t rank = rank_of(a);
    ASSERT_EQ(r.what, exact_answer::status::computed);
    EXPECT_EQ(r.rank, rank);
    EXPECT_EQ(r.augmented_rank, rank_of(augmented));
    if (r.augmented_rank != r.rank) {
        EXPECT_EQ(r.answer, answer_kind::none);
        EXPECT_NE(r.residual.numerator, 0);
        return;
    }
    ASSERT_EQ(r.x.size(), matrix_order);
    EXPECT_EQ(r.free_unknowns.size(), r.unknowns - rank);
    EXPECT_EQ(r.null_space.size(), r.free_unknowns.size());
    for (std::size_t i = 0; i < matrix_order; ++i) {
        mpq_class s = 0;
        for (std::size_t j = 0; j < matrix_order; ++j) s += a[i][j] * as_mpq(r.x[j]);
        EXPECT_EQ(s, y[i]) << "equation " << i + 1;
    }
    for (const std::size_t f : r.free_unknowns) EXPECT_EQ(as_mpq(r.x[f]), 0) << "free X[" << f + 1 << "]";
    for (std::size_t j = r.unknowns; j < matrix_order; ++j) EXPECT_EQ(as_mpq(r.x[j]), 0);
    for (std::size_t k = 0; k < r.null_space.size(); ++k) {
        const std::vector<exact_fraction>& v = r.null_space[k];
        ASSERT_EQ(v.size(), r.unknowns);
        for (std::size_t f = 0; f < r.free_unknowns.size(); ++f)
            EXPECT_EQ(as_mpq(v[r.free_unknowns[f]]), f == k ? 1 : 0);
        for (std::size_t i = 0; i < matrix_order; ++i) {
            mpq_class s = 0;
            for (std::size_t j = 0; j < r.unknowns; ++j) s += a[i][j] * as_mpq(v[j]);
            EXPECT_EQ(s, 0) << "v" << k + 1 << ", equation " << i + 1;
        }
    }
}

std::string decimal_17(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.16e", v);
    std::string t = buffer;
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// Hilbert's matrix of order n as 17-significant-digit decimals, each Y the exact sum of
// its row's typed numbers: exactly, X is all 1.
typed_system hilbert(std::size_t n) {
    typed_system s;
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<std::string> row;
        mpq_class sum = 0;
        for (std::size_t j = 0; j < n; ++j) {
            row.push_back(decimal_17(1.0 / static_cast<double>(i + j + 1)));
            sum += read_decimal(row.back());
        }
        // The sum of decimals is a decimal: write it out whole.
        mpz_class den = sum.get_den();
        std::size_t places = 0;
        while (den != 1) {
            sum *= 10;
            den = sum.get_den();
            ++places;
        }
        std::string digits = sum.get_num().get_str();
        digits.insert(0, places + 1 > digits.size() ? places + 1 - digits.size() : 0, '0');
        digits.insert(digits.size() - places, ",");
        s.a.push_back(row);
        s.y.push_back(digits);
    }
    return s;
}

struct table_case {
    std::string name;
    typed_system system;
    answer_kind kind;
    std::size_t rank;
    std::vector<std::string> x;  // the exact X as fraction texts, where the case knows it
};

std::vector<table_case> table() {
    std::vector<table_case> out;
    for (std::size_t n = 4; n <= 16; ++n)
        out.push_back({"hilbert_" + std::to_string(n), hilbert(n), answer_kind::unique, n,
                       std::vector<std::string>(n, "1")});
    out.push_back({"tenths", {{{"0,1", "0,2"}, {"0,3", "-0,1"}}, {"0,5", "0,1"}}, answer_kind::unique, 2,
                   {"1", "2"}});
    out.push_back({"off_by_1e-9", {{{"1", "1"}, {"1", "1"}}, {"1", "1,000000001"}}, answer_kind::none, 1, {}});
    out.push_back({"zero_column", {{{"1", "0", "2"}, {"3", "0", "4"}}, {"5", "6"}}, answer_kind::infinite, 2,
                   {"-4", "0", "9/2"}});
    out.push_back({"short_and_long_periods", {{{"3", "0"}, {"0", "7"}}, {"1", "13"}}, answer_kind::unique, 2,
                   {"1/3", "13/7"}});
    out.push_back({"period_of_96", {{{"97"}}, {"1"}}, answer_kind::unique, 1, {"1/97"}});
    out.push_back({"3_by_3_in_the_grid", {{{"2", "-1", "0"}, {"-1", "2", "-1"}, {"0", "-1", "2"}}, {"1", "0", "1"}},
                   answer_kind::unique, 3, {"1", "1", "1"}});
    out.push_back({"far_exponents", {{{"1e300", "1e-300"}, {"1", "0"}}, {"1e300", "1"}}, answer_kind::unique, 2,
                   {"1", "0"}});
    // Fractions in the fields, alone and beside decimals; denominators with a separator and
    // an exponent of their own.
    out.push_back({"textbook_halves_and_thirds", {{{"1/2", "1/3"}, {"1", "-1"}}, {"1", "1"}}, answer_kind::unique, 2,
                   {"8/5", "3/5"}});
    out.push_back({"fractions_beside_decimals", {{{"1,5/4", "0,25"}, {"-2/5", "1e3/7"}}, {"1/3", "2,5e-1/1e2"}},
                   answer_kind::unique, 2, {}});
    out.push_back({"fractions_without_solution", {{{"1/3", "2/3"}, {"2/6", "4/6"}}, {"1", "1/7"}}, answer_kind::none, 1, {}});
    out.push_back({"fractions_of_one_row_share_a_denominator", {{{"1/6", "1/4", "1/10"}, {"0", "1", "1/3"}, {"1", "0", "1"}},
                   {"1/60", "2/3", "3/2"}}, answer_kind::unique, 3, {}});
    {
        typed_system s;
        std::mt19937 random(11);
        std::uniform_int_distribution<int> part(-99, 99);
        std::uniform_int_distribution<int> denominator(1, 97);
        const auto fraction = [&] { return std::to_string(part(random)) + "/" + std::to_string(denominator(random)); };
        for (std::size_t i = 0; i < 9; ++i) {
            s.a.emplace_back();
            for (std::size_t j = 0; j < 9; ++j) s.a.back().push_back(fraction());
            s.y.push_back(fraction());
        }
        out.push_back({"random_9_by_9_of_fractions", s, answer_kind::unique, 9, {}});
    }
    // 16 x 16 of rank 8: rows 9 to 16 repeat rows 1 to 8, once consistent, once not.
    for (const bool consistent : {true, false}) {
        typed_system s;
        std::mt19937 random(consistent ? 7 : 8);
        std::uniform_int_distribution<int> digit(-99, 99);
        for (std::size_t i = 0; i < 8; ++i) {
            s.a.emplace_back();
            for (std::size_t j = 0; j < 16; ++j) s.a.back().push_back(std::to_string(digit(random)) + ",5");
            s.y.push_back(std::to_string(digit(random)) + ",25");
        }
        for (std::size_t i = 0; i < 8; ++i) {
            s.a.push_back(s.a[i]);
            s.y.push_back(s.y[i]);
        }
        if (!consistent) s.y[15] += "1";
        out.push_back({consistent ? "rank_8_of_16" : "rank_8_of_16_no_solution", s,
                       consistent ? answer_kind::infinite : answer_kind::none, 8, {}});
    }
    return out;
}

class exact_table : public ::testing::TestWithParam<table_case> {};

TEST_P(exact_table, agrees_with_gmp) {
    const table_case& c = GetParam();
    const texts t = c.system.fields();
    const exact_answer r = solve_typed(t);
    check_against_oracle(t, r);
    EXPECT_EQ(r.answer, c.kind);
    EXPECT_EQ(r.rank, c.rank);
    for (std::size_t j = 0; j < c.x.size(); ++j) EXPECT_EQ(fraction_text(r.x[j]), c.x[j]) << "X[" << j + 1 << "]";
}

INSTANTIATE_TEST_SUITE_P(exact, exact_table, ::testing::ValuesIn(table()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The inconsistent equation and by how much, in the units typed.
TEST(exact_answer, names_the_equation_left_over_and_its_shortfall) {
    const exact_answer r = solve_typed(typed_system{{{"1", "1"}, {"1", "1"}}, {"1", "1,000000001"}}.fields());
    EXPECT_EQ(r.inconsistent_equation, 1u);
    EXPECT_EQ(fraction_text(r.residual), "1/1000000000");
}

// In the units typed as well where the equation held fractions: 1/3 x + 2/3 y = 1 less
// itself leaves 1/7 - 1 over from the second.
TEST(exact_answer, names_the_shortfall_of_an_equation_of_fractions) {
    const exact_answer r = solve_typed(typed_system{{{"1/3", "2/3"}, {"2/6", "4/6"}}, {"1", "1/7"}}.fields());
    EXPECT_EQ(r.inconsistent_equation, 1u);
    EXPECT_EQ(fraction_text(r.residual), "-6/7");
}

// A fraction's denominator counts towards the budget: the equation is multiplied by it.
TEST(exact_answer, counts_the_denominators_digits) {
    // 300 digits each, a double still: 13 of them and the Y's one digit are within the
    // budget of 4000, 14 beyond it.
    const std::string fraction = "1/" + std::string(300, '7');
    for (const std::size_t count : {13, 14}) {
        typed_system s{{std::vector<std::string>(count, fraction)}, {"1"}};
        EXPECT_EQ(solve_typed(s.fields()).what, count == 13 ? exact_answer::status::computed : exact_answer::status::too_large);
    }
}

// The free unknowns are the caller's wherever the ranks allow: the same rank-2 system with
// X[1] or X[3] asked to stay bound.
TEST(exact_answer, takes_the_free_unknowns_of_the_callers_choice) {
    const typed_system s{{{"1", "2", "3"}, {"2", "4", "7"}}, {"1", "2"}};
    const std::size_t first_bound[] = {0, 2};
    const std::size_t second_bound[] = {1, 2};
    EXPECT_EQ(solve_typed(s.fields(), first_bound).free_unknowns, std::vector<std::size_t>{1});
    EXPECT_EQ(solve_typed(s.fields(), second_bound).free_unknowns, std::vector<std::size_t>{0});
    check_against_oracle(s.fields(), solve_typed(s.fields(), second_bound));
}

// Seeded random systems made from a known X (integers or decimals) and a matrix of known
// rank: the exact X is that X exactly, and the rank that rank.
TEST(exact_answer, recovers_the_constructions_x_and_rank) {
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> small(-9, 9);
    std::uniform_int_distribution<int> size(1, 16);
    std::uniform_int_distribution<int> hundredths(0, 89);
    for (int round = 0; round < 40; ++round) {
        const std::size_t n = static_cast<std::size_t>(size(random));
        const bool decimal_x = round % 2 == 1;
        // A = L U with unit triangles of small integers: determinant 1, so the rank is n.
        rational_matrix lower(n, std::vector<mpq_class>(n)), upper(n, std::vector<mpq_class>(n));
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                if (j < i) lower[i][j] = small(random);
                if (j > i) upper[i][j] = small(random);
            }
        for (std::size_t i = 0; i < n; ++i) lower[i][i] = upper[i][i] = 1;
        std::vector<std::string> x_texts(n);
        std::vector<mpq_class> x(n);
        for (std::size_t j = 0; j < n; ++j) {
            x_texts[j] = std::to_string(small(random));
            if (decimal_x) x_texts[j] += "," + std::to_string(10 + hundredths(random));
            x[j] = read_decimal(x_texts[j]);
        }
        typed_system s;
        for (std::size_t i = 0; i < n; ++i) {
            s.a.emplace_back();
            mpq_class yi = 0;
            for (std::size_t j = 0; j < n; ++j) {
                mpq_class aij = 0;
                for (std::size_t k = 0; k < n; ++k) aij += lower[i][k] * upper[k][j];
                s.a.back().push_back(aij.get_num().get_str());
                yi += aij * x[j];
            }
            // y is a decimal with at most two places.
            const mpq_class scaled = yi * 100;
            std::string digits = mpq_class(abs(scaled)).get_num().get_str();
            digits.insert(0, digits.size() < 3 ? 3 - digits.size() : 0, '0');
            digits.insert(digits.size() - 2, ",");
            s.y.push_back((scaled < 0 ? "-" : "") + digits);
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", order " + std::to_string(n));
        const exact_answer r = solve_typed(s.fields());
        ASSERT_EQ(r.answer, answer_kind::unique);
        EXPECT_EQ(r.rank, n);
        for (std::size_t j = 0; j < n; ++j) EXPECT_EQ(as_mpq(r.x[j]), x[j]) << x_texts[j];
    }
}

// Beyond the budget nothing is computed, whatever the fields hold; the largest fields the
// reader takes are measured, not multiplied out.
TEST(exact_answer, stops_at_the_budget) {
    texts t;
    t.fill("0");
    const std::string long_digits = "0," + std::string(30000, '7');
    for (std::size_t i = 0; i < field_count; ++i) t[i] = i % 3 ? "1e-4999" : long_digits;
    const exact_answer r = solve_typed(t);
    EXPECT_EQ(r.what, exact_answer::status::too_large);
    EXPECT_GT(r.digits, exact_digit_budget);
}

TEST(exact_text, fractions_and_their_short_decimals) {
    const struct {
        const char* fraction;
        const char* shown;
    } cases[] = {
        {"2", "2"},
        {"0", "0"},
        {"-13/7", "-13/7 = -1,(857142)"},
        {"13/7", "13/7 = 1,(857142)"},
        {"1/8", "1/8 = 0,125"},
        {"1/3", "1/3 = 0,(3)"},
        {"-1/6", "-1/6 = -0,1(6)"},
        {"1/17", "1/17 = 0,(0588235294117647)"},
        {"7/12", "7/12 = 0,58(3)"},
        {"1/97", "1/97"},                       // a period of 96 digits
        {"1/1099511627776", "1/1099511627776"},  // 2^-40: 40 decimals
        {"123456789012345678901234567890123/2", "123456789012345678901234567890123/2"},
    };
    for (const auto& c : cases) {
        const mpq_class q(c.fraction, 10);
        const exact_fraction f = reduced_fraction(big_integer(q.get_num().get_str()), big_integer(q.get_den().get_str()));
        EXPECT_EQ(fraction_text(f), c.fraction);
        EXPECT_EQ(fraction_with_decimal(f, comma()), c.shown);
    }
    TFormatSettings arabic;
    arabic.DecimalSeparator = "\u066B";
    EXPECT_EQ(fraction_with_decimal(reduced_fraction(1, 8), arabic), "1/8 = 0\u066B125");
}

solution_report report_of(const texts& t) {
    field_texts fields;
    for (std::size_t i = 0; i < field_count; ++i) fields[i] = t[i];
    return make_solution_report(fields, comma());
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Hilbert's matrices typed with 17 digits: exactly X is all 1; the 64-bit verdict differs
// from order 7 on, and up to order 6 the count of right decimals is the oracle's.
TEST(exact_report, hilbert_verdicts_from_order_4_to_16) {
    for (std::size_t n = 4; n <= 16; ++n) {
        SCOPED_TRACE("order " + std::to_string(n));
        const solution_report r = report_of(hilbert(n).fields());
        ASSERT_TRUE(r.exact);
        const exact_verdict& v = *r.verdict;
        for (std::size_t j = 0; j < n; ++j) EXPECT_EQ(fraction_text(r.exact->x[j]), "1");
        EXPECT_EQ(v.kinds_agree, n <= 6) << r.text;
        if (n > 6) {
            EXPECT_TRUE(has(r.text, "вырожденной систему сделал допуск, а не математика. Точное решение единственное"))
                << r.text;
            continue;
        }
        mpq_class worst = 0;
        for (std::size_t j = 0; j < matrix_order; ++j) {
            std::string shown = r.x[j];
            const mpq_class error = abs(read_decimal(shown) - (j < n ? 1 : 0));
            worst = std::max(worst, error);
        }
        std::size_t right = 8;
        while (right > 0 && worst * 2 * mpq_class(mpz_class("1" + std::string(right, '0'), 10)) > 1) --right;
        ASSERT_TRUE(v.shown_decimals_right);
        EXPECT_EQ(*v.shown_decimals_right, right);
        EXPECT_EQ(as_mpq(*v.largest_error), worst);
    }
}

// The four kinds of verdict, in the report's words.
TEST(exact_report, says_what_each_answer_is_and_why_they_differ) {
    const struct {
        const char* name;
        typed_system system;
        std::vector<std::string> parts;
    } cases[] = {
        {"fractions",
         {{{"3", "0"}, {"0", "0,7"}}, {"1", "-1,3"}},
         {"Решение единственное: ранг A равен 2, числу неизвестных.\nX[1] = 1/3 = 0,(3)\nX[2] = -13/7 = -1,(857142)\n",
          "Вид решения и ранг совпадают; наибольшая ошибка показанного против точного — 3,33E-9, у X[1]: все 8 знаков "
          "после запятой верны."}},
        {"off_by_1e-9",
         {{{"1", "1"}, {"1", "1"}}, {"1", "1,000000001"}},
         {"Решений нет: ранг A равен 1, а ранг [A | Y] — 2. Исключение оставляет от уравнения 2 равенство 0 = c, где "
          "c = 1/1000000000 = 0,000000001",
          "Ответы различаются. 64-битное решение: решений бесконечно много (ранг A равен 1 при 2 неизвестных); точно: "
          "решений нет (ранг A равен 1, ранг [A | Y] — 2).",
          "Точно уравнение 2 расходится с остальными на c = 1/1000000000 = 0,000000001."}},
        {"infinitely_many",
         {{{"1", "2", "3"}, {"2", "4", "7"}}, {"1", "2"}},
         // The 64-bit solve leaves X[1] free, and so does the exact answer.
         {"Свободная неизвестная: X[1]; в частном решении X0 она равна 0",
          "X0:\nX[1] = 0\nX[2] = 1/2 = 0,5\nX[3] = 0\nv1 (X[1] = 1):\nX[1] = 1\nX[2] = -1/2 = -0,5\nX[3] = 0\n",
          "64-битное общее решение совпадает с точным (X0 и базис: показанные значения равны точным)."}},
    };
    for (const auto& c : cases) {
        const solution_report r = report_of(c.system.fields());
        for (const std::string& part : c.parts) EXPECT_TRUE(has(r.text, part)) << c.name << "\n" << r.text;
    }
}

// The exact object of --json, whole, for a system with fractions.
TEST(exact_report, json_object) {
    const solution_report r = report_of(typed_system{{{"3", "0"}, {"0", "0,7"}}, {"1", "-1,3"}}.fields());
    const std::string json = solution_report_json(r);
    const std::string zeros = ",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"";
    EXPECT_TRUE(has(json, ",\"exact\":{\"status\":\"computed\",\"kind\":\"unique\",\"equations\":2,\"unknowns\":2,"
                          "\"rank\":2,\"augmented_rank\":2,\"free_unknowns\":[],\"x\":[\"1/3\",\"-13/7\"" + zeros +
                          "],\"null_space\":[],\"inconsistent_equation\":null,\"residual\":null,\"verdict\":{"
                          "\"kinds_agree\":true,\"ranks_agree\":true,\"same_free_unknowns\":true,"
                          "\"shown_decimals_right\":8,\"largest_error\":\"1/300000000\",\"largest_error_unknown\":1,"
                          "\"general_solution_matches\":null}}}"))
        << json;
}

// The largest numbers the reader takes, in the report and its JSON: measured, refused,
// never multiplied out.
TEST(exact_report, says_plainly_when_the_numbers_are_too_long) {
    texts t;
    t.fill("0");
    t[field_index(0, 0)] = "0," + std::string(32000, '7');
    t[field_index(0, 1)] = "1e-4999";
    t[field_index(0, y_column)] = "1e300";
    const solution_report r = report_of(t);
    // The 64-bit solve overflows here; the exact answer still says why it has none.
    EXPECT_TRUE(has(r.text, "Решение прервано ошибкой: Floating point overflow.\n")) << r.text;
    EXPECT_TRUE(has(r.text, "Точный ответ — система как введена, в обыкновенных дробях:\nНе вычислен: числа системы "
                            "слишком длинные. Её размер — десятичные цифры, которые занимают её уравнения, приведённые "
                            "к целым, все вместе — 32301 при пределе 4000"))
        << r.text;
    EXPECT_TRUE(has(solution_report_json(r), "\"exact\":{\"status\":\"not_computed\",\"reason\":\"too_large\","
                                             "\"digits\":32301,\"digit_budget\":4000}"));
}

}  // namespace
