/*
 * Checks StrToFloat and FloatToStrF against tables of expected results, the library's own
 * conversions and decimal texts computed exactly by string arithmetic. The reading table is
 * written once with ',' as the separator; its texts are rewritten for the other separators, and
 * check then runs them through both StrToFloat overloads. Written texts are compared with a second
 * table and with reference_text, which applies the rounding rule to the exact decimal expansion.
 * The random tests use fixed seeds so that a failure can be repeated. The locale test changes
 * process-wide state and has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions.h"
#include "number_text.h"

namespace {

// The references: the C++ library's exact conversions, or where it has none for floating
// point (emscripten's libc++), the C library's (correctly rounded there too).
double reference_value(const std::string& text) {
#if defined(__cpp_lib_to_chars)
    double value = 0;
    // from_chars reports a value outside the double range as an error, so this reference suits
    // texts whose value a double can represent.
    EXPECT_EQ(std::from_chars(text.data(), text.data() + text.size(), value).ec, std::errc{}) << text.substr(0, 40);
    return value;
#else
    return std::strtod(text.c_str(), nullptr);
#endif
}

std::string reference_scientific(double magnitude, int precision) {
    // Room for the longest use here, 800 decimals: one digit, the point, 800 digits and an
    // exponent such as e+308 make 807 characters.
    char buffer[1000];
#if defined(__cpp_lib_to_chars)
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                             precision).ptr);
#else
    return std::string(buffer, static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.*e", precision, magnitude)));
#endif
}

const TFormatSettings comma{","};
const TFormatSettings full_stop{"."};
const TFormatSettings arabic{"\u066B"};  // ARABIC DECIMAL SEPARATOR, two bytes in UTF-8

constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest_subnormal = std::numeric_limits<double>::denorm_min();

// Built from the whole view, so a NUL byte inside the text is quoted too and does not cut the
// message short.
std::string refusal(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

// ---------------------------------------------------------------------------------------
// Exact decimal texts of values a double cannot hold, worked out digit by digit so that
// they are the same on every target; the separator is ','.

// The decimal digits of m * factor^count, multiplying by factor^chunk at a time.
std::string times_power(std::uint64_t m, std::uint64_t factor, int count, int chunk) {
    // Schoolbook multiplication on a decimal string. The chunk must keep 9 * factor^chunk plus the
    // carry within 64 bits; the callers' 2^40 and 5^20 (about 9.5e13) leave ample room.
    std::string digits = std::to_string(m);  // most significant first
    std::uint64_t step = 1;
    for (int i = 0; i < chunk; ++i) step *= factor;
    while (count > 0) {
        std::uint64_t multiplier = step;
        // The last round takes just the powers that are left. For 3 * 2^41 in chunks of 40, the
        // first round multiplies by 2^40 and the second by 2; count then goes negative and the
        // loop ends.
        if (count < chunk) {
            multiplier = 1;
            for (int i = 0; i < count; ++i) multiplier *= factor;
        }
        count -= chunk;
        std::uint64_t carry = 0;
        // Runs from the last digit to the first; testing before the decrement keeps the unsigned
        // index from wrapping below zero.
        for (std::size_t i = digits.size(); i-- > 0;) {
            const std::uint64_t v = static_cast<std::uint64_t>(digits[i] - '0') * multiplier + carry;
            digits[i] = static_cast<char>('0' + v % 10);
            carry = v / 10;
        }
        // The carry can have several digits. They go in front lowest first, so a carry of 12
        // inserts 2 and then 1, which reads "12".
        for (; carry; carry /= 10) digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
    }
    return digits;
}

// m * 2^k as an integer text.
std::string exact_integer(std::uint64_t m, int k) {
    return times_power(m, 2, k, 40);
}

// m * 2^-k as "d,ddd…e-N" with every digit of the exact expansion: m * 5^k * 10^-k.
std::string exact_scientific(std::uint64_t m, int k) {
    std::string digits = times_power(m, 5, k, 20);
    // Taken before the trailing zeros are cut, since the power of ten depends on the full digit
    // count. For m = 1, k = 3 the digits are 125 and the exponent is 3 - 2 = 1, giving "1,25e-1",
    // which is 1/8.
    const int exponent = k - static_cast<int>(digits.size() - 1);
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits.substr(0, 1) + "," + digits.substr(1) + "e-" + std::to_string(exponent);
}

std::string add_integers(std::string a, const std::string& b) {
    std::string sum;
    // Puts the longer number first, because the loop runs over the digits of a and treats missing
    // digits of b as 0.
    if (a.size() < b.size()) return add_integers(b, a);
    int carry = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int d = (a[a.size() - 1 - i] - '0') + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0) + carry;
        sum.insert(sum.begin(), static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    // The largest column sum is 9 + 9 + 1 = 19, so a carry left at the end can only be 1.
    if (carry) sum.insert(sum.begin(), '1');
    return sum;
}

// Subtracts one from a positive integer text that does not end in 0.
std::string minus_one(std::string text) {
    // There is no borrowing: a final '0' would turn into a character that is not a digit. Callers
    // append ",999…" to the result to get a value just under the original integer.
    --text.back();
    return text;
}

// The smallest magnitude whose nearest double is infinite: DBL_MAX plus half its last unit.
std::string double_limit() {
    // DBL_MAX is (2^53 - 1) * 2^971, or (2^54 - 2) * 2^970; half its last unit is 2^970, and the
    // sum is (2^54 - 1) * 2^970.
    return exact_integer((std::uint64_t{1} << 54) - 1, 970);
}

// The smallest magnitude refused as beyond the extended range: the largest extended value,
// (2^64 - 1) * 2^16320, plus half its last unit.
std::string extended_limit() {
    // The last unit of the largest extended value is 2^16320, so half of it is 2^16319, added here
    // as a text because no integer type holds the sum.
    return add_integers(exact_integer(~std::uint64_t{0}, 16320), exact_integer(1, 16319));
}

// ---------------------------------------------------------------------------------------
// StrToFloat

enum class outcome { value, refused, overflow };

// One row of the reading table. The value counts just for outcome::value; for the other two kinds
// it stays 0 and is not looked at.
struct reading {
    std::string text;  // written with ',' as the separator and '.' as the other one
    outcome kind;
    double value = 0;
};

reading value(std::string text, double v) {
    return {std::move(text), outcome::value, v};
}
reading refused(std::string text) {
    return {std::move(text), outcome::refused};
}
reading overflow(std::string text) {
    return {std::move(text), outcome::overflow};
}

std::vector<reading> readings() {
    // The double next above 1, 1 + 2^-52. The rows that use it lie a hair to either side of the
    // halfway point 1 + 2^-53.
    const double one_up = std::nextafter(1.0, 2.0);
    const std::string limit = double_limit();
    const std::string extended = extended_limit();
    // 2^-1075, exactly halfway between 0 and the smallest subnormal, so it must round to the even
    // 0. It is about 2.47e-324; the rows that cut off the exponent, append further digits and end
    // in e-324 depend on that exponent.
    const std::string half_subnormal = exact_scientific(1, 1075);
    // 3 * 2^-1075 is halfway between one and two times the smallest subnormal and must go to the
    // even one, two.
    const std::string three_half_subnormals = exact_scientific(3, 1075);
    return {
        // The documented numbers and refusals.
        value(" 2,5 ", 2.5),
        value("-0,75", -0.75),
        value("+3", 3),
        value("1,5E-3", 1.5e-3),
        value("1e3", 1000),
        value("12,", 12),
        value(",5", 0.5),
        value(",", 0),
        refused(""),
        refused("   "),
        refused("abc"),
        refused("2.5"),
        refused("2 5"),
        refused("2,5x"),
        refused("1,5,5"),
        refused("1 000"),
        refused("1.000,5"),
        refused("1'000"),
        refused("\t1"),
        refused("1\t"),
        refused("\u00A01"),
        refused("1\u00A0"),
        refused("1\u202F000"),
        refused("inf"),
        refused("-inf"),
        refused("Infinity"),
        refused("nan"),
        refused("NaN"),
        // Blanks and signs.
        value("   7   ", 7),
        value("-0", -0.0),
        value("-,", -0.0),
        value("+,", 0),
        value("-0,0e5", -0.0),
        refused("+-1"),
        refused("--1"),
        refused("-+1"),
        refused("- 1"),
        refused("-"),
        refused("+"),
        refused(" - "),
        refused("1-"),
        refused("\n1"),
        // Digits and the separator.
        value("0", 0),
        value("0,0", 0),
        value("00012,5000", 12.5),
        value("0,000", 0),
        value("-0,736", -0.736),
        value("123456,123456789", 123456.123456789),
        refused(",,"),
        refused("1,,"),
        refused(",1,"),
        refused("0x1p3"),
        refused("1d5"),
        refused("\u0661"),  // ARABIC-INDIC DIGIT ONE
        // The exponent.
        value("1E", 1),
        value("1e+", 1),
        value("1e-", 1),
        value(",e5", 0),
        value("1,5e+2", 150),
        value("1E-2", 0.01),
        value("2e0000000000000000000001", 20),
        refused("e5"),
        refused("E"),
        refused("-e5"),
        refused("1e 5"),
        refused("1 e5"),
        refused("1e5 5"),
        refused("1e+-5"),
        refused("1ee5"),
        refused("1e5,5"),
        refused("1e5e5"),
        // Exponent digits: taken while below 500, a digit left over refuses the text.
        overflow("1e499"),
        value("1e-499", 0),
        overflow("1e500"),
        value("1e-500", 0),
        overflow("1e1000"),
        value("1e-1000", 0),
        value("-1e-1000", -0.0),
        value("1e-4999", 0),
        value("0e4999", 0),
        value("0,0000000001e-4999", 0),
        refused("1e4999"),  // a number, but beyond the extended range
        refused("1e5000"),
        refused("1e-5000"),
        refused("0e5000"),
        refused("1e+5000"),
        refused("1e0005000"),
        refused("1e49999"),
        refused("1e9999999999"),
        // The double's upper edge and the extended range.
        value("1e308", 1e308),
        value("1,7976931348623157e308", largest),
        value("-1,7976931348623158e308", -largest),
        value(minus_one(limit) + ",99999999999999999999", largest),
        overflow(limit),
        overflow("-" + limit),
        overflow("1,8e308"),
        overflow("1e400"),
        overflow("-1e400"),
        overflow("1e4932"),
        overflow("1,1897e4932"),
        overflow(minus_one(extended) + ",999999999999999999999999"),
        refused(extended),
        refused("-" + extended),
        refused("1,2e4932"),
        refused("-1,2e4932"),
        refused("1,19e4932"),
        refused("1e4933"),
        // Halfway between adjacent doubles: ties to even, and a digit either side decides.
        value("9007199254740993", 9007199254740992.0),
        value("9007199254740993,00000000000000000000001", 9007199254740994.0),
        value("9007199254740992,99999999999999999999999", 9007199254740992.0),
        value("9007199254740995", 9007199254740996.0),
        value("1,00000000000000011102230246251565404236316680908203125", 1.0),
        value("1,000000000000000111022302462515654042363166809082031251", one_up),
        value("1,000000000000000111022302462515654042363166809082031249", 1.0),
        value("1,00000000000000033306690738754696212708950042724609375", 1.0 + 4 * 0x1p-53),
        // Either side of one exact multiplication or division (2^53, 10^22) and beyond.
        value("9007199254740992e22", 9007199254740992e22),
        value("9007199254740993e22", 9007199254740993e22),
        value("1e22", 1e22),
        value("1e23", 1e23),
        value("0,0000000000000000000001", 1e-22),
        value("0,00000000000000000000001", 1e-23),
        value("-0,1", -0.1),
        value("8,98846567431158e307", 8.98846567431158e307),
        // Subnormals and underflow.
        value("2,2250738585072011e-308", 0x0.fffffffffffffp-1022),
        value("1e-310", 1e-310),
        value("4,9406564584124654e-324", smallest_subnormal),
        value(half_subnormal, 0),
        value("-" + half_subnormal, -0.0),
        value(half_subnormal.substr(0, half_subnormal.find('e')) + "1e-324", smallest_subnormal),
        value(three_half_subnormals, 2 * smallest_subnormal),
        value("1e-400", 0),
        // Many digits: leading zeros, a long integer part, more digits than any double needs.
        value("0," + std::string(400, '0') + "1e401", 1),
        value("1" + std::string(400, '0') + "e-400", 1),
        value(std::string(1000, '0') + "1,5", 1.5),
        value("0," + std::string(2000, '3'), 1.0 / 3),
        value("1," + std::string(100000, '0') + "1", 1),
        value("9007199254740993," + std::string(100000, '0') + "1", 9007199254740994.0),
        value(half_subnormal.substr(0, half_subnormal.find('e')) + std::string(100000, '0') + "1e-324",
              smallest_subnormal),
        value("0," + std::string(100000, '0') + "1", 0),
        overflow("1" + std::string(400, '0')),
        refused("1" + std::string(100000, '0')),
        value(std::string(100000, ' ') + "1" + std::string(100000, ' '), 1),
        value("1e" + std::string(100000, '0') + "5", 1e5),
        refused("1e" + std::string(100000, '9')),
        refused(extended + "," + std::string(100000, '0') + "1"),
        overflow(minus_one(extended) + "," + std::string(100000, '9')),
    };
}

// The text is passed apart from the row because its separators may have been rewritten, and a
// refusal must quote the text that was really read. An exception of another kind is not caught
// here and fails the test.
template <class Read>
void check_reading(const reading& r, const std::string& text, const TFormatSettings& settings, Read read) {
    // Cut to 80 bytes, since some rows have 100000 characters or more and would flood the log.
    SCOPED_TRACE("text '" + (text.size() > 80 ? text.substr(0, 80) + "…" : text) + "' separator '" +
                 settings.DecimalSeparator + "'");
    try {
        const double v = read();
        ASSERT_EQ(r.kind, outcome::value) << "read as " << v;
        // Comparing bits tells -0 from 0, which == would not, and demands the exact double instead
        // of a near one.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(r.value))
            << "read as " << v << ", expected " << r.value;
    } catch (const EConvertError& e) {
        ASSERT_EQ(r.kind, outcome::refused) << e.Message();
        EXPECT_EQ(e.Message(), refusal(text));
    } catch (const EOverflow& e) {
        ASSERT_EQ(r.kind, outcome::overflow) << e.Message();
        EXPECT_EQ(e.Message(), "Floating point overflow");
    }
}

// Both readings, the double alone and the double with the exact value: the same value,
// refusals and exceptions.
void check(const reading& r, const std::string& text, const TFormatSettings& settings) {
    check_reading(r, text, settings, [&] { return StrToFloat(text, settings); });
    TDecimalText decimal;
    // The text is read again through the overload that also fills a TDecimalText. Just the double
    // and the exceptions are checked here; hands_out_the_exact_value looks at the digits.
    check_reading(r, text, settings, [&] { return StrToFloat(text, settings, decimal); });
}

std::string swap_separators(std::string text) {
    // Both characters change places, so "2.5", refused under ',', becomes "2,5", refused under
    // '.', and rows with both, such as "1.000,5", keep their meaning.
    for (char& c : text) c = c == ',' ? '.' : c == '.' ? ',' : c;
    return text;
}

std::string with_arabic_separator(const std::string& text) {
    std::string out;
    // Only ',' is replaced. A '.' stays as it is, since it is a foreign character under this
    // separator as well, and the refused rows remain refused.
    for (const char c : text) out += c == ',' ? std::string("\u066B") : std::string(1, c);
    return out;
}

TEST(StrToFloat, reads_the_table_with_each_separator) {
    for (const reading& r : readings()) {
        check(r, r.text, comma);
        check(r, swap_separators(r.text), full_stop);
        check(r, with_arabic_separator(r.text), arabic);
    }
}

TEST(StrToFloat, quotes_the_whole_text_byte_for_byte) {
    // Lengths are given where a text holds a NUL, which would otherwise end it. The literals are
    // split so that a following digit does not become part of the escape. "1\xD9" ends in the
    // first byte of the Arabic separator alone, and "\xD9\xAC" differs from that separator in its
    // second byte.
    const std::string texts[] = {
        std::string("1\0" "2", 3), std::string("\0", 1), "\xFF\xFE", "1\xD9", "1\xD9\xAC" "5", "\xC3\x28",
        "  abc  ", "'", "%s%n",
    };
    for (const std::string& text : texts) {
        for (const TFormatSettings* settings : {&comma, &arabic}) {
            try {
                StrToFloat(text, *settings);
                ADD_FAILURE() << "read '" << text << "'";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), refusal(text));
            }
        }
    }
}

// The exact value beside the double: sign, significant digits (head and tail joined) and
// the power of ten of 0.<digits>.
TEST(StrToFloat, hands_out_the_exact_value) {
    struct exact_case {
        std::string text;
        bool negative;
        std::string digits;
        std::ptrdiff_t exponent;
    };
    // The value is 0.17 * 10^-30000, far below the double range: the double comes out as 0 while
    // the digits 17 and the exponent -30000 must survive.
    const std::string long_fraction = "0," + std::string(30000, '0') + "17";
    // Zeros at either end are not significant: "-13,70" is 0.137 * 10^2, and "1200" is 0.12 *
    // 10^4. A zero has no digits and exponent 0 but keeps its sign.
    const exact_case cases[] = {
        {"0,1", false, "1", 0},
        {" -13,70 ", true, "137", 2},
        {"00012,5000", false, "125", 2},
        {",", false, "", 0},
        {"-0,000e7", true, "", 0},
        {"1e-4999", false, "1", -4998},
        {"4,5E+3", false, "45", 4},
        {"1200", false, "12", 4},
        {"0,00123", false, "123", -2},
        {long_fraction, false, "17", -30000},
        {"123456789012345678901234567890", false, "12345678901234567890123456789", 30},
    };
    for (const exact_case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        TDecimalText decimal;
        // A value no row expects, so that a reading which leaves the exponent unset, for a zero in
        // particular, is noticed.
        decimal.exponent = 99;
        StrToFloat(c.text, comma, decimal);
        EXPECT_EQ(decimal.negative, c.negative);
        EXPECT_EQ(std::string(decimal.head) + std::string(decimal.tail), c.digits);
        EXPECT_EQ(decimal.exponent, c.exponent);
    }
}

// Qt sets the C locale from the environment; under a locale whose separator is the comma,
// strtod and printf would read and write commas.
TEST(StrToFloat, ignores_the_c_locale) {
    // With a null name setlocale just reports the current locale. The result is copied because a
    // later call may overwrite the string it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool comma_locale = false;
    for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.utf8", "de_DE.utf8"}) {
        // setlocale returns null when the locale is not installed, and && then skips the second
        // test. The separator itself is checked instead of being taken from the locale's name.
        if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
            comma_locale = true;
            break;
        }
    }
    if (!comma_locale) {
        // The loop may have switched to a locale whose separator is not a comma, so the old one
        // has to be restored before skipping as well.
        std::setlocale(LC_ALL, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed (ru_RU.UTF-8, de_DE.UTF-8, fr_FR.UTF-8); "
                        "make one with `localedef -i ru_RU -f UTF-8 DIR/ru_RU.UTF-8` and run with LOCPATH=DIR";
    }
    EXPECT_EQ(StrToFloat("1,5", comma), 1.5);
    EXPECT_EQ(StrToFloat("1.5", full_stop), 1.5);
    EXPECT_EQ(StrToFloat("1e-310", full_stop), 1e-310);
    EXPECT_THROW(StrToFloat("1e400", full_stop), EOverflow);
    // Above the extended limit of about 1.1897e4932, so this is a refusal, whereas 1e400 in the
    // line before is an overflow.
    EXPECT_THROW(StrToFloat("1.2e4932", full_stop), EConvertError);
    EXPECT_EQ(FloatToStrF(1.5, ffFixed, 13, 8, full_stop), "1.50000000");
    // The checks above are EXPECT, not ASSERT, so a failed comparison still gets here and later
    // tests run under the original locale.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(StrToFloat, survives_random_bytes) {
    std::mt19937 random(20260315);
    // Besides valid characters this has both bytes of the Arabic separator, \xD9 and \xAB, so
    // whole, halved and reversed separators turn up. A brace list adds no terminator, so sizeof
    // counts exactly the characters to pick from.
    const char alphabet[] = {'0', '1', '5', '9', ',', '.', 'e', 'E', '+', '-', ' ', '\0', '\t', 'x',
                             '\xD9', '\xAB', '\xFF', '\xC2', '\xA0'};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
    std::uniform_int_distribution<std::size_t> length(0, 24);
    for (int i = 0; i < 20000; ++i) {
        std::string text(length(random), '\0');
        for (char& c : text) c = alphabet[pick(random)];
        for (const TFormatSettings* settings : {&comma, &arabic}) {
            try {
                // Whatever the bytes, there are three permitted ends: a double that is not NaN, an
                // EConvertError quoting the text, or an EOverflow.
                const double v = StrToFloat(text, *settings);
                EXPECT_FALSE(std::isnan(v)) << text;
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), refusal(text));
            } catch (const EOverflow&) {
            }
        }
    }
}

// Long texts with the separator anywhere agree with std::from_chars, which reads every digit.
TEST(StrToFloat, long_texts_agree_with_the_library) {
    std::mt19937 random(4933);
    std::uniform_int_distribution<int> digit(0, 9);
    for (const std::size_t length : {30, 800, 5001, 12000}) {
        for (int i = 0; i < 20; ++i) {
            std::string digits(length, '0');
            for (char& c : digits) c = static_cast<char>('0' + digit(random));
            // The value is about 10^magnitude; the exponent stays within the grammar's reach.
            const std::size_t last_point = std::min<std::size_t>(length, 4000);
            // The point may fall before the first digit, and at most 4000 digits precede it. With
            // the lowest magnitude the exponent is then -320 - 4000 = -4320, still short of the
            // 5000 at which a text is refused.
            const std::size_t point = std::uniform_int_distribution<std::size_t>(0, last_point)(random);
            const int magnitude = std::uniform_int_distribution<int>(-320, 300)(random);
            // The digits before the point contribute about 10^point, which this cancels: with
            // point = 4000 and magnitude = 300 the exponent is -3700 and the value is near 10^300.
            const int exponent = magnitude - static_cast<int>(point);
            std::string text = digits.substr(0, point) + "." + digits.substr(point) + "e" + std::to_string(exponent);
            const double expected = reference_value(text);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(StrToFloat(text, full_stop)), std::bit_cast<std::uint64_t>(expected))
                << text.substr(0, 40);
        }
    }
}

// ---------------------------------------------------------------------------------------
// FloatToStrF with ffFixed, precision 13, digits 8, as the solve command uses it.

struct showing {
    double value;
    const char* text;
};

// In the notes below, k is the number of significant digits kept: min(e + 8, 13) for a value
// 0.ddd… * 10^e. 1234567.123456789 has e = 7, so 13 digits are kept rather than 15, and the last
// two decimals are filled with zeros.
const showing showings[] = {
    // The documented examples.
    {0.0, "0,00000000"},
    {0.91340666666667, "0,91340667"},
    {-1.37011, "-1,37011000"},
    {0.05, "0,05000000"},
    {12345.678901234567, "12345,67890123"},
    {123456.123456789, "123456,12345680"},
    {1234567890123.456, "1234567890123,00000000"},
    {0.000000004, "0,00000000"},
    {-0.000000006, "-0,00000001"},
    {25000000000000.0, "2,5E13"},
    {-10000000000000.0, "-1E13"},
    {9999999999999.6, "1E13"},
    {0.123456785, "0,12345678"},  // the double lies just below the decimal
    {-0.000000000000003, "0,00000000"},
    // Rounding at the 8th decimal, both ways, for both signs.
    {0.123456784, "0,12345678"},
    {0.123456786, "0,12345679"},
    {-0.123456784, "-0,12345678"},
    {-0.123456786, "-0,12345679"},
    {0.99999999, "0,99999999"},
    {0.999999995, "1,00000000"},
    {-0.999999995, "-1,00000000"},
    // Exact halves: away from zero.
    {0x1p-9, "0,00195313"},  // 0.001953125
    {-0x1p-9, "-0,00195313"},
    // A 20-digit expansion ends "…5000…" here; the exact one decides.
    {0.101601495, "0,10160150"},  // just above the half
    {0.015739065, "0,01573906"},  // just below the half
    {0.233779555, "0,23377955"},
    // No digit retained (k = 0) and fewer (k < 0).
    {0.000000005, "0,00000001"},
    {0.0000000049999, "0,00000000"},
    {0x1p-27, "0,00000001"},  // 7.45e-9
    {-0x1p-27, "-0,00000001"},
    {0.0000000004, "0,00000000"},
    {-0.0000000004, "0,00000000"},
    {std::numeric_limits<double>::denorm_min(), "0,00000000"},
    // 13 significant digits.
    {1234567.123456789, "1234567,12345700"},
    {1234567890.123456, "1234567890,12300000"},
    {0.1234567890123456, "0,12345679"},
    {9999999.999999999, "10000000,00000000"},
    {-98765.43210987654, "-98765,43210988"},
    // The fixed / scientific boundary.
    {9999999999999.4, "9999999999999,00000000"},
    {9999999999999.5, "1E13"},
    {-9999999999999.5, "-1E13"},
    {10000000000000.0, "1E13"},
    {1234567890123456.0, "1,234567890123E15"},
    {1.5e300, "1,5E300"},
    {largest, "1,797693134862E308"},
    {-2.5e13, "-2,5E13"},
    // Signs of zero.
    {-0.0, "0,00000000"},
};

TEST(FloatToStrF, shows_the_table) {
    for (const showing& s : showings) {
        EXPECT_EQ(FloatToStrF(s.value, ffFixed, 13, 8, comma), s.text) << s.value;
    }
}

TEST(FloatToStrF, uses_the_separator_and_the_parameters) {
    EXPECT_EQ(FloatToStrF(0.91340666666667, ffFixed, 13, 8, full_stop), "0.91340667");
    EXPECT_EQ(FloatToStrF(-1.37011, ffFixed, 13, 8, arabic), "-1\u066B37011000");
    EXPECT_EQ(FloatToStrF(2.5e13, ffFixed, 13, 8, arabic), "2\u066B5E13");
    EXPECT_EQ(FloatToStrF(0.0, ffFixed, 13, 8, arabic), "0\u066B00000000");
    // 1.25 is exact in binary, so this is a true tie; it goes away from zero to 1,3, where ties to
    // even would give 1,2.
    EXPECT_EQ(FloatToStrF(1.25, ffFixed, 13, 1, comma), "1,3");
    EXPECT_EQ(FloatToStrF(-1.25, ffFixed, 13, 1, comma), "-1,3");
    // With no decimals asked for, the separator is left out too.
    EXPECT_EQ(FloatToStrF(2.5, ffFixed, 13, 0, comma), "3");
    EXPECT_EQ(FloatToStrF(0.0, ffFixed, 13, 0, comma), "0");
    // Six integer digits do not fit a precision of 4, so the number turns scientific with four
    // significant digits: 123456 becomes 1,235E5.
    EXPECT_EQ(FloatToStrF(123456.0, ffFixed, 4, 2, comma), "1,235E5");
    EXPECT_EQ(FloatToStrF(1234.5678, ffFixed, 15, 2, comma), "1234,57");
    EXPECT_EQ(FloatToStrF(std::numeric_limits<double>::infinity(), ffFixed, 13, 8, comma), "INF");
    EXPECT_EQ(FloatToStrF(-std::numeric_limits<double>::infinity(), ffFixed, 13, 8, comma), "-INF");
    EXPECT_EQ(FloatToStrF(std::numeric_limits<double>::quiet_NaN(), ffFixed, 13, 8, comma), "NAN");
}

// The rounding rule applied to the full exact expansion, digit by digit.
std::string reference_text(double value) {
    // A double's exact expansion has at most 767 significant digits, so 800 decimals show it whole
    // and the conversion itself rounds nothing.
    const std::string text = reference_scientific(std::fabs(value), 800);
    const std::size_t e_at = text.find('e');
    std::string d = text.substr(0, 1) + text.substr(2, e_at - 2);
    // Adding 1 moves the point in front of the first digit: 12.5 prints as 1.25…e+01, so d starts
    // with 125 and e = 2, meaning 0.125 * 10^2.
    int e = std::stoi(text.substr(e_at + 1)) + 1;
    // Eight decimals need e + 8 significant digits, with 13 as the cap. For 12.5 that is 10; for
    // 0.05, where e = -1, it is 7.
    const int k = std::min(e + 8, 13);
    std::string kept = k < 0 ? "" : d.substr(0, static_cast<std::size_t>(k));
    // The first dropped digit decides, which rounds halves away from zero. With k = 0 that is the
    // very first digit: 6e-9 rounds up to 0,00000001. With k below 0 the value is under a tenth of
    // the last decimal and is dropped.
    if (k >= 0 && d[static_cast<std::size_t>(k)] >= '5') {
        int i = k - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            // The carry ran off the front: the kept digits were all nines, or there were none.
            // 9999999999999.5 has e = 13 and thirteen nines, which become "1" with e = 14.
            kept = "1";
            ++e;
        }
    }
    while (!kept.empty() && kept.back() == '0') kept.pop_back();
    // Nothing is left to show, so there is no sign either: -0.0 and -0.0000000004 both give a
    // plain zero.
    if (value == 0 || kept.empty()) return "0,00000000";
    std::string out = value < 0 ? "-" : "";
    // Tested after rounding, because the carry may have raised e: 9999999999999.5 goes from 13 to
    // 14 here and is written 1E13. One digit stands before the separator, hence the exponent e -
    // 1.
    if (e > 13) {
        out += kept.substr(0, 1) + (kept.size() > 1 ? "," + kept.substr(1) : "") + "E" + std::to_string(e - 1);
        return out;
    }
    // Positions outside the kept digits read as 0: negative ones are the zeros after the separator
    // of a small number, those past the end fill up the decimals.
    const auto digit = [&](int i) {
        return i >= 0 && i < static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(i)] : '0';
    };
    if (e <= 0) out += '0';
    for (int i = 0; i < e; ++i) out += digit(i);
    out += ',';
    // Decimal i is digit e + i. For 0.05 the kept digits are "5" and e = -1, so i = 0 reads
    // position -1, a zero, and i = 1 reads the 5.
    for (int i = 0; i < 8; ++i) out += digit(e + i);
    return out;
}

TEST(FloatToStrF, agrees_with_the_exact_expansion) {
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> magnitude(-12.0, 15.0);
    // In units of 10^-8 this covers -20 to 20. Adding 0.5 aims at a half of the 8th decimal; the
    // division usually lands just beside it, so the exact expansion has to decide.
    std::uniform_int_distribution<std::int64_t> hundred_millionths(-2000000000, 2000000000);
    for (int i = 0; i < 20000; ++i) {
        // From 10^-12, which shows as zero, to 10^15, past the switch to scientific form, with
        // alternating signs.
        const double anywhere = std::pow(10.0, magnitude(random)) * (i % 2 ? -1 : 1);
        // Exact halves at the 8th decimal, and values a rounding to 14 decimals leaves.
        const double half = (static_cast<double>(hundred_millionths(random)) + 0.5) / 1e8;
        const double fourteen = std::floor(anywhere * 1e14 + 0.5) * 1e-14;
        // A random bit pattern reaches the whole exponent range, subnormals included. It can also
        // be a NaN or an infinity, which reference_text cannot handle, so those are skipped below.
        const double bits = std::bit_cast<double>(random());
        for (const double v : {anywhere, half, fourteen, bits}) {
            if (!std::isfinite(v)) continue;
            ASSERT_EQ(FloatToStrF(v, ffFixed, 13, 8, comma), reference_text(v)) << std::hexfloat << v;
        }
    }
}

}  // namespace
