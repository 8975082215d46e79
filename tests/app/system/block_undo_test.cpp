// The block undo both front ends use: one step a block change, only the fields it changed.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "system/block_undo.h"

namespace {

using change = block_undo::change;

// A grid with "0,0" in each field except those given, so a test names only what differs.
std::array<std::string, field_count> texts(const std::vector<change>& given = {}) {
    std::array<std::string, field_count> all;
    all.fill("0,0");
    for (const change& c : given) all[c.index] = c.text;
    return all;
}

// Plays the front end's part: the undo only returns the changes, and the caller writes them into
// its fields.
void make(std::array<std::string, field_count>& fields, const std::vector<change>& changes) {
    for (const change& c : changes) fields[c.index] = c.text;
}

TEST(block_undo, a_step_changes_only_the_fields_whose_text_differs_and_puts_them_back) {
    block_undo undo;
    auto fields = texts({{0, "1"}, {271, "7"}});
    // Field 0 already holds "1" and is left out; the other three keep the order in which they were
    // given.
    const std::vector<change> made = undo.apply(fields, {{0, "1"}, {1, "2"}, {271, "0,0"}, {256, "3"}});
    EXPECT_EQ(made, (std::vector<change>{{1, "2"}, {271, "0,0"}, {256, "3"}}));
    ASSERT_TRUE(undo.pending());
    make(fields, made);
    // The changes come back in reverse order with the texts that stood before them.
    const std::vector<change> back = undo.undo();
    EXPECT_EQ(back, (std::vector<change>{{256, "0,0"}, {271, "7"}, {1, "0,0"}}));
    make(fields, back);
    EXPECT_EQ(fields, texts({{0, "1"}, {271, "7"}}));
    EXPECT_FALSE(undo.pending());
    EXPECT_TRUE(undo.undo().empty());
}

TEST(block_undo, a_change_that_changes_nothing_is_no_step) {
    block_undo undo;
    EXPECT_TRUE(undo.apply(texts(), {{5, "0,0"}, {6, "0,0"}}).empty());
    EXPECT_TRUE(undo.apply(texts(), {}).empty());
    EXPECT_FALSE(undo.pending());
}

TEST(block_undo, steps_come_back_last_first_until_an_ordinary_edit_forgets_them) {
    block_undo undo;
    auto fields = texts();
    make(fields, undo.apply(fields, {{0, "1"}, {1, "1"}}));
    make(fields, undo.apply(fields, {{1, "2"}, {2, "2"}}));
    // Takes back the second step alone: field 1 returns to the "1" of the first step, not to
    // "0,0".
    make(fields, undo.undo());
    EXPECT_EQ(fields, texts({{0, "1"}, {1, "1"}}));
    make(fields, undo.apply(fields, {{3, "3"}}));
    // Two steps are waiting here, the first and the third. Both are dropped, and the fields keep
    // their texts.
    undo.forget();
    EXPECT_FALSE(undo.pending());
    EXPECT_TRUE(undo.undo().empty());
    EXPECT_EQ(fields, texts({{0, "1"}, {1, "1"}, {3, "3"}}));
}

TEST(block_undo, a_field_named_twice_gets_its_first_text_back) {
    block_undo undo;
    auto fields = texts();
    // Each entry is compared with what the entries before it leave, so the second "b" is no
    // change. Undoing in reverse goes from "b" to "a" and then to "0,0"; in the other order the
    // field would end at "a".
    const std::vector<change> made = undo.apply(fields, {{4, "a"}, {4, "b"}, {4, "b"}});
    EXPECT_EQ(made, (std::vector<change>{{4, "a"}, {4, "b"}}));
    make(fields, made);
    make(fields, undo.undo());
    EXPECT_EQ(fields, texts());
}

TEST(block_undo, an_index_beyond_the_grid_is_the_caller_s_fault) {
    block_undo undo;
    // The index is one past the last field. The valid entry before it must leave no step behind
    // either: the change is recorded whole or not at all.
    EXPECT_THROW(undo.apply(texts(), {{0, "1"}, {field_count, "1"}}), std::out_of_range);
    EXPECT_FALSE(undo.pending());
}

}  // namespace
