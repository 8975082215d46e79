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

}  // namespace
