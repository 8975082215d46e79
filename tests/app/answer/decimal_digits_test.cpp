// The report's digits, on the road this build takes; CMake builds it a second time on the
// printf road that the WebAssembly build takes.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include "answer/decimal_digits.h"
#include "number_text.h"

namespace {

struct digits_case {
    double value;
    int significant;
    std::string digits;
    int exponent;
};

TEST(decimal_digits, rounds_correctly_to_the_digits_asked_for) {
    const digits_case cases[] = {
        {1e-7, 3, "100", -7},          {3.2, 3, "320", 0},         {-0.5, 1, "5", -1},
        {9.995, 3, "999", 0},           // 9.995 is a little below 9.995 as a double
        {9.9951, 3, "100", 1},          {5.10702591327572e-15, 3, "511", -15},
        {DBL_MAX, 3, "180", 308},       {4.9406564584124654e-324, 2, "49", -324},
        {123456789.0, 17, "12345678900000000", 8},
    };
    for (const digits_case& c : cases) {
        const decimal_digits d = scientific_digits(c.value, c.significant);
        EXPECT_EQ(d.digits, c.digits) << c.value;
        EXPECT_EQ(d.exponent, c.exponent) << c.value;
    }
}

TEST(decimal_digits, the_shortest_text_reads_back_as_the_same_double) {
    TFormatSettings point;
    point.DecimalSeparator = ".";
    EXPECT_EQ(shortest_number_text(0.0), "0");
    EXPECT_EQ(shortest_number_text(-3.0).front(), '-');
    std::mt19937_64 random(25);
    for (int i = 0; i < 2000; ++i) {
        const double value = std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random),
                                        std::uniform_int_distribution<int>(-1070, 1020)(random));
        const std::string text = shortest_number_text(value);
        EXPECT_EQ(StrToFloat(text, point), value) << text;
        // std::to_chars writes an integral double of up to 21 digits in full: still short.
        EXPECT_LE(text.size(), 24u) << text;
    }
    EXPECT_EQ(StrToFloat(shortest_number_text(0.49066666666666664), point), 0.49066666666666664);
    const std::string tolerance = shortest_number_text(1e-7);
    EXPECT_TRUE(tolerance == "1e-07" || tolerance == "1e-7") << tolerance;
}

}  // namespace
