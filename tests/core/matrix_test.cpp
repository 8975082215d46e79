/*
 * Checks what a matrix promises about its storage: one separate element per row and column, copies
 * that share nothing with their source, and zero() clearing in place while also returning a copy.
 * Contents that could be NaN or -0.0 are compared through bits(), because == calls -0.0 equal to
 * +0.0 and a NaN unequal to itself. Each test builds its own objects, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "matrix.h"

namespace {

std::uint64_t bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

// The top mantissa bit is clear, and arithmetic on the value would normally set it, so the pattern
// survives only if the raw bits are copied.
constexpr std::uint64_t nan_with_payload = 0x7FF4000000000123ull;  // signalling, with a payload
constexpr std::uint64_t negative_zero = 0x8000000000000000ull;

TEST(matrix, a_column_has_one_element_per_row_in_separate_rows) {
    matrix m(16, 1);
    ASSERT_EQ(m.rows, 16u);
    ASSERT_EQ(m.cols, 1u);
    // All rows are written before any is read: rows sharing storage would all show the last value,
    // 15.
    for (std::uint32_t r = 0; r < 16; ++r) m.elements[r][0] = r;
    for (std::uint32_t r = 0; r < 16; ++r) EXPECT_EQ(m.elements[r][0], r);
}

TEST(matrix, a_copy_keeps_every_bit_and_is_independent) {
    matrix m(2, 3);
    const std::uint64_t patterns[2][3] = {{negative_zero, nan_with_payload, bits(1.5)},
                                          {bits(std::numeric_limits<double>::infinity()), bits(-2.0),
                                           bits(std::numeric_limits<double>::denorm_min())}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) m.elements[r][c] = std::bit_cast<double>(patterns[r][c]);

    matrix copy(m);
    ASSERT_EQ(copy.rows, 2u);
    ASSERT_EQ(copy.cols, 3u);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(bits(copy.elements[r][c]), patterns[r][c]) << r << "," << c;

    // One write goes into each object, so sharing in either direction would show as 9.0 in m or
    // 7.0 in the copy.
    copy.elements[0][2] = 9.0;
    m.elements[1][1] = 7.0;
    EXPECT_EQ(m.elements[0][2], 1.5);
    EXPECT_EQ(copy.elements[1][1], -2.0);
}

TEST(matrix, zero_clears_the_object_and_returns_an_independent_copy) {
    matrix m(3, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) m.elements[r][c] = std::bit_cast<double>(r == 0 ? nan_with_payload : negative_zero);

    matrix copy = m.zero();
    for (const matrix* x : {&m, &copy})
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) EXPECT_EQ(bits(x->elements[r][c]), 0u);

    copy.elements[2][1] = 5.0;
    EXPECT_EQ(bits(m.elements[2][1]), 0u);
}

TEST(matrix, empty_shapes_build_copy_zero_and_destroy) {
    // With no elements to hold, both counts must still survive copying and zeroing. The
    // destructors of all three objects run at the end of each pass.
    for (auto [rows, cols] : {std::pair{0u, 0u}, std::pair{0u, 5u}, std::pair{4u, 0u}}) {
        matrix m(rows, cols);
        matrix copy(m);
        matrix zeroed = m.zero();
        EXPECT_EQ(copy.rows, rows);
        EXPECT_EQ(copy.cols, cols);
        EXPECT_EQ(zeroed.rows, rows);
        EXPECT_EQ(zeroed.cols, cols);
    }
}

}  // namespace
