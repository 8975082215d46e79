#include <locale.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "exceptions.h"
#include "floating_point.h"
#include "fraction_text.h"
#include "number_text.h"

// The grammar is read here. The value then comes from one correctly rounded operation
// where the digits allow it (the common case, and cheaper than any library call), and
// otherwise from the library's correctly rounded conversions, fed a plain text of our own
// making ("<digits>e<exponent>": no sign, no point) that no locale and no library
// extension can read differently.

namespace {

// The exponent's digits are taken only while the exponent read so far is below this.
constexpr int exponent_digit_limit = 500;

// Significant digits beyond these are replaced by one '1', which keeps the plain text
// strictly between the same two multiples of the last kept digit's unit as the full
// text. Every value at which a decision changes (a midpoint between adjacent doubles, at
// most 767 significant digits; the extended-range limit, an integer of 4933 digits) is
// such a multiple, so no text crosses one, and a text of any length costs a bounded copy.
constexpr std::size_t kept_digits = 5000;

// With the value written 0.ddd x 10^e: from e = 4934 on it is 1e4933 or more, beyond the
// extended range; below e = -330 it is under half the smallest subnormal and rounds to 0.
constexpr std::ptrdiff_t largest_exponent = 4933;
constexpr std::ptrdiff_t smallest_exponent = -330;

// The digits, the '1' for dropped ones, an 'e', the exponent (a sign and at most 5
// digits) and a terminating NUL.
constexpr std::size_t plain_text_capacity = kept_digits + 1 + 1 + 6 + 1;

// A text the grammar accepts: the value is <integer_digits>.<fraction_digits> x 10^exponent.
struct number_text {
    bool negative = false;
    std::string_view integer_digits;
    std::string_view fraction_digits;
    int exponent = 0;
};

[[noreturn]] void refuse(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view take_digits(const char*& p, const char* end) {
    const char* const first = p;
    while (p != end && is_digit(*p)) ++p;
    return {first, static_cast<std::size_t>(p - first)};
}

bool take_separator(const char*& p, const char* end, std::string_view separator) {
    const std::size_t n = separator.size();
    if (n == 0 || static_cast<std::size_t>(end - p) < n || *p != separator[0]) return false;
    if (n > 1 && std::memcmp(p + 1, separator.data() + 1, n - 1) != 0) return false;
    p += n;
    return true;
}

// The grammar of "Number text"; nothing for a text it refuses.
std::optional<number_text> read_number(std::string_view text, std::string_view separator) {
    const char* p = text.data();
    const char* const end = p + text.size();
    number_text number;
    while (p != end && *p == ' ') ++p;
    if (p != end && (*p == '-' || *p == '+')) number.negative = *p++ == '-';
    number.integer_digits = take_digits(p, end);
    const bool has_separator = take_separator(p, end, separator);
    if (has_separator) number.fraction_digits = take_digits(p, end);
    if (number.integer_digits.empty() && !has_separator) return std::nullopt;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negative_exponent = false;
        if (p != end && (*p == '-' || *p == '+')) negative_exponent = *p++ == '-';
        for (; p != end && is_digit(*p); ++p) {
            if (number.exponent >= exponent_digit_limit) return std::nullopt;
            number.exponent = number.exponent * 10 + (*p - '0');
        }
        if (negative_exponent) number.exponent = -number.exponent;
    }
    while (p != end && *p == ' ') ++p;
    if (p != end) return std::nullopt;
    return number;
}

// Clinger's fast path: an integer of at most 2^53 and a power of ten up to 10^22 are both
// exact doubles, so one multiplication or division, correctly rounded by the hardware,
// gives the double nearest to their product or quotient. Digits are gathered in an
// integer; nothing is accumulated in floating point.
std::optional<double> one_rounding(const number_text& number) {
#if FLT_EVAL_METHOD == 0
    static constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::ptrdiff_t largest_power = 22;
    constexpr std::uint64_t largest_exact_integer = std::uint64_t{1} << 53;
    const std::ptrdiff_t power =
        number.exponent - static_cast<std::ptrdiff_t>(number.fraction_digits.size());
    if (power < -largest_power || power > largest_power) return std::nullopt;
    std::uint64_t integer = 0;
    int significant = 0;
    const auto gather = [&](std::string_view digits) {
        for (const char c : digits) {
            if (integer == 0 && c == '0') continue;
            if (++significant > 16) return false;  // 17 digits are 10^16 or more, beyond 2^53
            integer = integer * 10 + static_cast<std::uint64_t>(c - '0');
        }
        return true;
    };
    if (!gather(number.integer_digits) || !gather(number.fraction_digits)) return std::nullopt;
    if (integer > largest_exact_integer) return std::nullopt;
    const double exact = static_cast<double>(integer);
    return power < 0 ? exact / powers_of_ten[-power] : exact * powers_of_ten[power];
#else
    (void)number;
    return std::nullopt;
#endif
}

// ---------------------------------------------------------------------------------------
// Every other text: its significant digits in a plain text for the library.

std::size_t leading_zeros(std::string_view digits) {
    const std::size_t n = digits.find_first_not_of('0');
    return n == std::string_view::npos ? digits.size() : n;
}

std::size_t trailing_zeros(std::string_view digits) {
    const std::size_t n = digits.find_last_not_of('0');
    return n == std::string_view::npos ? digits.size() : digits.size() - 1 - n;
}

// The value 0.<head><tail> x 10^exp10, with no leading or trailing zeros; both parts
// empty for zero.
struct significant_digits {
    std::string_view head;
    std::string_view tail;
    std::ptrdiff_t exp10 = 0;

    bool zero() const { return head.empty() && tail.empty(); }
};

significant_digits normalise(const number_text& number) {
    significant_digits s{number.integer_digits, number.fraction_digits,
                         number.exponent + static_cast<std::ptrdiff_t>(number.integer_digits.size())};
    const std::size_t head_zeros = leading_zeros(s.head);
    s.head.remove_prefix(head_zeros);
    s.exp10 -= static_cast<std::ptrdiff_t>(head_zeros);
    if (s.head.empty()) {
        const std::size_t tail_zeros = leading_zeros(s.tail);
        s.tail.remove_prefix(tail_zeros);
        s.exp10 -= static_cast<std::ptrdiff_t>(tail_zeros);
    }
    s.tail.remove_suffix(trailing_zeros(s.tail));
    if (s.tail.empty()) s.head.remove_suffix(trailing_zeros(s.head));
    return s;
}

// Writes "<digits>e<exponent>" with the value of s and a NUL after it; returns the end.
char* write_plain_text(const significant_digits& s, char* out) {
    char* p = out;
    std::size_t room = kept_digits;
    for (const std::string_view part : {s.head, s.tail}) {
        const std::size_t n = part.copy(p, room);
        p += n;
        room -= n;
    }
    // The dropped digits end in a non-zero one: the text lies above what is kept.
    if (s.head.size() + s.tail.size() > kept_digits) *p++ = '1';
    const std::ptrdiff_t digit_count = p - out;
    *p++ = 'e';
    p = std::to_chars(p, out + plain_text_capacity - 1, s.exp10 - digit_count).ptr;
    *p = '\0';
    return p;
}

locale_t c_locale() {
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    if (!locale) throw std::bad_alloc();
    return locale;
}

// The smallest magnitude beyond the extended range, in decimal: the largest extended
// value (2^64 - 1) * 2^16320 plus half a unit in its last place, (2^65 - 1) * 2^16319,
// an integer of 4933 digits. Worked out once, in base 10^9, with no floating point, so
// that every target draws the line in the same place.
const std::string& extended_limit_digits() {
    static const std::string digits = [] {
        constexpr std::uint64_t base = 1'000'000'000;
        const std::uint64_t start = ~std::uint64_t{0};  // 2^64 - 1; doubled and one added below
        std::vector<std::uint64_t> limbs{start % base, start / base % base, start / base / base};
        const auto multiply = [&](int bits, std::uint64_t add) {
            std::uint64_t carry = add;
            for (std::uint64_t& limb : limbs) {
                const std::uint64_t v = (limb << bits) + carry;
                limb = v % base;
                carry = v / base;
            }
            for (; carry; carry /= base) limbs.push_back(carry % base);
        };
        multiply(1, 1);  // 2^65 - 1
        for (int left = 16319; left > 0; left -= 29) multiply(left < 29 ? left : 29, 0);
        std::string text = std::to_string(limbs.back());
        for (std::size_t i = limbs.size() - 1; i-- > 0;) {
            const std::string limb = std::to_string(limbs[i]);
            text.append(9 - limb.size(), '0').append(limb);
        }
        return text;
    }();
    return digits;
}

// Whether 0.<digits> x 10^exp10 (digits without leading or trailing zeros) is at or
// beyond that limit: a tie there rounds to even, away from the largest value.
bool beyond_extended_range(std::string_view digits, std::ptrdiff_t exp10) {
    const std::string& limit = extended_limit_digits();
    const auto length = static_cast<std::ptrdiff_t>(limit.size());
    if (exp10 != length) return exp10 > length;
    const std::size_t common = std::min(digits.size(), limit.size());
    const int order = digits.substr(0, common).compare(std::string_view(limit).substr(0, common));
    if (order != 0) return order > 0;
    // Equal so far: longer digits end in a non-zero one; the limit ends in one too (it is
    // no multiple of 5), so shorter digits are below it.
    return digits.size() >= limit.size();
}

// std::from_chars gives no value when the nearest double is 0 or infinite; the C
// library's conversion, pinned to the "C" locale, does.
double read_beyond_double_range(const char* plain_text, std::string_view text) {
    const double magnitude = ::strtod_l(plain_text, nullptr, c_locale());
    if (!std::isinf(magnitude)) return magnitude;
    const std::string_view plain(plain_text);
    const std::size_t e = plain.find('e');
    const std::string_view digits = plain.substr(0, e);
    std::ptrdiff_t exponent = 0;
    std::from_chars(plain.data() + e + 1, plain.data() + plain.size(), exponent);
    if (beyond_extended_range(digits, exponent + static_cast<std::ptrdiff_t>(digits.size()))) refuse(text);
    throw EOverflow();
}

// Kept out of line: the common case needs neither its buffer nor its calls.
[[gnu::noinline]] double magnitude_through_library(const number_text& number, std::string_view text) {
    const significant_digits s = normalise(number);
    if (s.zero()) return 0;
    if (s.exp10 > largest_exponent) refuse(text);
    if (s.exp10 < smallest_exponent) return 0;
    char plain_text[plain_text_capacity];
    const char* const end = write_plain_text(s, plain_text);
#if QUORVATEX_HAS_FLOAT_CHARCONV
    double magnitude = 0;
    if (std::from_chars(plain_text, end, magnitude).ec != std::errc{})
        magnitude = read_beyond_double_range(plain_text, text);
    return magnitude;
#else
    // No floating-point std::from_chars in this C++ library (emscripten's libc++): the C
    // library's correctly rounded conversion reads every plain text.
    (void)end;
    return read_beyond_double_range(plain_text, text);
#endif
}

double value_of(const number_text& number, std::string_view text) {
    const std::optional<double> quick = one_rounding(number);
    const double magnitude = quick ? *quick : magnitude_through_library(number, text);
    return number.negative ? -magnitude : magnitude;
}

}  // namespace

double StrToFloat(std::string_view text, const TFormatSettings& settings) {
    const std::optional<number_text> number = read_number(text, settings.DecimalSeparator);
    if (!number) refuse(text);
    return value_of(*number, text);
}

double StrToFloat(std::string_view text, const TFormatSettings& settings, TDecimalText& decimal) {
    const std::optional<number_text> number = read_number(text, settings.DecimalSeparator);
    if (!number) refuse(text);
    const double value = value_of(*number, text);
    const significant_digits s = normalise(*number);
    decimal = {number->negative, s.head, s.tail, s.zero() ? 0 : s.exp10};
    return value;
}

namespace {

TDecimalText exact_of(const number_text& number) {
    const significant_digits s = normalise(number);
    return {number.negative, s.head, s.tail, s.zero() ? 0 : s.exp10};
}

// A fraction's two parts, read and checked; nothing for a text that is no fraction.
struct fraction_parts {
    number_text numerator;
    number_text denominator;
    std::string_view numerator_text;
    std::string_view denominator_text;
};

std::optional<fraction_parts> read_fraction_parts(std::string_view text, std::string_view separator) {
    if (separator == "/") return std::nullopt;
    const std::size_t bar = text.find('/');
    if (bar == std::string_view::npos || text.find(' ') != std::string_view::npos) return std::nullopt;
    fraction_parts parts;
    parts.numerator_text = text.substr(0, bar);
    parts.denominator_text = text.substr(bar + 1);
    if (parts.denominator_text.empty() || parts.denominator_text.front() == '-' || parts.denominator_text.front() == '+')
        return std::nullopt;
    // The grammar's blanks are ruled out above, and a second "/" is no digit.
    const std::optional<number_text> numerator = read_number(parts.numerator_text, separator);
    const std::optional<number_text> denominator = read_number(parts.denominator_text, separator);
    if (!numerator || !denominator || normalise(*denominator).zero()) return std::nullopt;
    parts.numerator = *numerator;
    parts.denominator = *denominator;
    return parts;
}

// Whether a part's value lies beyond the extended range, as StrToFloat would refuse it.
bool beyond_extended(const number_text& number) {
    const significant_digits s = normalise(number);
    if (s.zero()) return false;
    if (s.exp10 > largest_exponent) return true;
    if (s.exp10 < largest_exponent) return false;
    return beyond_extended_range(std::string(s.head).append(s.tail), s.exp10);
}

}  // namespace

std::optional<TFractionText> ReadFraction(std::string_view text, const TFormatSettings& settings) {
    if (settings.DecimalSeparator == "/" || text.find('/') == std::string_view::npos) {
        const std::optional<number_text> number = read_number(text, settings.DecimalSeparator);
        if (!number || beyond_extended(*number)) return std::nullopt;
        return TFractionText{exact_of(*number)};
    }
    const std::optional<fraction_parts> parts = read_fraction_parts(text, settings.DecimalSeparator);
    if (!parts || beyond_extended(parts->numerator) || beyond_extended(parts->denominator)) return std::nullopt;
    return TFractionText{exact_of(parts->numerator), exact_of(parts->denominator)};
}

std::string FractionRefusedText(std::string_view text, const TFormatSettings& settings) {
    const std::string& point = settings.DecimalSeparator;
    return "'" + std::string(text) + "' — не число и не дробь: в поле может стоять число или дробь вида 1/3, -2/5, 1" +
           point + "5/4 (числитель, «/» и знаменатель без знака, не равный нулю, без пробелов)";
}

double StrToFraction(std::string_view text, const TFormatSettings& settings, TFractionText* exact) {
    const bool fraction = settings.Fractions && settings.DecimalSeparator != "/" && text.find('/') != std::string_view::npos;
    if (!fraction) {
        if (!exact) return StrToFloat(text, settings);
        TFractionText read;
        const double value = StrToFloat(text, settings, read.numerator);
        *exact = read;
        return value;
    }
    const std::optional<fraction_parts> parts = read_fraction_parts(text, settings.DecimalSeparator);
    if (!parts) throw EConvertError(FractionRefusedText(text, settings));
    // A part beyond the extended range is no number, whatever the other part's double is.
    if (beyond_extended(parts->numerator) || beyond_extended(parts->denominator))
        throw EConvertError(FractionRefusedText(text, settings));
    const double numerator = value_of(parts->numerator, parts->numerator_text);
    const double denominator = value_of(parts->denominator, parts->denominator_text);
    const double value = fp_div(numerator, denominator);
    if (exact) *exact = TFractionText{exact_of(parts->numerator), exact_of(parts->denominator)};
    return value;
}
