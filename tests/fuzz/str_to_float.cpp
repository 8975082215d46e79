// StrToFloat on any bytes. The first byte picks the decimal separator (',' '.' or the
// two-byte U+066B), the rest is the text. The grammar is decided by a POSIX regular
// expression here, the value by the C library's strtod_l in the "C" locale.

#include <locale.h>
#include <regex.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "byte_reader.h"
#include "exceptions.h"
#include "floating_point.h"
#include "fraction_text.h"
#include "number_text.h"
#include "property.h"

namespace {

constexpr std::string_view separators[] = {",", ".", "\xD9\xAB"};

locale_t c_locale() {
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// Blanks, a sign, a mantissa with a digit or the separator, an exponent whose digits may
// be missing, blanks. Groups: 1 sign, 2 mantissa, 3 exponent sign, 4 exponent digits.
class grammar {
public:
    explicit grammar(std::string_view separator) {
        std::string sep;
        for (const char c : separator) {
            if (c == '.') sep += '\\';
            sep += c;
        }
        const std::string pattern = "^ *([+-]?)(([0-9]+(" + sep + "[0-9]*)?)|(" + sep + "[0-9]*))" +
                                    "([eE]([+-]?)([0-9]*))? *$";
        if (::regcomp(&re_, pattern.c_str(), REG_EXTENDED) != 0) std::abort();
    }
    ~grammar() { ::regfree(&re_); }
    grammar(const grammar&) = delete;
    grammar& operator=(const grammar&) = delete;

    struct parts {
        std::string_view sign, mantissa, exponent_sign, exponent_digits;
    };

    // Texts with a NUL byte are outside the grammar without asking.
    std::optional<parts> match(const std::string& text) const {
        if (text.find('\0') != std::string::npos) return std::nullopt;
        regmatch_t m[9];
        if (::regexec(&re_, text.c_str(), 9, m, 0) != 0) return std::nullopt;
        const auto group = [&](int i) {
            if (m[i].rm_so < 0) return std::string_view();
            return std::string_view(text).substr(static_cast<std::size_t>(m[i].rm_so),
                                                 static_cast<std::size_t>(m[i].rm_eo - m[i].rm_so));
        };
        return parts{group(1), group(2), group(7), group(8)};
    }

private:
    regex_t re_;
};

// The exponent's digits are read while the exponent so far is below 500: a text is
// refused when the digits before the last, leading zeros aside, make 500 or more.
bool exponent_too_long(std::string_view digits) {
    if (digits.empty()) return false;
    std::string_view before_last = digits.substr(0, digits.size() - 1);
    while (!before_last.empty() && before_last.front() == '0') before_last.remove_prefix(1);
    if (before_last.size() > 3) return true;
    return !before_last.empty() && std::stoi(std::string(before_last)) >= 500;
}

std::string refusal(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

enum class outcome { value, refused, overflow };

struct expectation {
    outcome kind = outcome::refused;
    double value = 0;
};

expectation expected(const grammar& g, const std::string& text, std::string_view separator) {
    const auto parts = g.match(text);
    if (!parts || exponent_too_long(parts->exponent_digits)) return {};
    // The same number in the C locale's form; the leading 0 keeps "," and "-," numbers.
    std::string c_text(parts->sign);
    c_text += '0';
    std::string mantissa(parts->mantissa);
    if (const std::size_t at = mantissa.find(separator); at != std::string::npos)
        mantissa.replace(at, separator.size(), ".");
    c_text += mantissa;
    if (!parts->exponent_digits.empty()) c_text.append("e").append(parts->exponent_sign).append(parts->exponent_digits);
    const double value = ::strtod_l(c_text.c_str(), nullptr, c_locale());
    if (!std::isinf(value)) return {outcome::value, value};
    if (std::isinf(::strtold_l(c_text.c_str(), nullptr, c_locale()))) return {};
    return {outcome::overflow, 0};
}

// Whether a number text the grammar takes is exactly zero: no digit but zeros before its
// exponent.
bool is_zero_text(const std::string& text) {
    for (const char c : text) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return false;
    }
    return true;
}

// What a reading gave, or an exception's kind and message, to compare two readings by.
template <class Read>
std::string reading(Read read) {
    try {
        return "value " + std::to_string(std::bit_cast<std::uint64_t>(read()));
    } catch (const EConvertError& e) {
        return "refused " + e.Message();
    } catch (const EMathError& e) {
        return "math " + e.Message();
    }
}

// The field reader with fractions allowed: a text without "/" is StrToFloat's; one with a
// "/" is a fraction exactly when its two parts are numbers alone (no blank anywhere, no
// sign below, the denominator not zero), and then the quotient of their doubles with a
// 64-bit mantissa; anything else is refused with the fraction reader's message.
void check_fractions(const grammar& g, const std::string& text, TFormatSettings settings, const std::string& what) {
    settings.Fractions = true;
    const std::string got = reading([&] { return StrToFraction(text, settings); });
    const std::size_t bar = text.find('/');
    if (bar == std::string::npos) {
        FUZZ_CHECK(got == reading([&] { return StrToFloat(text, settings); }), what + ": no bar, yet " + got);
        return;
    }
    const std::string numerator = text.substr(0, bar);
    const std::string denominator = text.substr(bar + 1);
    const expectation n = expected(g, numerator, settings.DecimalSeparator);
    const expectation d = expected(g, denominator, settings.DecimalSeparator);
    const bool fraction = text.find(' ') == std::string::npos && !denominator.empty() && denominator[0] != '-' &&
                          denominator[0] != '+' && n.kind != outcome::refused && d.kind != outcome::refused &&
                          !is_zero_text(denominator);
    std::string want = "refused " + FractionRefusedText(text, settings);
    if (fraction && (n.kind == outcome::overflow || d.kind == outcome::overflow)) want = "math Floating point overflow";
    else if (fraction) want = reading([&] { return fp_div(n.value, d.value); });
    FUZZ_CHECK(got == want, what + ": fraction read as " + got + ", expected " + want);
    FUZZ_CHECK(ReadFraction(text, settings).has_value() == fraction, what + ": ReadFraction disagrees");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    byte_reader bytes(data, size);
    TFormatSettings settings;
    settings.DecimalSeparator = separators[bytes.byte() % std::size(separators)];
    const std::string text(bytes.rest());

    static const grammar comma(","), point("."), arabic("\xD9\xAB");
    const grammar& g = settings.DecimalSeparator == "," ? comma : settings.DecimalSeparator == "." ? point : arabic;
    const expectation want = expected(g, text, settings.DecimalSeparator);
    const std::string what = "text '" + printable(text) + "', separator '" + printable(settings.DecimalSeparator) + "'";

    try {
        const double got = StrToFloat(text, settings);
        FUZZ_CHECK(want.kind == outcome::value, what + (want.kind == outcome::refused ? " accepted, expected refused"
                                                                                     : " accepted, expected overflow"));
        FUZZ_CHECK(std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(want.value),
                   what + ": " + std::to_string(got) + " differs from strtod_l's");
    } catch (const EConvertError& e) {
        FUZZ_CHECK(want.kind == outcome::refused, what + " refused");
        FUZZ_CHECK(e.Message() == refusal(text), what + ": message " + printable(e.Message()));
    } catch (const EOverflow&) {
        FUZZ_CHECK(want.kind == outcome::overflow, what + ": EOverflow");
    }
    check_fractions(g, text, settings, what);
    return 0;
}
