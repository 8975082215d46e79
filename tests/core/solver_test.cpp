/*
 * Pins down solve_linear_system to the last bit: the unknowns, the message shown, the exception on
 * overflow, and what stays unchanged when it refuses. The usual path is that make() or filled()
 * builds A, Y and X, the solve runs, and expect_bits() compares X. The solve overwrites A and Y,
 * so each call gets freshly built ones. The expected numbers follow from its pivoting: the largest
 * remaining magnitude is moved to the front by row and column exchanges, and an unknown that gets
 * no pivot is 0.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "exceptions.h"
#include "matrix.h"
#include "message_recorder.h"
#include "solver.h"
#include "solver_trace.h"

namespace {

using rows_t = std::vector<std::vector<double>>;

const std::string no_solution = "Линейная система не имеет решения";
// Serves as two limits in the solve: a pivot must reach it, and a right-hand value left in a row
// without a pivot must not exceed it.
constexpr double eps = 1e-7;
// None of the expected solutions contains this value, so finding it in X afterwards shows that
// nothing was written there.
constexpr double untouched = 42.0;

void fill(matrix& m, const rows_t& values) {
    for (std::uint32_t r = 0; r < m.rows; ++r)
        for (std::uint32_t c = 0; c < m.cols; ++c) m.elements[r][c] = values[r][c];
}

// The first row sets the column count, so the other rows must be at least as long. An empty list
// gives a 0 x 0 matrix.
matrix make(const rows_t& values) {
    matrix m(static_cast<std::uint32_t>(values.size()),
             values.empty() ? 0u : static_cast<std::uint32_t>(values[0].size()));
    fill(m, values);
    return m;
}

matrix filled(std::uint32_t rows, std::uint32_t cols, double value) {
    matrix m(rows, cols);
    for (std::uint32_t r = 0; r < rows; ++r)
        for (std::uint32_t c = 0; c < cols; ++c) m.elements[r][c] = value;
    return m;
}

rows_t contents(const matrix& m) {
    rows_t out(m.rows, std::vector<double>(m.cols));
    for (std::uint32_t r = 0; r < m.rows; ++r)
        for (std::uint32_t c = 0; c < m.cols; ++c) out[r][c] = m.elements[r][c];
    return out;
}

// Exact comparison, bit for bit (so -0.0 differs from +0.0).
void expect_bits(const matrix& m, const rows_t& expected) {
    // Guards the indexing of expected below. A failed ASSERT leaves only this function, and the
    // calling test goes on. Columns are counted from m, so each expected row needs at least m.cols
    // values.
    ASSERT_EQ(m.rows, expected.size());
    for (std::uint32_t r = 0; r < m.rows; ++r)
        for (std::uint32_t c = 0; c < m.cols; ++c)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(m.elements[r][c]), std::bit_cast<std::uint64_t>(expected[r][c]))
                << "element " << r << "," << c << ": " << m.elements[r][c] << " expected " << expected[r][c];
}

struct small_case {
    const char* name;
    rows_t a, y;
    bool solved;
    rows_t x;  // for an unsolved case: X keeps `untouched`
    // Last and with a default, so a row of the table can leave it out.
    double eps = 1e-7;
};

class solver_cases : public ::testing::TestWithParam<small_case> {};

TEST_P(solver_cases, gives_the_exact_solution_or_reports_none) {
    const small_case& c = GetParam();
    matrix A = make(c.a);
    matrix Y = make(c.y);
    matrix X = filled(A.rows, Y.cols, untouched);
    // Created before the solve so that it catches a message shown during the call.
    message_recorder messages;

    EXPECT_EQ(solve_linear_system(A, Y, X, c.eps), c.solved);

    if (c.solved) {
        EXPECT_TRUE(messages.shown.empty());
        expect_bits(X, c.x);
    } else {
        // Comparing the whole list also fails if the message is shown twice.
        EXPECT_EQ(messages.shown, std::vector<std::string>{no_solution});
        expect_bits(X, rows_t(A.rows, std::vector<double>(Y.cols, untouched)));
    }
}

// In the dependent cases the third equation is the sum of the first two. With 10 on the right
// nothing is left over, the second unknown gets no pivot and is 0, and 1.2 + 3 * 1.6 = 6 confirms
// the first row. With 10.5 the row without a pivot keeps a magnitude of 0.5, far above eps, so
// there is no solution.
INSTANTIATE_TEST_SUITE_P(
    table, solver_cases,
    ::testing::Values(
        // The column order becomes a cycle: values end as (1, 2, 0); reading the
        // permutation backwards would give the unknowns in the wrong places.
        small_case{"cycle", {{0, 1, 5}, {4, 0.5, 0}, {0.3, 3, 0.2}}, {{1}, {2}, {3}}, true,
                   {{0.3798118049615056}, {0.9615055603079555}, {0.007698887938408894}}},
        small_case{"dependent_consistent", {{1, 2, 3}, {2, 1, 1}, {3, 3, 4}}, {{6}, {4}, {10}}, true,
                   {{1.2}, {0}, {1.6}}},
        small_case{"dependent_inconsistent", {{1, 2, 3}, {2, 1, 1}, {3, 3, 4}}, {{6}, {4}, {10.5}}, false, {}},
        small_case{"two_right_hand_columns", {{2, 1}, {1, 3}}, {{3, 1}, {4, 0}}, true,
                   {{1, 0.6}, {1, -0.19999999999999998}}},
        small_case{"one_by_one", {{4}}, {{2}}, true, {{0.5}}},
        small_case{"one_by_one_zero", {{0}}, {{0}}, true, {{0}}},
        // A pivot exactly equal to eps is used; just below it is not.
        small_case{"pivot_equal_to_eps", {{1e-7, 0}, {0, 0}}, {{1}, {0}}, true, {{1e7}, {0}}},
        small_case{"pivot_below_eps", {{9.9e-8, 0}, {0, 0}}, {{1}, {0}}, false, {}},
        // A remaining right-hand value exactly equal to eps counts as zero.
        small_case{"rhs_equal_to_eps", {{0, 0}, {0, 0}}, {{0}, {1e-7}}, true, {{0}, {0}}},
        small_case{"rhs_above_eps", {{0, 0}, {0, 0}}, {{0}, {1e-6}}, false, {}},
        // The threshold is absolute, not scaled by the entries.
        small_case{"small_identity_large_rhs", {{1e-8, 0}, {0, 1e-8}}, {{1}, {1}}, false, {}},
        small_case{"small_identity_small_rhs", {{1e-8, 0}, {0, 1e-8}}, {{1e-8}, {1e-8}}, true, {{0}, {0}}},
        // The product 3 * (DBL_MAX / 3) exceeds the double range; the difference
        // DBL_MAX - 3 * (DBL_MAX / 3) does not. Only a rounded product would overflow.
        small_case{"product_beyond_double_range", {{3, 0}, {3, 1}}, {{DBL_MAX}, {DBL_MAX}}, true,
                   {{0x1.5555555555555p+1022}, {-std::ldexp(1.0, 970)}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(solver, solves_the_help_text_example_in_the_full_system) {
    matrix A = filled(16, 16, 0.0);
    matrix Y = filled(16, 1, 0.0);
    matrix X = filled(16, 1, untouched);
    A.elements[0][0] = 1.5;
    A.elements[0][1] = -0.736;
    A.elements[0][2] = 1;
    A.elements[1][2] = -1;
    Y.elements[1][0] = 1.37011;

    ASSERT_TRUE(solve_linear_system(A, Y, X, eps));

    // Only two equations have coefficients, so only unknowns 0 and 2 get pivots. The second
    // equation gives x2 = -1.37011, and the first, with x1 = 0, gives x0 = 1.37011 / 1.5. The 14
    // empty equations hold because their right-hand sides are 0.
    rows_t expected(16, {0.0});
    expected[0][0] = 0.9134066666666666;
    expected[2][0] = -1.37011;
    expect_bits(X, expected);
}

TEST(solver, all_zero_system_has_the_zero_solution) {
    matrix A = filled(16, 16, 0.0);
    matrix Y = filled(16, 1, 0.0);
    matrix X = filled(16, 1, untouched);
    ASSERT_TRUE(solve_linear_system(A, Y, X, eps));
    // No pivot is found at all here, and the unknowns must come out as +0.0, since -0.0 would fail
    // the bit comparison.
    expect_bits(X, rows_t(16, {0.0}));
}

TEST(solver, equal_magnitudes_take_the_first_pivot_row_by_row) {
    // The first pivot is (0, 1) in both: not (1, 0). A row exchange would move Y's rows;
    // the column exchange leaves them, and a pivot of -2 gives the row (1, -0.5).
    matrix A = make({{1, 2}, {2, 1}});
    matrix Y = make({{1}, {0}});
    matrix X(2, 1);
    ASSERT_TRUE(solve_linear_system(A, Y, X, eps));
    // This is 1 / 2. Had (1, 0) been the pivot, the rows of Y would have been exchanged and 0 / 2
    // = 0 would stand here.
    EXPECT_EQ(Y.elements[0][0], 0.5);

    matrix B = make({{1, -2}, {2, 1}});
    matrix Z = make({{1}, {0}});
    ASSERT_TRUE(solve_linear_system(B, Z, X, eps));
    EXPECT_EQ(B.elements[0][1], -0.5);
    EXPECT_EQ(Z.elements[0][0], -0.5);
}

TEST(solver, wrong_shapes_are_reported_and_change_nothing) {
    struct shape_case {
        rows_t a, y;
        std::string message;
    };
    for (const shape_case& c : {shape_case{{{1, 2}}, {{1}}, "Матрица линейной системы не квадратная"},
                                shape_case{{{1}}, {{1}, {2}}, "Число неизвестных не равно числу уравнений"}}) {
        matrix A = make(c.a);
        matrix Y = make(c.y);
        matrix X = filled(2, 1, untouched);
        message_recorder messages;
        EXPECT_FALSE(solve_linear_system(A, Y, X, eps));
        EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
        // A normal solve overwrites A and Y, so equality here shows that the shapes are checked
        // before any elimination.
        EXPECT_EQ(contents(A), c.a);
        EXPECT_EQ(contents(Y), c.y);
        expect_bits(X, {{untouched}, {untouched}});
    }
}

TEST(solver, outside_its_limits_it_refuses_quietly) {
    // One recorder spans all the blocks below: unlike the wrong shapes above, these refusals
    // return false without a message.
    message_recorder messages;
    {
        // A system without equations counts as solved, since there is nothing to compute.
        matrix A(0, 0), Y(0, 1), X(0, 1);
        EXPECT_TRUE(solve_linear_system(A, Y, X, eps));
    }
    // NaN is the hard one: eps <= 0 is false for it, so a check written that way would let it
    // through.
    for (double bad_eps : {0.0, -1e-7, std::nan("")}) {
        matrix A = make({{4}}), Y = make({{2}}), X = filled(1, 1, untouched);
        EXPECT_FALSE(solve_linear_system(A, Y, X, bad_eps));
        expect_bits(X, {{untouched}});
    }
    {
        // Y has two right-hand columns while X has room for one, so writing the solution would run
        // past the end of each row of X.
        matrix A = make({{2, 1}, {1, 3}}), Y = make({{3, 1}, {4, 0}}), X = filled(2, 1, untouched);
        EXPECT_FALSE(solve_linear_system(A, Y, X, eps));
        expect_bits(X, {{untouched}, {untouched}});
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST(solver, a_value_beyond_the_double_range_raises_overflow_and_leaves_x) {
    struct overflow_case {
        const char* where;
        rows_t a, y;
    };
    for (const overflow_case& c : {
             // Y[1] - (-1) * Y[0] = 2e308 in the elimination.
             overflow_case{"elimination", {{1, 0}, {-1, 1}}, {{1e308}, {1e308}}},
             // Y[0] / 1e-7 in the division of the pivot row.
             overflow_case{"pivot division", {{1e-7}}, {{1e308}}},
             // z0 = Y[0] - (-1) * z1 = 2e308 in the back substitution.
             overflow_case{"back substitution", {{1, -1}, {0, 1}}, {{1e308}, {1e308}}},
         }) {
        matrix A = make(c.a);
        matrix Y = make(c.y);
        matrix X = filled(A.rows, 1, untouched);
        EXPECT_THROW(solve_linear_system(A, Y, X, eps), EOverflow) << c.where;
        // X may be written only after the last value is known. In the back substitution case z1 =
        // 1e308 is already found when z0 overflows, yet both elements must still be 42.
        expect_bits(X, rows_t(A.rows, {untouched}));
    }
}

// Comparisons with NaN are false, so the search passes over it and takes the 2 at (1, 1), giving 4
// / 2 = 2. The NaN's row is left without a pivot and is accepted because its right-hand value
// stays 0.
TEST(solver, nan_elements_never_become_the_pivot) {
    matrix A = make({{std::nan(""), 0}, {0, 2}});
    matrix Y = make({{0}, {4}});
    matrix X(2, 1);
    ASSERT_TRUE(solve_linear_system(A, Y, X, eps));
    EXPECT_EQ(X.elements[0][0], 0.0);  // the NaN's column never got a pivot: its unknown is 0
    EXPECT_EQ(X.elements[1][0], 2.0);
}

// The recorded elimination and the exported back substitution, put to another right-hand
// side, give the bits a fresh solve of that system gives: pivots depend on A alone.
TEST(solver, the_recorded_elimination_solves_another_right_hand_side_to_the_bit) {
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937_64 random(28);
    std::uniform_real_distribution<double> value(-10.0, 10.0);
    for (const std::uint32_t rank : {7u, 5u}) {
        SCOPED_TRACE("rank " + std::to_string(rank));
        // Rows from rank on repeat row 0, so with rank 5 the elimination stops early.
        rows_t a(7, std::vector<double>(7));
        for (std::uint32_t i = 0; i < 7; ++i)
            for (std::uint32_t j = 0; j < 7; ++j) a[i][j] = i < rank ? value(random) : a[0][j];
        rows_t first(7, std::vector<double>(2)), second(7, std::vector<double>(2));
        for (std::uint32_t i = 0; i < 7; ++i)
            for (std::uint32_t l = 0; l < 2; ++l) {
                // The right-hand sides repeat along with the rows of A. Otherwise, with rank 5,
                // equal equations would have different right-hand values and the system would have
                // no solution.
                first[i][l] = i < rank ? value(random) : first[0][l];
                second[i][l] = i < rank ? value(random) : second[0][l];
            }

        matrix A = make(a), Y = make(first), X = filled(7, 2, untouched);
        solver_trace trace;
        // Besides filling the trace, this leaves the reduced rows in A, which back_substitute
        // reads below. A must therefore not be rebuilt in between.
        ASSERT_TRUE(solve_linear_system_traced(A, Y, X, eps, trace));
        ASSERT_EQ(trace.rank, rank);

        matrix A2 = make(a), Y2 = make(second), fresh = filled(7, 2, untouched);
        ASSERT_TRUE(solve_linear_system(A2, Y2, fresh, eps));

        // Starts at 0, the value an unknown without a pivot has. With rank 5 that concerns the
        // last two rows of z.
        matrix b = make(second), z = filled(7, 2, 0.0);
        // Repeats on b, in place, the steps recorded for A. It has to come before back_substitute,
        // which expects right-hand sides that are already reduced.
        eliminate_right_sides(trace, b.elements, 2);
        back_substitute(A.elements, 7, trace.rank, b.elements, z.elements, 2);
        // z is in pivot order and X in the order of the unknowns, so unknown m is found at
        // z[column_order[m]]. With an order of (1, 2, 0), for example, X[0] would be z[1].
        for (std::uint32_t m = 0; m < 7; ++m)
            for (std::uint32_t l = 0; l < 2; ++l)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(z.elements[trace.column_order[m]][l]),
                          std::bit_cast<std::uint64_t>(fresh.elements[m][l]))
                    << "X[" << m + 1 << "][" << l + 1 << "]";
    }
}

}  // namespace
