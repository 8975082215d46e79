#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "window/commands.h"

namespace {

// Alt with a letter must lead to one item: every access key stands in its caption, and no
// two items of one menu, nor two menus, share one.
TEST(commands, access_keys_stand_in_their_captions_and_are_unique_per_menu) {
    std::set<std::pair<menu_id, std::string_view>> keys;
    for (const command& c : commands) {
        EXPECT_FALSE(c.access_key.empty()) << c.name;
        EXPECT_NE(c.caption.find(c.access_key), std::string_view::npos) << c.name;
        if (c.offered & in_menu_bar) {
            EXPECT_TRUE(keys.insert({c.menu, c.access_key}).second) << c.name;
        }
    }
    std::set<std::string_view> menu_keys;
    for (const menu& m : menus) {
        EXPECT_NE(m.caption.find(m.access_key), std::string_view::npos) << m.caption;
        EXPECT_TRUE(menu_keys.insert(m.access_key).second) << m.caption;
    }
}

TEST(commands, marked_caption_puts_the_mark_before_the_first_occurrence) {
    EXPECT_EQ(marked_caption("Файл", "Ф"), "&Файл");
    EXPECT_EQ(marked_caption("Копировать столбец X", "б"), "Копировать стол&бец X");
    EXPECT_EQ(marked_caption("A & B", "B"), "A && &B");
    EXPECT_EQ(marked_caption("Выход", ""), "Выход");
    EXPECT_EQ(marked_caption("Выход", "Я"), "Выход");
}

}  // namespace
