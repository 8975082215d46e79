/*
 * Checks the solution report, from raw field texts to finished Russian text and JSON. Tests fill a
 * grid of strings or build a report_system, run report_for or the lower-level solve_quietly with
 * make_solution_report, and compare the wording, ranks, residual and error fields with values
 * known in advance. A solve leaves an outcome and a trace, and the report is read from that pair,
 * so both must come from the same run. A randomised test builds systems of known rank and holds
 * the report against the solver itself and against sums recomputed in long double. The last test
 * compares the run-only analysis with the full one.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "matrix.h"
#include "message_recorder.h"
#include "report_system.h"
#include "solver.h"

namespace {

using kind = answer_kind;
using status = solution_report::status;

// The help text's example, the report word for word: the wording is the program's.
TEST(solution_report_text, help_example_in_full) {
    std::array<std::string, field_count> t;
    t.fill("0,0");
    // Indices are zero-based, while the report counts from 1. The system is 1.5·X1 − 0.736·X2 + X3
    // = 0 and −X3 = 1.37011. So X3 = −1.37011, and with the free X2 at 0, X1 = 1.37011 / 1.5 =
    // 0.91340667. The basis vector has X2 = 1 and X1 = 0.736 / 1.5 = 0.49066667.
    t[field_index(0, 0)] = "1,5";
    t[field_index(0, 1)] = "-0,736";
    t[field_index(0, 2)] = "1";
    t[field_index(1, 2)] = "-1";
    t[field_index(1, y_column)] = "1,37011";
    const solution_report r = report_for(t, TFormatSettings{});
    // The comparison is on the whole string, so a change to one space, line break or digit in the
    // report's layout fails here, and the expected text must be changed together with the
    // program's.
    EXPECT_EQ(r.text,
              "Система в работе — левый верхний угол сетки: уравнений 2 (строки 1–2), неизвестных 3 (X[1] … X[3]).\n"
              "Не используются, в их полях нули: строки 3–16 и столбцы 4–16. Неизвестные X[4] … X[16] в систему не "
              "входят: они не свободные, решение просто показывает их равными 0.\n"
              "\n"
              "Решений бесконечно много: система совместна, ранг A равен 2, а неизвестных 3.\n"
              "Свободная неизвестная: X[2]; показанное решение X0 берёт её равной 0.\n"
              "Все решения: X = X0 + t1·v1, где t1 — любое число, а v1 — решение A·v = 0:\n"
              "                X0           v1\n"
              "X[1]    0,91340667   0,49066667\n"
              "X[2]    0,00000000   1,00000000\n"
              "X[3]   -1,37011000   0,00000000\n"
              "\n"
              "Допуск ранга: 1E-7, абсолютный: модули сравниваются с ним как есть, без поправки на величину "
              "коэффициентов.\n"
              "Наименьший по модулю ведущий элемент исключения: 1.\n"
              "Исключение остановилось, найдя ведущих элементов: 2; наибольший модуль, оставшийся в A, — 0: все "
              "оставшиеся коэффициенты равны нулю, допуск здесь ничего не решал.\n"
              "\n"
              "Насколько доверять X:\n"
              "Невязка max|A·X − Y| по уравнениям 1–2: 5,11E-15 (по X, каким его хранит решение, в 64-битной "
              "мантиссе).\n"
              "Нормы здесь по максимуму, ‖·‖∞: у столбца — наибольший модуль, у матрицы — наибольшая по строкам "
              "сумма модулей.\n"
              "Обратная погрешность ‖A·X − Y‖∞ / (‖A‖∞·‖X‖∞ + ‖Y‖∞): 8,8E-16.\n"
              "Число обусловленности не определено: матрица A вырождена.\n"
              "\n"
              "Точный ответ — система как введена, в обыкновенных дробях:\n"
              "Решений бесконечно много: ранг A равен 2, а неизвестных 3. Свободная неизвестная: X[2]; в частном "
              "решении X0 она равна 0, и все решения — X0 плюс любое кратное вектора v1, решения A·v = 0.\n"
              "X0:\n"
              "X[1] = 137011/150000 = 0,91340(6)\n"
              "X[2] = 0\n"
              "X[3] = -137011/100000 = -1,37011\n"
              "v1 (X[2] = 1):\n"
              "X[1] = 184/375 = 0,490(6)\n"
              "X[2] = 1\n"
              "X[3] = 0\n"
              "\n"
              "Сверка с 64-битным решением:\n"
              "Вид решения, ранги и свободные неизвестные совпадают; 64-битное общее решение совпадает с точным (X0 и "
              "базис: наибольшая ошибка показанного против точного — 3,33E-9, у X[1]: все 8 знаков после запятой "
              "верны).\n");
    // The report also carries the X texts apart from its prose; they must use the same separator
    // and eight decimals as the table inside the text.
    EXPECT_EQ(r.x[0], "0,91340667");
}

struct text_case {
    const char* name;
    report_system system;
    // Fragments that must each occur somewhere in the report. Their order and the text between
    // them are not checked, so a case stays valid when unrelated paragraphs change.
    std::vector<std::string> phrases;
};

// 16 x 16, diagonally dominant: 17 on the diagonal, 1 elsewhere; Y all 1.
report_system full_grid() {
    report_system s{std::vector<std::vector<double>>(16, std::vector<double>(16, 1.0)), std::vector<double>(16, 1.0)};
    for (std::size_t i = 0; i < 16; ++i) s.a[i][i] = 17.0;
    return s;
}

// An empty fixture: it only ties the parameter type to the test below, so a new situation needs
// just another text_case in the list.
class solution_report_texts : public ::testing::TestWithParam<text_case> {};

TEST_P(solution_report_texts, say_what_the_case_needs) {
    const solution_report r = report_for(GetParam().system);
    // EXPECT rather than ASSERT keeps the loop going after a miss, so one run lists every absent
    // phrase, each with the full report beside it.
    for (const std::string& phrase : GetParam().phrases)
        EXPECT_NE(r.text.find(phrase), std::string::npos) << "missing: " << phrase << "\n" << r.text;
}

INSTANTIATE_TEST_SUITE_P(
    report, solution_report_texts,
    ::testing::Values(
        text_case{"untouched", {}, {"Все поля A и Y равны нулю: уравнений нет, и любой X — решение; показан X = 0."}},
        text_case{"zero_column_inside", {{{1, 0, 2}}, {3}},
                  {"Столбец неизвестной X[2] весь из нулей: она не входит ни в одно уравнение и может быть любой.",
                   "Свободные неизвестные: X[1], X[2]; показанное решение X0 берёт их равными 0.",
                   "X = X0 + t1·v1 + t2·v2, где t1, t2 — любые числа, а v1, v2 — базис решений A·v = 0:",
                   "Не используются, в их полях нули: строки 2–16 и столбцы 4–16."}},
        // Every row and column in use: no line on unused ones between the system and its answer.
        text_case{"full_grid", full_grid(),
                  {"Система в работе — левый верхний угол сетки: уравнений 16 (строки 1–16), неизвестных 16 "
                   "(X[1] … X[16]).\n\nРешение единственное: ранг A равен 16, числу неизвестных.\n"}},
        text_case{"unique_square",
                  {{{2, 1}, {1, 3}}, {3, 4}},
                  {"Решение единственное: ранг A равен 2, числу неизвестных.",
                   "Число обусловленности κ∞(A) = ‖A‖∞·‖A⁻¹‖∞: 3.2.",
                   "почти не сказывается на X: теряется меньше одной значащей цифры."}},
        text_case{"more_equations_than_unknowns",
                  {{{1, 0}, {0, 1}, {1, 1}}, {1, 2, 3}},
                  {"Решение единственное", "Число обусловленности не вычисляется: уравнений больше, чем неизвестных."}},
        text_case{"right_side_within_tolerance", {{{1, 1}, {1, 1}}, {1, 1.00000005}},
                  {"Оставшиеся значения Y, по модулю до 5E-8, не больше допуска и приняты за нули."}},
        text_case{"dependent_by_rounding", {{{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}}, {0.1, 0.2, 0.3}},
                  {"на уровне ошибок округления: уравнения зависимы, если данные точны."}},
        text_case{"no_solution", {{{1, 2, 3}, {2, 1, 1}, {3, 3, 4}}, {6, 4, 10.5}},
                  {"Решений нет: ранг A равен 2, а ранг [A | Y] равен 3. После исключения осталось уравнение 0 = c, "
                   "где |c| = "}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two fields are unreadable, yet only the first one met may be reported. The same failure is
// checked in four forms: the bare error text, the field index, the Russian sentence and the JSON.
TEST(solution_report_errors, a_bad_field_gives_the_solves_error_and_names_the_field) {
    std::array<std::string, field_count> t;
    t.fill("0,0");
    // Zero-based row 2, column 11 has to come out as A[3][12] in both the text and the JSON, which
    // count from 1.
    t[field_index(2, 11)] = "abc";
    t[field_index(15, y_column)] = "xyz";
    const solution_report r = report_for(t, TFormatSettings{});
    EXPECT_EQ(r.what, status::error);
    EXPECT_EQ(r.error_text, "'abc' is not a valid floating point value.");
    ASSERT_TRUE(r.failing_field.has_value());
    EXPECT_EQ(*r.failing_field, field_index(2, 11));
    EXPECT_EQ(r.text, "Поле A [3][12] не прочитано: 'abc' is not a valid floating point value.\n");
    EXPECT_EQ(solution_report_json(r), R"({"status":"error","error":"'abc' is not a valid floating point value.","field":"A[3][12]"})");
}

TEST(solution_report_errors, an_overflow_in_the_solver_is_the_solves_error) {
    // 1e308 / 1e-7, as the solve meets it.
    report_system s{{{1e-7}}, {1e308}};
    // The quotient would be 1e315, beyond a double's range of about 1.8e308. The coefficient 1e-7
    // is as large as the tolerance and still serves as a pivot; were it taken for zero, the result
    // would be an unsolvable system and not an overflow.
    const solution_report r = report_for(s);
    EXPECT_EQ(r.what, status::error);
    // The overflow arises in the arithmetic and not while reading, so there is no field to point
    // at and the optional must stay empty.
    EXPECT_FALSE(r.failing_field.has_value());
    // The fields were read: the exact answer follows the error.
    EXPECT_EQ(r.text.substr(0, r.text.find("\n\nТочный ответ")), "Решение прервано ошибкой: " + r.error_text);
    EXPECT_EQ(r.error_text, "Floating point overflow.");
    // ASSERT is needed here because the next line dereferences the optional. One equation with a
    // nonzero coefficient has a single exact solution, however large it is.
    ASSERT_TRUE(r.exact);
    EXPECT_EQ(r.exact->answer, answer_kind::unique);
}

// After an error in the 64-bit arithmetic there is no 64-bit answer to compare: the exact
// answer stands alone, in the text and in the JSON.
TEST(solution_report_errors, no_verdict_without_a_64_bit_answer) {
    const solution_report r = report_for(report_system{{{1e-7}}, {1e308}});
    ASSERT_EQ(r.what, status::error);
    ASSERT_TRUE(r.exact);
    EXPECT_NE(r.text.find("64-битное решение прервано ошибкой, точный ответ её не знает."), std::string::npos) << r.text;
    const std::string json = solution_report_json(r);
    // The closing brace is part of the searched text, so residual and verdict must be the last two
    // keys of their object, and both must be null and not left out.
    EXPECT_NE(json.find(",\"residual\":null,\"verdict\":null}"), std::string::npos) << json;
    // A key that belongs to the comparison must not appear at all when there was nothing to
    // compare.
    EXPECT_EQ(json.find("kinds_agree"), std::string::npos) << json;
}

// The decimals left right, counted in Russian: x + y = 1, x + d·y = 2 with d just above 1.
TEST(solution_report_text, counts_the_right_decimals_in_russian) {
    // Subtracting the equations gives (d − 1)·y = 1, so d = 1.000001 means y = 1000000 and x =
    // −999999, and rounding errors grow by about the same factor. An error of 6.11E-5 is above
    // half a unit of the fourth decimal (5E-5) but below half a unit of the third (5E-4), hence 3
    // right decimals. The counts 3, 1 and 5 were chosen because Russian needs a different word
    // form for each. For 1.00000012 the difference 1.2E-7 is just above the tolerance, so the
    // system still has a unique solution.
    const struct {
        const char* d;
        const char* sentence;
    } cases[] = {
        {"1,000001", "наибольшая ошибка показанного против точного — 6,11E-5, у X[1]: верны 3 знака после запятой из 8.\n"},
        {"1,00000012", ": верен 1 знак после запятой из 8.\n"},
        {"1,0000015", ": верны 5 знаков после запятой из 8.\n"},
    };
    for (const auto& c : cases) {
        std::array<std::string, field_count> t;
        t.fill("0");
        t[field_index(0, 0)] = "1";
        t[field_index(0, 1)] = "1";
        t[field_index(0, y_column)] = "1";
        t[field_index(1, 0)] = "1";
        // Only this coefficient varies between the cases; the other five entries of the 2 x 2
        // system stay fixed.
        t[field_index(1, 1)] = c.d;
        t[field_index(1, y_column)] = "2";
        const solution_report r = report_for(t, TFormatSettings{});
        EXPECT_NE(r.text.find(c.sentence), std::string::npos) << c.d << "\n" << r.text;
    }
}

// The report is read off one run of the solve: X0 is that run's X to the bit, and a report
// on a run whose X was changed afterwards shows and checks that X, never one of its own.
TEST(solution_report_pipeline, x0_is_the_runs_own_x) {
    // The system 2x + y = 3, x + 3y = 4 has the solution x = y = 1, which doubles hold exactly;
    // that is why the residual below can be compared with 0.0 and no margin.
    const std::array<std::string, field_count> texts = report_system{{{2, 1}, {1, 3}}, {3, 4}}.texts();
    solve_trace trace;
    // The trace is filled during this call and belongs to this outcome. Both are handed to
    // make_solution_report, which takes its figures from them.
    solve_outcome run = solve_quietly(as_field_texts(texts), point_settings(), &trace);
    ASSERT_EQ(run.what, solve_outcome::kind::solved);
    const solution_report r = make_solution_report(run, trace, point_settings());
    EXPECT_EQ(r.x, run.x);
    ASSERT_EQ(r.x_values.size(), matrix_order);
    // Comparing bit patterns is stricter than comparing doubles, because 0.0 and −0.0 are equal as
    // numbers but differ in their bits.
    for (std::size_t i = 0; i < matrix_order; ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r.x_values[i]), std::bit_cast<std::uint64_t>(run.x_values[i]));
    ASSERT_TRUE(r.residual.has_value());
    EXPECT_EQ(*r.residual, 0.0);
    // The other overload starts from the field texts instead of a finished run; both routes must
    // end in the same wording.
    EXPECT_EQ(make_solution_report(as_field_texts(texts), point_settings()).text, r.text);

    // The outcome holds each unknown twice, as a number and as its shown text, so both are altered
    // together. The trace is left as it was.
    run.x_values[1] = 3.0;
    run.x[1] = "3.00000000";
    const solution_report moved = make_solution_report(run, trace, point_settings());
    EXPECT_EQ(moved.x[1], "3.00000000");
    EXPECT_EQ(moved.x_values[1], 3.0);
    // |1·1 + 3·3 − 4| = 6 in the second equation.
    ASSERT_TRUE(moved.residual.has_value());
    // The first equation is off by only |2·1 + 1·3 − 3| = 2, so the maximum comes from the second.
    EXPECT_EQ(*moved.residual, 6.0);
    // The condition number depends on A alone, so changing X must leave it as it was.
    EXPECT_EQ(moved.condition_number, r.condition_number);
}

// x + y = 1 and x + y = 2 contradict each other, the case in which the solve command shows a
// message. The recorder is set up before the report is built, so that a message shown on the way
// would be caught.
TEST(solution_report_messages, nothing_is_shown_while_it_is_built) {
    message_recorder shown;
    const solution_report r = report_for(report_system{{{1, 1}, {1, 1}}, {1, 2}});
    EXPECT_EQ(r.what, status::no_solution);
    EXPECT_TRUE(shown.shown.empty());
}

TEST(solution_report_json_text, malformed_bytes_and_quotes_stay_valid_json) {
    std::array<std::string, field_count> t;
    t.fill("0");
    // The text mixes a quote, a backslash, the control byte 01, the byte FF, which cannot occur in
    // UTF-8, and the valid pair C3 A9. In the JSON the first three are escaped, FF becomes the
    // replacement character EF BF BD, and the valid pair passes through unchanged.
    t[0] = std::string("\"a\\\x01\xff\xc3\xa9");
    const solution_report r = report_for(t);
    EXPECT_EQ(solution_report_json(r),
              "{\"status\":\"error\",\"error\":\"'\\\"a\\\\\\u0001\xEF\xBF\xBD\xC3\xA9' is not a valid floating "
              "point value.\",\"field\":\"A[1][1]\"}");
}

// Random systems of known rank: A = B C with B m x r and C r x n of small integers.
struct random_system {
    report_system system;
    // The inner dimension of the two factors. The actual rank of the product can be lower when a
    // random factor loses rank, so the caller must check it before relying on it.
    std::size_t rank;
    bool consistent;
};

// Needs m of at least 1, because an inconsistent system alters the last element of Y. With rank 0
// the inner loop over k does not run and A stays all zeros.
random_system make_random(std::mt19937& random, std::size_t m, std::size_t n, std::size_t rank, bool consistent) {
    std::uniform_int_distribution<int> entry(-5, 5);
    std::vector<std::vector<double>> b(m, std::vector<double>(rank)), c(rank, std::vector<double>(n));
    for (auto& row : b)
        for (double& v : row) v = entry(random);
    for (auto& row : c)
        for (double& v : row) v = entry(random);
    random_system out;
    out.rank = rank;
    out.consistent = consistent;
    out.system.a.assign(m, std::vector<double>(n, 0.0));
    // Entries are sums of at most 16 products of integers up to 5 in size, so no more than 400 in
    // magnitude here; doubles hold them exactly and the product has no rounding error.
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t k = 0; k < rank; ++k) out.system.a[i][j] += b[i][k] * c[k][j];
    // Y is computed as A·z for a random integer z, so z itself solves the system and consistency
    // holds by construction.
    std::vector<double> z(n);
    for (double& v : z) v = entry(random);
    out.system.y.assign(m, 0.0);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j) out.system.y[i] += out.system.a[i][j] * z[j];
    if (!consistent) out.system.y[m - 1] += 1000.0;  // off the column space with near certainty
    return out;
}

// The rank of a small-integer matrix modulo a large prime: exact arithmetic, equal to the
// rational rank unless the prime divides every minor of that size, which never happens
// for these entries in practice (and a mismatch only skips a trial).
std::size_t integer_rank(const std::vector<std::vector<double>>& a) {
    // This is 2^31 − 1. Residues lie below it, so a product of two stays under 2^62 and fits a
    // signed 64-bit integer without overflow.
    constexpr std::int64_t prime = 2147483647;
    // Square-and-multiply: the lowest bit of the exponent decides whether the current square
    // enters the result. For exponent 5, binary 101, the factors are base and base^4.
    const auto power = [](std::int64_t base, std::int64_t exponent) {
        std::int64_t result = 1;
        for (base %= prime; exponent > 0; exponent >>= 1, base = base * base % prime)
            if (exponent & 1) result = result * base % prime;
        return result;
    };
    std::vector<std::vector<std::int64_t>> m;
    for (const auto& row : a) {
        std::vector<std::int64_t> r;
        // The remainder of a negative number is negative in C++, so the prime is added and the
        // remainder taken again: −3 becomes 2147483644. The cast loses nothing as the entries are
        // integers.
        for (const double v : row) r.push_back(((static_cast<std::int64_t>(v) % prime) + prime) % prime);
        m.push_back(std::move(r));
    }
    std::size_t rank = 0;
    const std::size_t cols = m.empty() ? 0 : m[0].size();
    // The count of pivots found so far doubles as the index of the next pivot row. Elimination
    // ends early once each row holds a pivot.
    for (std::size_t c = 0; c < cols && rank < m.size(); ++c) {
        std::size_t p = rank;
        while (p < m.size() && m[p][c] == 0) ++p;
        // No nonzero entry at or below the pivot row: the column adds nothing to the rank, and the
        // same row is tried again with the next column.
        if (p == m.size()) continue;
        std::swap(m[rank], m[p]);
        // By Fermat's little theorem a^(p−2) is the inverse of a modulo a prime p. The pivot is
        // nonzero here, which the inverse requires.
        const std::int64_t inverse = power(m[rank][c], prime - 2);
        for (std::size_t i = rank + 1; i < m.size(); ++i) {
            // The factor has to be computed before the loop over j, whose first step overwrites
            // m[i][c] with zero.
            const std::int64_t f = m[i][c] * inverse % prime;
            for (std::size_t j = c; j < cols; ++j) m[i][j] = ((m[i][j] - f * m[rank][j]) % prime + prime) % prime;
        }
        ++rank;
    }
    return rank;
}

TEST(solution_report_property, random_systems_agree_with_their_construction_and_the_solve) {
    // A fixed seed makes the trials the same on each run, so the trial number in a failure trace
    // is enough to find the system again.
    std::mt19937 random(25);
    int checked = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const std::size_t m = 1 + random() % 16, n = 1 + random() % 16;
        // Ranges from 0 to min(m, n) inclusive, so all-zero matrices and full-rank ones both come
        // up.
        const std::size_t rank = random() % (std::min(m, n) + 1);
        // At rank m the columns span the whole space and each Y is reachable, so such a system
        // cannot be made inconsistent. Otherwise about one trial in four is.
        const bool consistent = rank == m || random() % 4 != 0;
        random_system rs = make_random(random, m, n, rank, consistent);
        SCOPED_TRACE("trial " + std::to_string(trial) + ": " + std::to_string(m) + " x " + std::to_string(n) +
                     ", rank " + std::to_string(rank));
        // The product's own rank is the construction's, almost always; skip the rare loss.
        if (integer_rank(rs.system.a) != rank) continue;
        ++checked;
        // Zero rows or columns at the block's edge shrink the system in use.
        const solution_report r = report_for(rs.system);
        ASSERT_NE(r.what, status::error) << r.text;
        EXPECT_EQ(r.rank, rank);
        // Entries are integers, so a small remainder below the tolerance would not be a genuine
        // property of the system; the ranks must be settled without leaning on it.
        EXPECT_FALSE(r.singular_by_tolerance) << r.text;

        // The solve, exactly as the button runs it.
        const std::array<std::string, field_count> texts = rs.system.texts();
        field_texts fields;
        for (std::size_t i = 0; i < field_count; ++i) fields[i] = texts[i];
        // Inconsistent trials make solve_command issue its message; the recorder takes it in for
        // the length of the trial.
        message_recorder quiet;
        const auto shown = solve_command(fields, point_settings());
        // A second route to the answer: the solver is called directly, giving X before rounding
        // and formatting, while solve_command gives the finished texts.
        matrix A(16, 16), Y(16, 1), X(16, 1);
        read_system(fields, point_settings(), A, Y);
        const bool solved = solve_linear_system(A, Y, X, solve_tolerance);
        ASSERT_EQ(solved, shown.has_value());

        if (!solved) {
            EXPECT_FALSE(rs.consistent);
            EXPECT_EQ(r.answer, kind::none);
            // Adding the column Y can raise the rank by one at most, and in an unsolvable system
            // it does so.
            EXPECT_EQ(r.augmented_rank, rank + 1);
            continue;
        }
        EXPECT_TRUE(rs.consistent) << "an inconsistent system solved";
        if (r.unknowns == 0) {
            EXPECT_EQ(r.answer, kind::empty);
        } else {
            // Compared with the report's own number of unknowns and not with n: zero columns at
            // the right edge are left out of the system in use, so unknowns may be smaller than n.
            EXPECT_EQ(r.answer, rank == r.unknowns ? kind::unique : kind::infinite);
        }
        for (std::size_t i = 0; i < 16; ++i) {
            // The numbers in the report must be the solver's X after rounding to 14 decimals, bit
            // for bit, which also tells 0.0 from −0.0.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(r.x_values[i]),
                      std::bit_cast<std::uint64_t>(round_to_14_decimals(X.elements[i][0])))
                << "X[" << i + 1 << "]";
            EXPECT_EQ(r.x[i], (*shown)[i]);
        }
        // With no unknowns there are no columns to sum over, and the residual checks below do not
        // apply.
        if (r.unknowns == 0) continue;

        // Residual and backward error against long double sums.
        long double residual = 0, norm_a = 0, norm_x = 0, norm_y = 0;
        for (std::size_t i = 0; i < r.equations; ++i) {
            long double s = 0, row = 0;
            for (std::size_t j = 0; j < r.unknowns; ++j) {
                const double a = i < m && j < n ? rs.system.a[i][j] : 0.0;
                s += static_cast<long double>(a) * r.x_values[j];
                // The sum of magnitudes along a row; its maximum over the rows is the infinity
                // norm of A, as the largest magnitude is for X and Y.
                row += std::fabs(a);
            }
            residual = std::max(residual, std::fabs(rs.system.y[i] - s));
            norm_a = std::max(norm_a, row);
            norm_y = std::max(norm_y, static_cast<long double>(std::fabs(rs.system.y[i])));
        }
        for (std::size_t j = 0; j < r.unknowns; ++j) norm_x = std::max(norm_x, static_cast<long double>(std::fabs(r.x_values[j])));
        const long double scale = norm_a * norm_x + norm_y;
        // The unit roundoff of a double, 2^-53. The margins below are 64 such units, scaled for
        // the residual by ‖A‖·‖X‖ + ‖Y‖ because its rounding error grows with the size of the
        // terms summed.
        const double u = std::ldexp(1.0, -53);
        ASSERT_TRUE(r.residual && r.backward_error);
        EXPECT_NEAR(*r.residual, static_cast<double>(residual), 4.0 * 16 * u * static_cast<double>(scale));
        // A scale of zero would make the quotient 0/0, so the expected value is then set to 0.
        EXPECT_NEAR(*r.backward_error, scale == 0 ? 0.0 : static_cast<double>(residual / scale), 4.0 * 16 * u);
        EXPECT_LE(*r.backward_error, 1e-9);
    }
    // Trials whose product lost rank are skipped, so this floor makes sure that the skipping does
    // not empty the test: at least 251 of 300 must run.
    EXPECT_GT(checked, 250);
}

}  // namespace

namespace {

// The run's part of the analysis alone is the same as in the whole one, with no exact
// answer worked out: what the run's replay in the steps reads.
TEST(analyse_run, is_the_analysis_without_the_exact_answer) {
    // Each system lists only its nonzero fields as index and text. In turn they give a free
    // unknown, a dependent second equation (twice the first), a contradiction (x = 0 and x = 1),
    // an untouched grid and an unreadable field, so both functions are compared on each kind of
    // ending.
    const std::vector<std::vector<std::pair<std::size_t, std::string>>> systems = {
        {{field_index(0, 0), "1,5"}, {field_index(0, 1), "-0,736"}, {field_index(0, 2), "1"}, {field_index(1, 2), "-1"}, {field_index(1, y_column), "1,37011"}},
        {{field_index(0, 0), "1"}, {field_index(0, 1), "2"}, {field_index(0, y_column), "3"}, {field_index(1, 0), "2"}, {field_index(1, 1), "4"}, {field_index(1, y_column), "6"}},
        {{field_index(0, 0), "1"}, {field_index(1, 0), "1"}, {field_index(1, y_column), "1"}},
        {},
        {{field_index(0, 0), "x"}},
    };
    TFormatSettings comma;
    comma.DecimalSeparator = ",";
    for (std::size_t k = 0; k < systems.size(); ++k) {
        std::array<std::string, field_count> texts;
        texts.fill("0");
        for (const auto& [at, text] : systems[k]) texts[at] = text;
        message_recorder shown;
        solve_trace trace;
        const solve_outcome outcome = solve_quietly(as_field_texts(texts), comma, &trace);
        // Takes no format settings, unlike analyse_solution: it works from the finished run and
        // does not read the field texts again. Both calls get the same outcome and trace, so a
        // difference below can come only from the analysis.
        const solution_analysis run = analyse_run(outcome, trace);
        const solution_analysis whole = analyse_solution(outcome, trace, comma);
        // k is printed with each check because the loop goes on after a failure, and the position
        // in the list is what identifies the system.
        EXPECT_FALSE(run.exact.has_value()) << k;
        EXPECT_FALSE(run.verdict.has_value()) << k;
        EXPECT_EQ(run.what, whole.what) << k;
        EXPECT_EQ(run.answer, whole.answer) << k;
        EXPECT_EQ(run.equations, whole.equations) << k;
        EXPECT_EQ(run.unknowns, whole.unknowns) << k;
        EXPECT_EQ(run.rank, whole.rank) << k;
        EXPECT_EQ(run.augmented_rank, whole.augmented_rank) << k;
        EXPECT_EQ(run.free_unknowns, whole.free_unknowns) << k;
        EXPECT_EQ(run.x_values, whole.x_values) << k;
        EXPECT_EQ(run.stopped, whole.stopped) << k;
        EXPECT_EQ(run.error_text, whole.error_text) << k;
    }
}

}  // namespace
