#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions.h"
#include "floating_point.h"
#include "fraction_text.h"
#include "number_text.h"

namespace {

TFormatSettings settings(std::string separator, bool fractions) {
    TFormatSettings s;
    s.DecimalSeparator = std::move(separator);
    s.Fractions = fractions;
    return s;
}

const TFormatSettings comma_off = settings(",", false);
const TFormatSettings comma_on = settings(",", true);
const TFormatSettings point_on = settings(".", true);

std::string digits(const TDecimalText& d) {
    return std::string(d.head) + std::string(d.tail);
}

// What a reading gives, as one comparable text: the double's bits, or the exception's
// kind and message.
std::string outcome(std::string_view text, const TFormatSettings& s, bool exact_too) {
    try {
        TFractionText exact;
        const double v = exact_too ? StrToFraction(text, s, &exact) : StrToFraction(text, s);
        return "value " + std::to_string(std::bit_cast<std::uint64_t>(v));
    } catch (const EConvertError& e) {
        return "convert " + e.Message();
    } catch (const EMathError& e) {
        return "math " + e.Message();
    }
}

std::string float_outcome(std::string_view text, const TFormatSettings& s) {
    try {
        return "value " + std::to_string(std::bit_cast<std::uint64_t>(StrToFloat(text, s)));
    } catch (const EConvertError& e) {
        return "convert " + e.Message();
    } catch (const EMathError& e) {
        return "math " + e.Message();
    }
}

// Texts a field may hold, of every kind the number grammar and its refusals know, and
// fraction-like ones.
const std::vector<std::string> field_texts = {
    "0,0", " 2,5 ", "-0,75", "+3", "1,5E-3", "1e3", "12,", ",5", ",", "-0", "", "   ", "abc", "2 5", "2,5x",
    "1,5,5", "1e400", "1e5000", "1e-1000", "2.5", "1/3", "-2/5", "1,5/4", "1/-2", " 1 / 2", "1/2/3", "1/0", "1/",
    "/2", "1/1e-400", "1e400/1", std::string(5000, '9') + "/1",
};

// Off, the field reader is StrToFloat to the bit and to the message, and on, a text
// without "/" too.
TEST(fraction_text, without_the_choice_or_a_bar_is_str_to_float) {
    for (const std::string& text : field_texts) {
        EXPECT_EQ(outcome(text, comma_off, false), float_outcome(text, comma_off)) << text;
        EXPECT_EQ(outcome(text, comma_off, true), float_outcome(text, comma_off)) << text;
        if (text.find('/') == std::string::npos) {
            EXPECT_EQ(outcome(text, comma_on, false), float_outcome(text, comma_on)) << text;
            EXPECT_EQ(outcome(text, comma_on, true), float_outcome(text, comma_on)) << text;
        }
    }
}

struct accepted_case {
    std::string text;
    const TFormatSettings* settings;
    double numerator;
    double denominator;
    bool negative;
    std::string numerator_digits;
    std::ptrdiff_t numerator_exponent;
    std::string denominator_digits;
    std::ptrdiff_t denominator_exponent;
};

// The value is the 64-bit quotient of the parts' doubles, the exact value the parts as typed.
TEST(fraction_text, reads_a_fraction_as_its_two_parts) {
    const std::vector<accepted_case> cases = {
        {"1/3", &comma_on, 1, 3, false, "1", 1, "3", 1},
        {"-2/5", &comma_on, -2, 5, true, "2", 1, "5", 1},
        {"+2/5", &comma_on, 2, 5, false, "2", 1, "5", 1},
        {"1,5/4", &comma_on, 1.5, 4, false, "15", 1, "4", 1},
        {"1.5/4", &point_on, 1.5, 4, false, "15", 1, "4", 1},
        {"1e3/7", &comma_on, 1000, 7, false, "1", 4, "7", 1},
        {"0,25/2,50", &comma_on, 0.25, 2.5, false, "25", 0, "25", 1},
        {"-0/7", &comma_on, -0.0, 7, true, "", 0, "7", 1},
        {",5/,5", &comma_on, 0.5, 0.5, false, "5", 0, "5", 0},
        {"12,/3e-2", &comma_on, 12, 0.03, false, "12", 2, "3", -1},
    };
    for (const accepted_case& c : cases) {
        TFractionText exact;
        const double v = StrToFraction(c.text, *c.settings, &exact);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(fp_div(c.numerator, c.denominator))) << c.text;
        EXPECT_EQ(exact.numerator.negative, c.negative) << c.text;
        EXPECT_EQ(digits(exact.numerator), c.numerator_digits) << c.text;
        EXPECT_EQ(exact.numerator.exponent, c.numerator_exponent) << c.text;
        EXPECT_FALSE(exact.denominator.negative) << c.text;
        EXPECT_EQ(digits(exact.denominator), c.denominator_digits) << c.text;
        EXPECT_EQ(exact.denominator.exponent, c.denominator_exponent) << c.text;
        const std::optional<TFractionText> read = ReadFraction(c.text, *c.settings);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(digits(read->numerator), c.numerator_digits) << c.text;
        EXPECT_EQ(digits(read->denominator), c.denominator_digits) << c.text;
    }
    // A plain number has the denominator 1, and its exact reading needs no double.
    for (const char* text : {"2,5", " 2,5 ", "1e400", "-0"}) {
        const std::optional<TFractionText> read = ReadFraction(text, comma_on);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(digits(read->denominator), "1") << text;
    }
    EXPECT_EQ(digits(ReadFraction("1e400", comma_on)->numerator), "1");
    EXPECT_EQ(ReadFraction("1e400", comma_on)->numerator.exponent, 401);
    for (const char* text : {"", "abc", "2.5", "1e5000"}) EXPECT_FALSE(ReadFraction(text, comma_on)) << text;
    TFractionText exact;
    EXPECT_EQ(StrToFraction("2,5", comma_on, &exact), 2.5);
    EXPECT_EQ(digits(exact.numerator), "25");
    EXPECT_EQ(digits(exact.denominator), "1");
    EXPECT_EQ(exact.denominator.exponent, 1);
}

// Every other text with a "/" is refused with the program's own message, naming the text
// byte for byte; the example uses the settings' separator.
TEST(fraction_text, refuses_what_is_no_fraction) {
    const std::vector<std::string> refused = {
        "1/-2", "-1/-2", "1/+2", " 1 / 2", " 1/2", "1/2 ", "1 /2", "1/2/3", "1/0", "1/0,0", "1/0e7", "1/", "/2", "/",
        "1/,", "a/2", "1/2x", "1,5,5/2", "1/2.5", "1e5000/2", std::string(5000, '9') + "/1", "1//2",
        // A part beyond the extended range makes no number, whatever the other's double.
        "1e400/4e4999",
    };
    for (const std::string& text : refused) {
        EXPECT_FALSE(ReadFraction(text, comma_on)) << text;
        try {
            StrToFraction(text, comma_on);
            ADD_FAILURE() << text << " was read";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), FractionRefusedText(text, comma_on)) << text;
        }
    }
    EXPECT_EQ(FractionRefusedText("1/0", comma_on),
              "'1/0' — не число и не дробь: в поле может стоять число или дробь вида 1/3, -2/5, 1,5/4 (числитель, «/» и "
              "знаменатель без знака, не равный нулю, без пробелов)");
    EXPECT_NE(FractionRefusedText("1/0", point_on).find("1.5/4"), std::string::npos);
}

// Parts beyond the double range end it as a number beyond it does; a denominator below it
// leaves a division by zero.
TEST(fraction_text, parts_out_of_the_double_range) {
    EXPECT_EQ(outcome("1e400/1", comma_on, true), "math Floating point overflow");
    EXPECT_EQ(outcome("1/1e400", comma_on, true), "math Floating point overflow");
    EXPECT_EQ(outcome("1e300/1e-300", comma_on, true), "math Floating point overflow");
    EXPECT_EQ(outcome("1/1e-400", comma_on, true), "math Floating point division by zero");
    EXPECT_TRUE(ReadFraction("1/1e-400", comma_on));
}

// With "/" as the decimal separator there is no room for fractions.
TEST(fraction_text, a_bar_as_separator_reads_numbers) {
    const TFormatSettings bar_on = settings("/", true);
    EXPECT_EQ(StrToFraction("1/5", bar_on), 1.5);
    EXPECT_EQ(digits(ReadFraction("1/5", bar_on)->numerator), "15");
}

}  // namespace
