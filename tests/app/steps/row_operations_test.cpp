// The row operations on exact matrices of any shape, and the taught eliminations replayed
// on them: each card's matrix is the one before with the card's operations applied.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "message_recorder.h"
#include "steps/row_operations.h"
#include "steps/solution_steps.h"
#include "typed_system.h"

namespace {

// Fills `exact` row by row with denominator 1 and leaves the last member of the matrix empty.
// Nothing compares the count of values with rows × columns, so a caller must pass exactly that
// many.
step_matrix of_integers(std::size_t rows, std::size_t columns, const std::vector<long>& values) {
    step_matrix m{rows, columns, {}, {}};
    for (const long v : values) m.exact.push_back({v, 1});
    return m;
}

// `expected` is flat, row after row, in lowest terms; an entry of one number, such as {5}, leaves
// the denominator to its default.
struct operation_case {
    const char* name;
    row_operation operation;
    std::vector<exact_fraction> expected;  // the 2 x 4 matrix after it
};

TEST(row_operations, change_what_they_say_and_nothing_else) {
    // [1 2 | 3 4; 5 6 | 7 8], two rows of four: a shape of [A | E].
    const step_matrix start = of_integers(2, 4, {1, 2, 3, 4, 5, 6, 7, 8});
    // For add, the first index is the row changed and the second the row added: with rows 1 and 0
    // and factor −5, 5 − 5·1 = 0 and 8 − 5·4 = −12. The column swap of 0 and 3 crosses the bar, so
    // it also shows that Y's column gets no special treatment.
    const operation_case cases[] = {
        {"swap", {row_operation::kind::swap, 0, 1, {}, 0.0}, {{5}, {6}, {7}, {8}, {1}, {2}, {3}, {4}}},
        {"scale", {row_operation::kind::scale, 1, 1, {-1, 5}, 0.0}, {{1}, {2}, {3}, {4}, {-1}, {-6, 5}, {-7, 5}, {-8, 5}}},
        {"add", {row_operation::kind::add, 1, 0, {-5, 1}, 0.0}, {{1}, {2}, {3}, {4}, {0}, {-4}, {-8}, {-12}}},
        {"add_a_fraction", {row_operation::kind::add, 0, 1, {1, 2}, 0.0}, {{7, 2}, {5}, {13, 2}, {8}, {5}, {6}, {7}, {8}}},
        {"swap_columns", {row_operation::kind::swap_columns, 0, 3, {}, 0.0}, {{4}, {2}, {3}, {1}, {8}, {6}, {7}, {5}}},
    };
    for (const operation_case& c : cases) {
        step_matrix m = start;
        apply(c.operation, m);
        EXPECT_EQ(m.rows, 2u) << c.name;
        EXPECT_EQ(m.columns, 4u) << c.name;
        EXPECT_EQ(m.exact, c.expected) << c.name;
    }
}

// Replays the operations of each step on the start matrix and compares exactly, without a
// tolerance. The ASSERT leaves only this helper, so the caller goes on to its next system.
void expect_replayed(const std::vector<std::vector<std::string>>& rows, steps_method method, const std::string& name) {
    const solution_steps s = steps_of({rows}, method);
    ASSERT_EQ(s.what, solution_steps::status::computed) << name;
    step_matrix m = s.start;
    EXPECT_EQ(m.rows, s.equations) << name;
    EXPECT_EQ(m.columns, s.unknowns + 1) << name;
    for (std::size_t k = 0; k < s.steps.size(); ++k) {
        for (const row_operation& op : s.steps[k].operations) apply(op, m);
        EXPECT_EQ(m.exact, s.steps[k].after.exact) << name << ": step " << k + 1;
        // Continuing from the card's own matrix keeps one wrong step from failing all the later
        // ones.
        m = s.steps[k].after;
    }
}

TEST(row_operations, replay_the_taught_eliminations) {
    const std::vector<std::vector<std::vector<std::string>>> table = {
        {{"1,5", "-0,736", "1", "0"}, {"0", "0", "-1", "1,37011"}},
        {{"2", "1", "-1", "1"}, {"1", "3", "2", "2"}, {"3", "-1", "4", "0"}},
        {{"0", "1", "2"}, {"1", "0", "3"}},
        {{"1", "2", "3"}, {"2", "4", "6"}},
        {{"1", "1", "2"}, {"2", "2", "5"}},
        {{"1E-3", "7", "1"}, {"2,5E4", "0,01", "0"}, {"3", "3", "3"}},
    };
    // The fixed seed lets a failing system be found again by its number: 0 to 5 are the table, 6
    // to 35 the random ones.
    std::mt19937 random(41);
    std::vector<std::vector<std::vector<std::string>>> systems = table;
    for (int k = 0; k < 30; ++k) {
        const std::size_t m = 1 + random() % 6;
        const std::size_t n = 1 + random() % 6;
        std::vector<std::vector<std::string>> rows(m);
        for (auto& row : rows)
            for (std::size_t j = 0; j <= n; ++j) row.push_back(random() % 3 == 0 ? "0" : std::to_string(static_cast<int>(random() % 19) - 9) + "," + std::to_string(random() % 100));
        // A repeated equation leaves a zero row, so rank-deficient systems are replayed too.
        if (m > 1 && k % 3 == 0) rows.back() = rows.front();
        systems.push_back(rows);
    }
    for (std::size_t k = 0; k < systems.size(); ++k)
        for (const steps_method method : {steps_method::gauss_jordan, steps_method::gauss})
            expect_replayed(systems[k], method, "system " + std::to_string(k) + " " + std::string(steps_method_row(method).name));
}

}  // namespace
