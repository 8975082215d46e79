// What the page and the terminal present after a click: the X texts, the error display's
// text with the field that failed, or the core's message, never shown meanwhile.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "answer/solve_outcome.h"
#include "message_recorder.h"

namespace {

// failing_field is compared only for errors and x1 only for solved cases, so the defaults serve
// the other kinds. For an error, field_count says that no field is to blame.
struct outcome_case {
    const char* name;
    std::map<std::size_t, std::string> fields;  // by index; every other field absent (zero)
    solve_outcome::kind what;
    std::string text;
    std::size_t failing_field = field_count;
    std::string x1 = {};
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// a dump of the object's bytes.
void PrintTo(const outcome_case& c, std::ostream* os) { *os << c.name; }

class outcome : public ::testing::TestWithParam<outcome_case> {};

TEST_P(outcome, is_what_the_window_would_show) {
    const outcome_case& c = GetParam();
    field_texts fields{};
    for (const auto& [index, text] : c.fields) fields[index] = text;
    TFormatSettings settings;
    settings.DecimalSeparator = ",";
    message_recorder shown;
    // Errors come back as part of the outcome here, where solve_command throws them, so no try
    // block is needed.
    const solve_outcome got = solve_quietly(fields, settings);
    EXPECT_EQ(got.what, c.what);
    EXPECT_EQ(got.text, c.text);
    if (c.what == solve_outcome::kind::error) {
        EXPECT_EQ(got.failing_field, c.failing_field);
    }
    if (c.what == solve_outcome::kind::solved) {
        EXPECT_EQ(got.x[0], c.x1);
    }
    EXPECT_TRUE(shown.shown.empty()) << "the core's message reached the presenter";
}

// Coefficients are read before the right-hand side: the bad field in row 16 of A is reported ahead
// of the one in row 4 of Y. In the overflow case 1e308 / 1e-6 = 1e314 exceeds a double although
// both fields are readable.
INSTANTIATE_TEST_SUITE_P(
    table, outcome,
    ::testing::Values(
        outcome_case{"solved", {{field_index(0, 0), "4"}, {field_index(0, y_column), "1"}},
                     solve_outcome::kind::solved, "", field_count, "0,25000000"},
        outcome_case{"the_first_bad_field_in_the_solves_order",
                     {{field_index(3, y_column), "y"}, {field_index(15, 2), "a"}}, solve_outcome::kind::error,
                     "'a' is not a valid floating point value.", field_index(15, 2)},
        outcome_case{"overflow_names_no_field", {{field_index(0, 0), "1e-6"}, {field_index(0, y_column), "1e308"}},
                     solve_outcome::kind::error, "Floating point overflow."},
        outcome_case{"no_solution", {{field_index(0, y_column), "1"}}, solve_outcome::kind::no_solution,
                     "Линейная система не имеет решения"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
