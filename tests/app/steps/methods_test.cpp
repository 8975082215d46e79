// The table of methods: names and captions each once, the lookups both ways, each row's
// builder giving that method's steps, and what a method may need of the system.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "message_recorder.h"
#include "steps/methods.h"
#include "steps/solution_steps.h"
#include "steps/writers.h"
#include "typed_system.h"

namespace {

TEST(steps_methods, name_and_caption_each_method_once) {
    std::set<std::string_view> names;
    std::set<std::string_view> captions;
    for (const steps_method_entry& row : steps_methods()) {
        EXPECT_FALSE(row.name.empty());
        EXPECT_FALSE(row.caption.empty());
        EXPECT_FALSE(row.words.empty());
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(captions.insert(row.caption).second) << row.caption;
        EXPECT_EQ(steps_method_named(row.name), &row);
        EXPECT_EQ(&steps_method_row(row.id), &row);
        EXPECT_NE(steps_builder_of(row.id), nullptr) << row.name;
    }
    for (const char* unknown : {"", "Gauss", "gauss ", "gauss-jordan=1", "jordan"}) EXPECT_EQ(steps_method_named(unknown), nullptr) << unknown;
    // The names in the table's order, as a sentence lists them: "a, b или c".
    std::string sentence;
    const auto rows = steps_methods();
    for (std::size_t k = 0; k < rows.size(); ++k) sentence += (k == 0 ? "" : k + 1 == rows.size() ? " или " : ", ") + std::string(rows[k].name);
    EXPECT_EQ(steps_method_names(), sentence);
    EXPECT_EQ(steps_method_names().rfind("gauss-jordan, gauss", 0), 0u);
}

// Each row's steps are of that method, named so in the JSON and in the first card's words.
TEST(steps_methods, build_their_own_steps) {
    for (const steps_method_entry& row : steps_methods()) {
        const solution_steps steps = steps_of({{{"2", "1"}}}, row.id);
        EXPECT_EQ(steps.method, row.id);
        EXPECT_NE(steps_json(steps).find("\"method\":\"" + std::string(row.name) + "\""), std::string::npos) << row.name;
        EXPECT_NE(steps_text(steps, steps_numbers::fractions, comma()).find("  Решение " + std::string(row.words) + ".\n"),
                  std::string::npos)
            << row.name;
    }
}

TEST(steps_methods, refuse_a_system_they_cannot_take) {
    struct refusal_case {
        steps_need needs;
        system_block system;
        bool refused;
    };
    for (const refusal_case& c : {refusal_case{steps_need::any_system, {2, 3}, false}, refusal_case{steps_need::any_system, {0, 0}, false},
                                  refusal_case{steps_need::square_a, {3, 3}, false}, refusal_case{steps_need::square_a, {2, 3}, true},
                                  refusal_case{steps_need::square_a, {3, 2}, true}}) {
        const steps_method_entry method{steps_methods().front().id, "scratch", "Проба", "пробой", c.needs, steps_ways::none};
        const auto refusal = steps_refusal(method, c.system);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.system.equations << " x " << c.system.unknowns;
        if (refusal) {
            EXPECT_EQ(*refusal, "Шаги не записаны: метод «Проба» решает только систему с квадратной матрицей A, а в этой уравнений " +
                                    std::to_string(c.system.equations) + ", неизвестных " + std::to_string(c.system.unknowns) + ".");
        }
    }
}

}  // namespace
