// The solution report against exact rational arithmetic: ranks, solutions, the general
// solution and the condition number, each computed here independently of the program.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "report_system.h"

namespace {

using rational_matrix = std::vector<std::vector<mpq_class>>;
using kind = answer_kind;

rational_matrix exact(const std::vector<std::vector<double>>& a) {
    rational_matrix out;
    for (const auto& row : a) {
        std::vector<mpq_class> r;
        for (const double v : row) r.emplace_back(v);  // a double converts exactly
        out.push_back(std::move(r));
    }
    return out;
}

std::size_t exact_rank(rational_matrix m) {
    std::size_t rank = 0;
    const std::size_t cols = m.empty() ? 0 : m[0].size();
    for (std::size_t c = 0; c < cols && rank < m.size(); ++c) {
        std::size_t pivot = rank;
        while (pivot < m.size() && m[pivot][c] == 0) ++pivot;
        if (pivot == m.size()) continue;
        std::swap(m[rank], m[pivot]);
        for (std::size_t i = rank + 1; i < m.size(); ++i) {
            const mpq_class f = m[i][c] / m[rank][c];
            for (std::size_t j = c; j < cols; ++j) m[i][j] -= f * m[rank][j];
        }
        ++rank;
    }
    return rank;
}

// The inverse of a non-singular square matrix by Gauss-Jordan.
rational_matrix exact_inverse(rational_matrix m) {
    const std::size_t n = m.size();
    rational_matrix inv(n, std::vector<mpq_class>(n));
    for (std::size_t i = 0; i < n; ++i) inv[i][i] = 1;
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        while (m[pivot][c] == 0) ++pivot;
        std::swap(m[c], m[pivot]);
        std::swap(inv[c], inv[pivot]);
        const mpq_class d = m[c][c];
        for (std::size_t j = 0; j < n; ++j) {
            m[c][j] /= d;
            inv[c][j] /= d;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (i == c || m[i][c] == 0) continue;
            const mpq_class f = m[i][c];
            for (std::size_t j = 0; j < n; ++j) {
                m[i][j] -= f * m[c][j];
                inv[i][j] -= f * inv[c][j];
            }
        }
    }
    return inv;
}

mpq_class norm_inf(const rational_matrix& m) {
    mpq_class best = 0;
    for (const auto& row : m) {
        mpq_class s = 0;
        for (const mpq_class& value : row) s += abs(value);
        best = std::max(best, s);
    }
    return best;
}

// A x - y over the equations in use, exactly.
std::vector<mpq_class> exact_residual(const rational_matrix& a, const std::vector<mpq_class>& x,
                                      const std::vector<double>& y) {
    std::vector<mpq_class> r;
    for (std::size_t i = 0; i < a.size(); ++i) {
        mpq_class s = 0;
        for (std::size_t j = 0; j < x.size(); ++j) s += a[i][j] * x[j];
        r.push_back(s - mpq_class(i < y.size() ? y[i] : 0.0));
    }
    return r;
}

std::vector<mpq_class> exact_vector(const std::vector<double>& v, std::size_t n) {
    return std::vector<mpq_class>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
}

double max_abs(const std::vector<mpq_class>& v) {
    mpq_class m = 0;
    for (const auto& e : v) m = std::max(m, mpq_class(abs(e)));
    return m.get_d();
}

report_system hilbert(std::size_t n) {
    report_system s;
    s.a.assign(n, std::vector<double>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) s.a[i][j] = 1.0 / static_cast<double>(i + j + 1);
    s.y.assign(n, 1.0);
    return s;
}

// Well conditioned, every entry a small integer: diagonally dominant.
report_system dominant(std::size_t n, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> entry(-9, 9);
    report_system s;
    s.a.assign(n, std::vector<double>(n));
    s.y.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) s.a[i][j] = entry(random);
        s.a[i][i] += 10.0 * static_cast<double>(n);
        s.y[i] = entry(random);
    }
    return s;
}

struct exact_case {
    std::string name;
    report_system system;
    kind expected;
    std::size_t equations, unknowns, rank;
    bool exact_elimination = false;  // pivots and factors are powers of two: no rounding at all
    bool singular_by_tolerance = false;
};

std::vector<exact_case> cases() {
    std::vector<exact_case> out;
    for (std::size_t n = 2; n <= 16; ++n)
        out.push_back({"unique_" + std::to_string(n), dominant(n, static_cast<std::uint32_t>(n)), kind::unique, n, n, n});
    // The third row is the sum of the first two.
    out.push_back({"rank_2_of_3", {{{1, 2, 3}, {2, 1, 1}, {3, 3, 4}}, {6, 4, 10}}, kind::infinite, 3, 3, 2});
    out.push_back({"rank_2_of_3_exact", {{{1, 1, 0}, {0, 1, 1}, {1, 2, 1}}, {3, 5, 8}}, kind::infinite, 3, 3, 2, true});
    // Rows 1, 2, 4 and 8 times one row.
    out.push_back({"rank_1_of_4",
                   {{{1, 2, -1, 4}, {2, 4, -2, 8}, {4, 8, -4, 16}, {8, 16, -8, 32}}, {5, 10, 20, 40}},
                   kind::infinite, 4, 4, 1, true});
    out.push_back({"zero_row_with_y", {{{1, 2}, {0, 0}}, {1, 3}}, kind::none, 2, 2, 1});
    out.push_back({"parallel_equations", {{{1, 1}, {2, 2}}, {1, 3}}, kind::none, 2, 2, 1});
    out.push_back({"three_by_three_in_the_grid", {{{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}, {1, 0, 1}}, kind::unique, 3, 3, 3});
    // Every coefficient about 1e-8: the absolute tolerance, not the data, leaves no pivot.
    out.push_back({"pivots_about_1e-8_consistent", {{{2e-8, 1e-8}, {1e-8, 3e-8}}, {1e-8, 2e-8}}, kind::infinite, 2, 2, 0, false, true});
    out.push_back({"pivots_about_1e-8_no_solution", {{{2e-8, 1e-8}, {1e-8, 3e-8}}, {1, 1}}, kind::none, 2, 2, 0, false, true});
    for (std::size_t n = 4; n <= 6; ++n) out.push_back({"hilbert_" + std::to_string(n), hilbert(n), kind::unique, n, n, n});
    return out;
}

class exact_cases : public ::testing::TestWithParam<exact_case> {};

TEST_P(exact_cases, agree_with_rational_arithmetic) {
    const exact_case& c = GetParam();
    const solution_report r = report_for(c.system);
    const rational_matrix a = exact(c.system.a);
    ASSERT_NE(r.what, solution_report::status::error) << r.text;
    EXPECT_EQ(r.answer, c.expected) << r.text;
    EXPECT_EQ(r.equations, c.equations);
    EXPECT_EQ(r.unknowns, c.unknowns);
    EXPECT_EQ(r.rank, c.rank);
    EXPECT_EQ(r.singular_by_tolerance, c.singular_by_tolerance) << r.text;
    if (c.singular_by_tolerance) {
        EXPECT_NE(r.text.find("вырожденной систему сделал допуск, а не математика"), std::string::npos) << r.text;
    } else {
        // Where the tolerance decided nothing, the report's ranks are the exact ones.
        EXPECT_EQ(r.rank, exact_rank(a));
        rational_matrix augmented = a;
        for (std::size_t i = 0; i < augmented.size(); ++i) augmented[i].push_back(mpq_class(c.system.y[i]));
        EXPECT_EQ(r.augmented_rank, exact_rank(augmented));
    }

    if (c.expected == kind::none) {
        EXPECT_EQ(r.what, solution_report::status::no_solution);
        EXPECT_EQ(r.augmented_rank, r.rank + 1);
        EXPECT_NE(r.text.find("Решений нет: ранг A равен " + std::to_string(r.rank) + ", а ранг [A | Y] равен " +
                              std::to_string(r.rank + 1)),
                  std::string::npos)
            << r.text;
        return;
    }

    const std::size_t n = c.unknowns;
    const double u = std::ldexp(1.0, -53);
    mpq_class norm_a_inf = 0;
    for (const auto& row : a) {
        mpq_class s = 0;
        for (const auto& e : row) s += abs(e);
        norm_a_inf = std::max(norm_a_inf, s);
    }
    double norm_y = 0.0;
    for (const double v : c.system.y) norm_y = std::max(norm_y, std::fabs(v));

    // The reported residual is the exact residual of the stored X, up to the rounding of
    // its own sums.
    const std::vector<mpq_class> x0 = exact_vector(r.x_values, n);
    const double residual = max_abs(exact_residual(a, x0, c.system.y));
    double norm_x = 0.0;
    for (std::size_t j = 0; j < n; ++j) norm_x = std::max(norm_x, std::fabs(r.x_values[j]));
    const double scale = norm_a_inf.get_d() * norm_x + norm_y;
    ASSERT_TRUE(r.residual.has_value());
    EXPECT_NEAR(*r.residual, residual, 4.0 * static_cast<double>(n) * u * scale);
    ASSERT_TRUE(r.backward_error.has_value());
    EXPECT_NEAR(*r.backward_error, scale == 0.0 ? 0.0 : residual / scale, 4.0 * static_cast<double>(n) * u);

    if (c.expected == kind::unique) {
        const rational_matrix inverse = exact_inverse(a);
        const double kappa = mpq_class(norm_inf(a) * norm_inf(inverse)).get_d();
        ASSERT_TRUE(r.condition_number.has_value());
        EXPECT_NEAR(*r.condition_number / kappa, 1.0, 0.03) << "exact " << kappa;
        // X agrees with the exact solution as far as the condition number allows.
        std::vector<mpq_class> exact_x(n);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) exact_x[i] += inverse[i][j] * mpq_class(c.system.y[j]);
        std::vector<mpq_class> error(n);
        for (std::size_t i = 0; i < n; ++i) error[i] = x0[i] - exact_x[i];
        EXPECT_LE(max_abs(error), 1e-14 + 64.0 * kappa * u * max_abs(exact_x));
        return;
    }

    // Here the tolerance took non-zero data for zero: no general solution of the exact system.
    if (c.singular_by_tolerance) return;

    // Infinitely many: the free unknowns are 0 in X0, and every X0 + t v solves the system,
    // exactly where the elimination is exact, else within the backward error's bound.
    ASSERT_EQ(r.free_unknowns.size(), n - r.rank);
    ASSERT_EQ(r.null_space.size(), r.free_unknowns.size());
    for (const std::size_t f : r.free_unknowns) EXPECT_EQ(r.x_values[f], 0.0);
    for (std::size_t k = 0; k < r.null_space.size(); ++k) {
        const std::vector<mpq_class> v = exact_vector(r.null_space[k], n);
        // Its own free unknown is 1, the others 0.
        for (std::size_t f = 0; f < r.free_unknowns.size(); ++f)
            EXPECT_EQ(v[r.free_unknowns[f]], f == k ? 1 : 0);
        const std::vector<double> zeros(c.system.y.size(), 0.0);
        const double av = max_abs(exact_residual(a, v, zeros));
        double norm_v = 0.0;
        for (const auto& e : v) norm_v = std::max(norm_v, std::fabs(e.get_d()));
        for (const double t : {-3.0, 0.5, 7.0}) {
            std::vector<mpq_class> x = x0;
            for (std::size_t j = 0; j < n; ++j) x[j] += mpq_class(t) * v[j];
            const double rt = max_abs(exact_residual(a, x, c.system.y));
            if (c.exact_elimination) {
                EXPECT_EQ(av, 0.0) << "v" << k + 1;
                EXPECT_EQ(rt, 0.0) << "t = " << t;
            } else {
                const double bound = 16.0 * static_cast<double>(n) * u * norm_a_inf.get_d() * (norm_x + std::fabs(t) * norm_v) +
                                     16.0 * u * norm_y;
                EXPECT_LE(av, 16.0 * static_cast<double>(n) * u * norm_a_inf.get_d() * norm_v);
                EXPECT_LE(rt, bound) << "t = " << t;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(report, exact_cases, ::testing::ValuesIn(cases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// From order 7 on the later pivots of a Hilbert matrix fall below the absolute tolerance:
// the matrix is not singular, and the report must say the tolerance made it so.
TEST(report_hilbert, beyond_order_6_singular_by_the_tolerance_not_the_mathematics) {
    for (std::size_t n = 7; n <= 10; ++n) {
        const report_system s = hilbert(n);
        EXPECT_EQ(exact_rank(exact(s.a)), n);
        const solution_report r = report_for(s);
        EXPECT_LT(r.rank, n) << "order " << n;
        EXPECT_TRUE(r.singular_by_tolerance) << "order " << n;
        EXPECT_GT(r.largest_left, 0.0);
        EXPECT_LT(r.largest_left, solve_tolerance);
        EXPECT_NE(r.text.find("вырожденной систему сделал допуск, а не математика"), std::string::npos) << r.text;
    }
}

// The digits-lost wording follows log10 of the exactly known condition number.
TEST(report_hilbert, says_how_many_digits_the_data_can_cost) {
    for (std::size_t n = 4; n <= 6; ++n) {
        const report_system s = hilbert(n);
        const rational_matrix a = exact(s.a);
        const double kappa = mpq_class(norm_inf(a) * norm_inf(exact_inverse(a))).get_d();
        const long digits = std::lround(std::log10(kappa));
        const solution_report r = report_for(s);
        EXPECT_NE(r.text.find("около " + std::to_string(digits) + " из 16; верными остаются около " +
                              std::to_string(16 - digits)),
                  std::string::npos)
            << r.text;
    }
}

}  // namespace
