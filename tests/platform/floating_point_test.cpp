#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "exceptions.h"
#include "floating_point.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const extended half_ulp_of_max = std::ldexp(static_cast<extended>(1), 970);

TEST(floating_point, store_rounds_to_double_and_overflows_only_past_the_largest_double) {
    const extended max = DBL_MAX;
    EXPECT_EQ(fp_store(max), DBL_MAX);
    EXPECT_EQ(fp_store(max + half_ulp_of_max / 2), DBL_MAX);  // still rounds down
    EXPECT_EQ(fp_store(-(max + half_ulp_of_max / 2)), -DBL_MAX);
    EXPECT_THROW(fp_store(max + half_ulp_of_max), EOverflow);  // the tie rounds to infinity
    EXPECT_THROW(fp_store(-(max + half_ulp_of_max)), EOverflow);
    EXPECT_THROW(fp_store(static_cast<extended>(1e308) * 1e10), EOverflow);
    // Non-finite operands pass through as on a trapping FPU.
    EXPECT_EQ(fp_store(static_cast<extended>(inf)), inf);
    EXPECT_TRUE(std::isnan(fp_store(std::numeric_limits<extended>::quiet_NaN())));
    // Underflow does not trap.
    EXPECT_EQ(fp_store(static_cast<extended>(DBL_TRUE_MIN) / 4), 0.0);
}

TEST(floating_point, operations_raise_what_a_trapping_fpu_raises) {
    struct error_case {
        const char* name;
        std::function<void()> operation;
        std::string message;
    };
    const error_case cases[] = {
        {"overflow", [] { fp_mul_add(1e308, 10.0, 0.0); }, "Floating point overflow"},
        {"division by zero", [] { fp_div(1.0, 0.0); }, "Floating point division by zero"},
        {"zero by zero", [] { fp_div(0.0, 0.0); }, "Invalid floating point operation"},
        {"inf - inf", [] { fp_sub(inf, inf); }, "Invalid floating point operation"},
        {"0 * inf", [] { fp_mul_sub(1.0, 0.0, inf); }, "Invalid floating point operation"},
    };
    for (const error_case& c : cases) {
        try {
            c.operation();
            ADD_FAILURE() << c.name << ": nothing raised";
        } catch (const EMathError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.name;
        }
    }
    // A NaN that comes in is passed on, not reported.
    EXPECT_TRUE(std::isnan(fp_sub(std::nan(""), 1.0)));
}

TEST(floating_point, products_keep_their_extended_range_and_precision) {
    // The product 3 * (DBL_MAX / 3) is past the double range; the difference is not.
    const double third = fp_div(DBL_MAX, 3.0);
    EXPECT_EQ(fp_mul_sub(DBL_MAX, 3.0, third), -std::ldexp(1.0, 970));
    // (1 + 2^-30)^2 - 1 needs the product's low bits: 2^-29 + 2^-60.
    const double x = 1.0 + std::ldexp(1.0, -30);
    EXPECT_EQ(fp_mul_sub(-1.0, -x, x), std::ldexp(1.0, -29) + std::ldexp(1.0, -60));
}

}  // namespace
