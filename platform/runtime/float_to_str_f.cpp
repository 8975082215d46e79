#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "number_text.h"

// The digits come from std::to_chars, which is exact and ignores the C locale (or printf,
// see scientific_digits). Rounding
// half away from zero at the k-th digit needs the exact expansion's digits up to the
// (k+1)-th. A correctly rounded expansion to more digits than that gives them, except
// when what follows the k-th digit reads exactly "5000…": the exact value may then lie
// just below the half, and the full expansion decides. (Any other reading is safe: the
// expansion rounds towards the exact value, and the half and each k-digit boundary are
// themselves numbers of that many digits, so it cannot cross one.)

namespace {

constexpr int largest_precision = 18;
constexpr int largest_digits = 18;

// More than largest_precision + 1, so the digit after the last retained one is there.
constexpr int approximate_digits = 20;
// A double's exact decimal expansion has at most 767 significant digits.
constexpr int exact_digits = 767;

// "d.ddd…e±xx" with count significant digits of |value|, correctly rounded; returns its end.
// Where the C++ library has no floating-point std::to_chars (emscripten's libc++), the C
// library's printf gives the same digits: it too expands exactly and rounds correctly.
char* scientific_digits(char* first, char* last, double value, int count) {
#if QUORVATEX_HAS_FLOAT_CHARCONV
    return std::to_chars(first, last, std::fabs(value), std::chars_format::scientific, count - 1).ptr;
#else
    const int n = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*e", count - 1, std::fabs(value));
    return first + n;
#endif
}

// The magnitude as 0.<digits> x 10^exp10, in a buffer of scientific_digits.
class expansion {
public:
    expansion(double value, int count) {
        const char* const end = scientific_digits(text_, text_ + sizeof text_, value, count);
        // "d.ddd…e±xx", or "de±xx" for one digit: the first digit moves next to the others,
        // over the radix character (printf's may be another than "."), which is
        // found from the "e" rather than assumed to be one byte.
        const char* const begin = text_;
        const std::size_t e = static_cast<std::size_t>(std::find(begin, end, 'e') - begin);
        const std::size_t first = e - static_cast<std::size_t>(count);
        text_[first] = text_[0];
        digits_ = std::string_view(text_ + first, static_cast<std::size_t>(count));
        const char* exponent = text_ + e + 1;
        if (*exponent == '+') ++exponent;
        std::from_chars(exponent, end, exp10_);
        ++exp10_;
    }

    std::string_view digits() const { return digits_; }
    int exp10() const { return exp10_; }

private:
    char text_[exact_digits + 16];
    std::string_view digits_;
    int exp10_ = 0;
};

// The retained digits, without trailing zeros (none for a value shown as zero), as
// 0.<digits> x 10^exp10.
struct retained {
    char digits[largest_precision + 1];
    int count = 0;
    int exp10 = 0;
};

// Retains min(exp10 + decimals, precision) significant digits, half away from zero.
// Nothing when the expansion is a rounded one that cannot tell whether the exact value
// reaches the half.
std::optional<retained> round_to_retained(const expansion& x, int precision, int decimals, bool exact) {
    const int k = std::min(x.exp10() + decimals, precision);
    retained r;
    r.exp10 = x.exp10();
    if (k < 0) return r;
    const std::string_view digits = x.digits();
    r.count = k;
    digits.copy(r.digits, static_cast<std::size_t>(k));
    const std::string_view rest = digits.substr(static_cast<std::size_t>(k));
    if (!exact && rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos) return std::nullopt;
    if (rest[0] >= '5') {
        int i = r.count;
        while (i > 0 && r.digits[i - 1] == '9') r.digits[--i] = '0';
        if (i > 0) {
            ++r.digits[i - 1];
        } else {  // carried out of the first digit
            r.digits[0] = '1';
            r.count = 1;
            ++r.exp10;
        }
    }
    while (r.count > 0 && r.digits[r.count - 1] == '0') --r.count;
    return r;
}

std::string zero_text(int decimals, const std::string& separator) {
    std::string text = "0";
    if (decimals > 0) text.append(separator).append(static_cast<std::size_t>(decimals), '0');
    return text;
}

std::string scientific_text(bool negative, const retained& r, const std::string& separator) {
    std::string text;
    if (negative) text += '-';
    text += r.digits[0];
    if (r.count > 1) text.append(separator).append(r.digits + 1, static_cast<std::size_t>(r.count - 1));
    char exponent[8];
    const char* const end = std::to_chars(exponent, exponent + sizeof exponent, r.exp10 - 1).ptr;
    return text.append("E").append(exponent, static_cast<std::size_t>(end - exponent));
}

std::string fixed_text(bool negative, const retained& r, int decimals, const std::string& separator) {
    // The digit at index i stands for 10^(exp10 - 1 - i).
    const auto digit = [&r](int i) { return i >= 0 && i < r.count ? r.digits[i] : '0'; };
    const int integer_places = std::max(r.exp10, 1);
    std::string text(static_cast<std::size_t>(negative + integer_places + decimals) +
                         (decimals > 0 ? separator.size() : 0),
                     '0');
    char* p = text.data();
    if (negative) *p++ = '-';
    for (int i = r.exp10 - integer_places; i < r.exp10; ++i) *p++ = digit(i);
    if (decimals > 0) p += separator.copy(p, separator.size());
    for (int place = 0; place < decimals; ++place) *p++ = digit(r.exp10 + place);
    return text;
}

}  // namespace

std::string FloatToStrF(double value, TFloatFormat, int precision, int digits,
                        const TFormatSettings& settings) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    precision = std::clamp(precision, 1, largest_precision);
    digits = std::clamp(digits, 0, largest_digits);
    const std::string& separator = settings.DecimalSeparator;
    if (value == 0) return zero_text(digits, separator);

    std::optional<retained> r =
        round_to_retained(expansion(value, approximate_digits), precision, digits, false);
    if (!r) r = round_to_retained(expansion(value, exact_digits), precision, digits, true);
    if (r->count == 0) return zero_text(digits, separator);
    if (r->exp10 > precision) return scientific_text(value < 0, *r, separator);
    return fixed_text(value < 0, *r, digits, separator);
}
