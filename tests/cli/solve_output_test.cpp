// What the terminal prints is made from one solve: the report and the JSON describe the
// very run whose X is printed.
#include <gtest/gtest.h>

#include <string>

#include "solve_output.h"
#include "system/system_text.h"

namespace {

TFormatSettings point() {
    TFormatSettings settings;
    settings.DecimalSeparator = ".";
    return settings;
}

// The run's X changed after the solve: were anything solved again, the printed report
// would show the solve's own X.
TEST(solve_output, describes_the_run_it_is_given_without_solving_again) {
    const field_texts fields = fields_from_text("2;1;3\n1;3;4\n");
    solve_trace trace;
    solve_outcome outcome = solve_quietly(fields, point(), &trace);
    ASSERT_EQ(outcome.what, solve_outcome::kind::solved);
    ASSERT_EQ(outcome.x[0], "1.00000000");
    outcome.x[0] = "2.00000000";
    outcome.x_values[0] = 2.0;

    command_line report;
    report.report = true;
    const solve_output text = present_solve(outcome, trace, report, point());
    EXPECT_EQ(text.status, exit_solved);
    EXPECT_TRUE(text.out.starts_with("2.00000000\n1.00000000\n")) << text.out;
    // |2·2 + 1·1 − 3| = 2 in the first equation.
    EXPECT_NE(text.out.find("Невязка max|A·X − Y| по уравнениям 1–2: 2 "), std::string::npos) << text.out;

    command_line json;
    json.json = true;
    const solve_output object = present_solve(outcome, trace, json, point());
    EXPECT_NE(object.out.find("\"x\":[\"2.00000000\",\"1.00000000\""), std::string::npos) << object.out;
    EXPECT_NE(object.out.find("\"residual\":2,"), std::string::npos) << object.out;
}

TEST(solve_output, no_solution_prints_the_message_and_the_report_alone) {
    const field_texts fields = fields_from_text("1;1;1\n2;2;3\n");
    solve_trace trace;
    const solve_outcome outcome = solve_quietly(fields, point(), &trace);
    command_line report;
    report.report = true;
    const solve_output text = present_solve(outcome, trace, report, point());
    EXPECT_EQ(text.status, exit_no_solution);
    EXPECT_EQ(text.error_line, "Линейная система не имеет решения");
    EXPECT_TRUE(text.out.starts_with("Система в работе")) << text.out;
}

// X's lines: with the steps only those of the unknowns in use, before the cards; any other
// run prints all 16.
TEST(solve_output, x_with_the_steps_has_a_line_per_unknown_in_use) {
    const field_texts fields = fields_from_text("2 1 -1 8\n-3 -1 2 -11\n-2 1 2 -3\n");
    solve_trace trace;
    const solve_outcome outcome = solve_quietly(fields, point(), &trace);
    ASSERT_EQ(outcome.what, solve_outcome::kind::solved);
    const auto options = [](bool report, bool exact, bool steps) {
        command_line o;
        o.report = report;
        o.exact = exact;
        if (steps) o.steps = steps_method::gauss_jordan;
        return o;
    };
    const struct {
        const char* name;
        command_line options;
        std::string x;
    } cases[] = {
        {"plain", options(false, false, false), "2.00000000\n3.00000000\n-1.00000000\n"},
        {"--report", options(true, false, false), "2.00000000\n3.00000000\n-1.00000000\n"},
        {"--exact", options(false, true, false), "2\n3\n-1\n"},
        {"--steps", options(false, false, true), "2.00000000\n3.00000000\n-1.00000000\n"},
        {"--steps --report", options(true, false, true), "2.00000000\n3.00000000\n-1.00000000\n"},
        {"--steps --exact", options(false, true, true), "2\n3\n-1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const solve_output printed = present_solve(outcome, trace, c.options, point());
        EXPECT_EQ(printed.status, exit_solved);
        ASSERT_TRUE(printed.out.starts_with(c.x)) << printed.out.substr(0, 200);
        const std::string rest = printed.out.substr(c.x.size());
        if (c.options.steps) {
            // The cards or the report follow at once, after one empty line.
            EXPECT_TRUE(rest.starts_with("\n") && rest.size() > 1 && rest[1] != '0' && rest[1] != '\n') << rest.substr(0, 80);
        } else {
            std::string zeros;
            for (int i = 3; i < 16; ++i) zeros += c.options.exact ? "0\n" : "0.00000000\n";
            EXPECT_TRUE(rest.starts_with(zeros)) << rest.substr(0, 80);
            EXPECT_EQ(rest.size() == zeros.size(), !c.options.report);
        }
    }
}

}  // namespace
