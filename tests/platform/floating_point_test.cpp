#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "exceptions.h"
#include "floating_point.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// (2^54 - 1) * 2^970 = DBL_MAX + half its last unit, from two exact factors.
constexpr double tie_factor = 6004799503160661.0 * 0x1p970;  // (2^54 - 1) / 3 * 2^970

TEST(floating_point, store_rounds_to_double_and_overflows_only_past_the_largest_double) {
    EXPECT_EQ(fp_mul(DBL_MAX, 1.0), DBL_MAX);
    EXPECT_EQ(fp_mul_sub(DBL_MAX, -1.0, 0x1p969), DBL_MAX);  // a quarter unit above: rounds down
    EXPECT_EQ(fp_mul_sub(-DBL_MAX, 1.0, 0x1p969), -DBL_MAX);
    EXPECT_THROW(fp_mul_sub(DBL_MAX, -1.0, 0x1p970), EOverflow);  // the tie rounds to infinity
    EXPECT_THROW(fp_mul_sub(-DBL_MAX, 1.0, 0x1p970), EOverflow);
    EXPECT_THROW(fp_mul(tie_factor, 3.0), EOverflow);
    EXPECT_EQ(fp_mul(tie_factor / 2, 3.0), 0x1p1023);  // the same tie one binade lower rounds up
    EXPECT_THROW(fp_mul_add(1e308, 1e10, 0.0), EOverflow);
    // Non-finite operands pass through as on a trapping FPU.
    EXPECT_EQ(fp_mul_add(inf, 2.0, 1.0), inf);
    EXPECT_EQ(fp_sub(1.0, inf), -inf);
    EXPECT_TRUE(std::isnan(fp_mul(std::numeric_limits<double>::quiet_NaN(), 1.0)));
    // Underflow does not trap; subnormal results round to nearest, ties to even.
    EXPECT_EQ(fp_div(DBL_TRUE_MIN, 4.0), 0.0);
    EXPECT_EQ(fp_div(DBL_TRUE_MIN, 2.0), 0.0);               // a tie, to the even 0
    EXPECT_EQ(fp_div(3 * DBL_TRUE_MIN, 2.0), 2 * DBL_TRUE_MIN);  // a tie, to the even 2
    EXPECT_EQ(fp_mul(DBL_MIN, 0.75), 0.75 * DBL_MIN);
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
        {"infinity by zero", [] { fp_div(-inf, -0.0); }, "Floating point division by zero"},
        {"zero by zero", [] { fp_div(0.0, 0.0); }, "Invalid floating point operation"},
        {"inf - inf", [] { fp_sub(inf, inf); }, "Invalid floating point operation"},
        {"inf / inf", [] { fp_div(inf, -inf); }, "Invalid floating point operation"},
        {"0 * inf", [] { fp_mul_sub(1.0, 0.0, inf); }, "Invalid floating point operation"},
        {"inf * 1 - inf", [] { fp_mul_add(inf, 1.0, -inf); }, "Invalid floating point operation"},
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
    EXPECT_TRUE(std::isnan(fp_div(std::nan(""), 0.0)));
}

TEST(floating_point, products_keep_their_extended_range_and_precision) {
    // The product 3 * (DBL_MAX / 3) is past the double range; the difference is not.
    const double third = fp_div(DBL_MAX, 3.0);
    EXPECT_EQ(fp_mul_sub(DBL_MAX, 3.0, third), -std::ldexp(1.0, 970));
    EXPECT_EQ(fp_mul_sub_in_range(DBL_MAX, 3.0, third), -std::ldexp(1.0, 970));
    // (1 + 2^-30)^2 - 1 needs the product's low bits: 2^-29 + 2^-60.
    const double x = 1.0 + std::ldexp(1.0, -30);
    EXPECT_EQ(fp_mul_sub(-1.0, -x, x), std::ldexp(1.0, -29) + std::ldexp(1.0, -60));
    // Rounded twice: 1 + 2^-53 + 2^-64 is a tie at 64 bits, to the even 1 + 2^-53, and that
    // is a tie at 53 bits, to the even 1 (rounded once it would be 1 + 2^-52).
    EXPECT_EQ(fp_mul_add(1.0, 1.0, 0x1p-53 + 0x1p-64), 1.0);
    EXPECT_EQ(fp_mul_add(1.0, 1.0, 0x1p-53 + 0x1p-63), 1.0 + 0x1p-52);
}

TEST(floating_point, signed_zeros_follow_round_to_nearest) {
    EXPECT_TRUE(std::signbit(fp_mul_sub(-0.0, 0.0, 5.0)));
    EXPECT_FALSE(std::signbit(fp_mul_sub(-0.0, -0.0, 5.0)));
    EXPECT_FALSE(std::signbit(fp_sub(3.0, 3.0)));  // exact cancellation gives +0
    EXPECT_TRUE(std::signbit(fp_mul_add(-0.0, 2.0, -0.0)));
    EXPECT_TRUE(std::signbit(fp_div(-0.0, 2.0)));
    EXPECT_TRUE(std::signbit(fp_div(1.0, -inf)));
}

// The product of two 64-bit integers from 32-bit halves, used where there is no 128-bit
// integer type, against the one there is.
TEST(floating_point, wide_product_from_halves) {
    const std::uint64_t all = ~std::uint64_t{0};
    std::uint64_t edges[] = {0, 1, 2, 0xffffffffu, 0x100000000u, all, all - 1, std::uint64_t{1} << 63, 0x8000000000000001u};
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t a = i < 81 ? edges[i / 9] : random();
        const std::uint64_t b = i < 81 ? edges[i % 9] : random();
        std::uint64_t hi, lo, hi2, lo2;
        extended_portable::mul_wide_halves(a, b, hi, lo);
#ifdef __SIZEOF_INT128__
        __extension__ using u128 = unsigned __int128;
        const u128 p = static_cast<u128>(a) * b;
        hi2 = static_cast<std::uint64_t>(p >> 64);
        lo2 = static_cast<std::uint64_t>(p);
#else
        GTEST_SKIP() << "no 128-bit integer type to check against";
#endif
        ASSERT_EQ(hi, hi2) << a << " * " << b;
        ASSERT_EQ(lo, lo2) << a << " * " << b;
    }
}

// The quotient worked out 11 bits at a time, used where there is no 128-bit integer
// type, against the one there is.
TEST(floating_point, quotient_by_steps) {
    std::mt19937_64 random(11);
    const std::uint64_t lead = std::uint64_t{1} << 52;
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t n = lead | (random() & (lead - 1));
        const std::uint64_t d = i % 7 == 0 ? lead | (random() % 16) : lead | (random() & (lead - 1));
        if (i % 5 == 0) n = d;
        if (n < d) n <<= 1;
        std::uint64_t q, r, q2, r2;
        extended_portable::quotient_by_steps(n, d, q, r);
        extended_portable::quotient(n, d, q2, r2);
        ASSERT_EQ(q, q2) << n << " / " << d;
        ASSERT_EQ(r, r2) << n << " / " << d;
    }
}

}  // namespace
