/*
 * Exercises the solve command from field texts to the sixteen result texts, along with the
 * rounding to 14 decimals. Tables of cases name the changed fields the way the window does;
 * window_fields turns them into the array the command takes, and each case expects either results
 * or an exception with the index of the failing field. Separate tests cover the message for an
 * unsolvable system, absent fields and the exact bits that the rounding returns.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "answer/solve_command.h"
#include "exceptions.h"
#include "message_recorder.h"

namespace {

// Field index of a name as the window names its fields: a0101 … a1616, y01 … y16.
std::size_t field_index(const std::string& name) {
    // Rows and columns are two digits each, counted from 1, and A is stored row by row: a0203
    // gives (2 − 1)·16 + 3 − 1 = 18. Y follows the 256 coefficients, so y02 gives 257.
    if (name[0] == 'a') return (std::stoul(name.substr(1, 2)) - 1) * 16 + std::stoul(name.substr(3, 2)) - 1;
    return 256 + std::stoul(name.substr(1, 2)) - 1;
}

// Every field "0,0" but the ones named, as in a fresh window.
struct window_fields {
    explicit window_fields(const std::map<std::string, std::string>& changed) {
        texts.fill("0,0");
        for (const auto& [name, text] : changed) texts[field_index(name)] = text;
        // The array passed to the command is filled last, once the changed texts are in place.
        for (std::size_t i = 0; i < field_count; ++i) views[i] = texts[i];
    }
    std::array<std::string, field_count> texts;
    field_texts views;
};

// Keys are row numbers from 1. The zeros are written with a comma, so this helper fits only cases
// whose separator is a comma.
std::vector<std::string> zeros_but(const std::map<int, std::string>& shown) {
    std::vector<std::string> out(16, "0,00000000");
    for (const auto& [row, text] : shown) out[row - 1] = text;
    return out;
}

// An empty error means that results are expected. A failing_field equal to field_count marks an
// error that belongs to no field, and the index is then not compared.
struct click_case {
    const char* name;
    std::map<std::string, std::string> fields;
    std::string separator;
    std::vector<std::string> results;  // empty when an error is expected
    std::string error = {};
    std::size_t failing_field = 0;
};

class solve_command_cases : public ::testing::TestWithParam<click_case> {};

TEST_P(solve_command_cases, gives_the_results_or_the_first_error) {
    const click_case& c = GetParam();
    window_fields fields(c.fields);
    TFormatSettings settings;
    settings.DecimalSeparator = c.separator;
    // A value outside the 272 valid indices, so the check for field 0 cannot pass merely because
    // the command left the variable untouched.
    std::size_t failing = 9999;
    if (c.error.empty()) {
        const auto results = solve_command(fields.views, settings, &failing);
        ASSERT_TRUE(results.has_value());
        EXPECT_EQ(std::vector<std::string>(results->begin(), results->end()), c.results);
    } else {
        try {
            solve_command(fields.views, settings, &failing);
            // Reached only when the call returns normally; without it a case expecting an error
            // would pass in silence.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.error);
            if (c.failing_field != field_count) {
                EXPECT_EQ(failing, c.failing_field);
            }
        }
    }
}

const std::map<std::string, std::string> help_example = {
    {"a0101", "1,5"}, {"a0102", "-0,736"}, {"a0103", "1"}, {"a0203", "-1"}, {"y02", "1,37011"}};

// Covers reading, rounding and display in turn. 123456,123456789 is shown as 123456,12345680: 13
// significant digits are kept and the last place is filled with a zero. A lone separator and "1E"
// are accepted as numbers, the latter as 1, since Y = 2 yields 2. 1e400 is readable but too large
// for a double, hence an overflow, while 1e5000 is refused as text. The indices follow the layout
// of the grid: a0205 is 20, a1616 is 255, y01 is 256 and y16 is 271.
INSTANTIATE_TEST_SUITE_P(
    table, solve_command_cases,
    ::testing::Values(
        click_case{"untouched_comma", {}, ",", zeros_but({})},
        click_case{"untouched_full_stop", {}, ".", {}, "'0,0' is not a valid floating point value", 0},
        click_case{"help_example", help_example, ",", zeros_but({{1, "0,91340667"}, {3, "-1,37011000"}})},
        // The 14-decimal rounding decides the 8th decimal here.
        click_case{"rounding_before_display", {{"a0101", "1"}, {"y01", "0,123456785000001"}}, ",",
                   zeros_but({{1, "0,12345678"}})},
        click_case{"rounding_tie_upwards", {{"a0101", "1"}, {"y01", "50,123456784999995"}}, ",",
                   zeros_but({{1, "50,12345679"}})},
        click_case{"tiny_negative_is_zero", {{"a0101", "1"}, {"y01", "-0,000000000000003"}}, ",", zeros_but({})},
        click_case{"small_negative", {{"a0101", "1"}, {"y01", "-0,000000006"}}, ",", zeros_but({{1, "-0,00000001"}})},
        click_case{"thirteen_digits", {{"a0101", "1"}, {"y01", "123456,123456789"}}, ",",
                   zeros_but({{1, "123456,12345680"}})},
        click_case{"scientific", {{"a0101", "1"}, {"y01", "25000000000000"}}, ",", zeros_but({{1, "2,5E13"}})},
        click_case{"blanks_separator_exponent", {{"a0101", " 2,5 "}, {"a0202", ","}, {"a0303", "1E"}, {"y01", "5"}, {"y03", "2"}},
                   ",", zeros_but({{1, "2,00000000"}, {3, "2,00000000"}})},
        click_case{"only_the_first_error", {{"a0101", "abc"}, {"y16", "xyz"}}, ",", {},
                   "'abc' is not a valid floating point value", 0},
        click_case{"empty", {{"a0205", ""}}, ",", {}, "'' is not a valid floating point value", 20},
        click_case{"blanks", {{"a0101", "   "}}, ",", {}, "'   ' is not a valid floating point value", 0},
        click_case{"inner_blank", {{"a1616", "2 5"}}, ",", {}, "'2 5' is not a valid floating point value", 255},
        click_case{"trailing_letter", {{"y01", "2,5x"}}, ",", {}, "'2,5x' is not a valid floating point value", 256},
        click_case{"second_separator", {{"y16", "1,5,5"}}, ",", {}, "'1,5,5' is not a valid floating point value", 271},
        click_case{"beyond_double", {{"a0101", "1e400"}}, ",", {}, "Floating point overflow", 0},
        click_case{"beyond_extended", {{"a0101", "1e5000"}}, ",", {}, "'1e5000' is not a valid floating point value", 0},
        // The solve itself overflows: 1e308 / 1e-7.
        click_case{"overflow_in_the_solve", {{"a0101", "0,0000001"}, {"y01", "1e308"}}, ",", {}, "Floating point overflow",
                   field_count},
        // The rounding step overflows: 1e300 * 1e14.
        click_case{"overflow_in_the_rounding", {{"a0101", "1"}, {"y01", "1e300"}}, ",", {}, "Floating point overflow",
                   field_count}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(solve_command, an_inconsistent_system_gives_no_results_after_the_message) {
    // With A all zeros the first equation reads 0 = 1. This ending is a message and an empty
    // optional, not an exception as for a bad field.
    window_fields fields(std::map<std::string, std::string>{{"y01", "1"}});
    message_recorder messages;
    EXPECT_FALSE(solve_command(fields.views, TFormatSettings{}).has_value());
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Линейная система не имеет решения"});
}

TEST(solve_command, absent_fields_are_zero_whatever_the_separator) {
    // Under a full stop the text "0,0" is an error, as untouched_full_stop shows, so a grid of
    // absent fields must not be treated as if it held that text. Only A[1][1] = 1 and Y[1] = 2 are
    // given, hence X[1] = 2.
    field_texts fields;  // all absent
    const std::string one = "1", two = "2";
    fields[0] = one;
    fields[256] = two;
    TFormatSettings full_stop;
    full_stop.DecimalSeparator = ".";
    const auto results = solve_command(fields, full_stop);
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ((*results)[0], "2.00000000");
    EXPECT_EQ((*results)[15], "0.00000000");
}

// Lets the test tell 0.0 from −0.0, which compare equal as doubles.
std::uint64_t bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

TEST(round_to_14_decimals, rounds_to_the_nearest_multiple_with_ties_upwards) {
    struct rounding_case {
        double x, expected;
    };
    for (const rounding_case& c : {
             rounding_case{0.0, 0.0},
             rounding_case{-0.0, 0.0},  // never -0.0
             rounding_case{-5e-15, 0.0},
             rounding_case{-3e-15, 0.0},
             rounding_case{5e-15, 1e-14},  // the double nearest 5e-15 lies just above the tie
             rounding_case{0.123456785000001, 0.123456785},
             rounding_case{50.123456784999995, 50.123456785},
             rounding_case{0x1p-15, 3.051757813e-05},    // x * 1e14 is exactly ...812.5: up
             rounding_case{-0x1p-15, -3.051757812e-05},  // ... and -...812.5: up as well
             rounding_case{-1.37011, -1.37011},
             rounding_case{123456.123456789, 123456.123456789},
             rounding_case{1.7e294, 1.7e294},
         })
        EXPECT_EQ(bits(round_to_14_decimals(c.x)), bits(c.expected)) << c.x;
    // Scaling by 1e14 gives 1.8e308, just past the largest double, about 1.797e308. The 1.7e294 in
    // the table scales to 1.7e308 and still fits, so the limit is tested from both sides.
    EXPECT_THROW(round_to_14_decimals(1.8e294), EOverflow);
    EXPECT_THROW(round_to_14_decimals(-1.8e294), EOverflow);
}

}  // namespace
