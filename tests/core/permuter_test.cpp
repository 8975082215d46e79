/*
 * Checks how a permutation array starts, changes and is copied. transpose(i, j) works on the
 * object itself and returns a copy with its own array, so results can be chained through
 * assignment as the solver does. values_of() takes a snapshot of the array, which lets whole
 * permutations be compared at once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "permuter.h"

namespace {

std::vector<std::uint32_t> values_of(const permuter& p) {
    return {p.values, p.values + p.size};
}

using V = std::vector<std::uint32_t>;

TEST(permuter, starts_as_the_identity) {
    EXPECT_EQ(values_of(permuter(4)), (V{0, 1, 2, 3}));
    EXPECT_EQ(values_of(permuter(0)), V{});
}

TEST(permuter, transpose_changes_the_object_and_returns_an_independent_copy) {
    permuter p(4);
    permuter copy = p.transpose(1, 3);
    EXPECT_EQ(values_of(p), (V{0, 3, 2, 1}));
    EXPECT_EQ(values_of(copy), (V{0, 3, 2, 1}));
    EXPECT_NE(copy.values, p.values);
    copy.values[0] = 7;
    EXPECT_EQ(values_of(p), (V{0, 3, 2, 1}));

    permuter same = p.transpose(2, 2);
    EXPECT_EQ(values_of(p), (V{0, 3, 2, 1}));
    EXPECT_EQ(values_of(same), (V{0, 3, 2, 1}));
}

// The repeated 1 tells the two meanings apart: exchanging positions 0 and 1 would leave (1, 1, 0),
// while turning each 0 into 1 and each 1 into 0 gives (0, 0, 1).
TEST(permuter, transpose_exchanges_values_not_positions) {
    permuter p(3);
    p.values[0] = 1;
    p.values[1] = 1;
    p.values[2] = 0;
    p.transpose(0, 1);
    EXPECT_EQ(values_of(p), (V{0, 0, 1}));
}

TEST(permuter, assignment_takes_size_and_values_of_the_right_hand_side) {
    permuter small(3);
    permuter large(5);
    large.transpose(0, 4);
    permuter returned = (small = large);
    EXPECT_EQ(values_of(small), (V{4, 1, 2, 3, 0}));
    EXPECT_EQ(values_of(returned), (V{4, 1, 2, 3, 0}));
    EXPECT_NE(small.values, large.values);

    // Self-assignment must not release the array before reading from it.
    small = small;
    EXPECT_EQ(values_of(small), (V{4, 1, 2, 3, 0}));

    permuter empty(0);
    permuter copy_of_empty(empty);
    small = empty;
    EXPECT_EQ(small.size, 0u);
    EXPECT_EQ(copy_of_empty.size, 0u);
}

TEST(permuter, the_order_the_solver_uses_it_in) {
    permuter p(3);
    // The steps are (0, 1, 2), (2, 1, 0), then (1, 2, 0). Exchanging positions in the second step
    // would give (2, 0, 1).
    p = p.transpose(0, 2);
    p = p.transpose(1, 2);
    EXPECT_EQ(values_of(p), (V{1, 2, 0}));
}

struct bad_index {
    std::uint32_t size, i, j;
};

class permuter_index : public ::testing::TestWithParam<bad_index> {};

TEST_P(permuter_index, out_of_range_shows_the_message_and_ends_the_process_with_minus_one) {
    const bad_index c = GetParam();
    // The statement runs in a child process, so ending it does not end the test run. An exit
    // status keeps only the low 8 bits, which turns -1 into 255, and the text is matched against
    // the child's stderr.
    EXPECT_EXIT(
        {
            permuter p(c.size);
            p.transpose(c.i, c.j);
        },
        ::testing::ExitedWithCode(255), "Индекс i или j выходит за размеры перестановки");
}

// An index equal to the size is the first one out of range, an empty permutation has no valid
// index, and 0xFFFFFFFF would pass an upper bound check if it were read as signed -1.
INSTANTIATE_TEST_SUITE_P(cases, permuter_index,
                         ::testing::Values(bad_index{4, 4, 0}, bad_index{4, 0, 4}, bad_index{0, 0, 0},
                                           bad_index{4, 0xFFFFFFFFu, 1}));

}  // namespace
