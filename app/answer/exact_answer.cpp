#include "answer/exact_answer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "grid.h"

namespace {

// A number text's power of ten: value = digits x 10^power.
std::ptrdiff_t decimal_power(const TDecimalText& d) {
    return d.exponent - static_cast<std::ptrdiff_t>(d.head.size() + d.tail.size());
}

// A field's exact value: (negative ? -1 : 1) x digits x 10^power / divisor, digits without
// trailing zeros; no digits for zero. The divisor is a fraction's denominator without its
// power of ten (which is in `power`): digits without trailing zeros, "1" for a number.
struct decimal_value {
    bool negative = false;
    std::string_view head;
    std::string_view tail;
    std::ptrdiff_t power = 0;
    std::string_view divisor_head = "1";
    std::string_view divisor_tail;

    decimal_value() = default;
    explicit decimal_value(const TFractionText& f)
        : negative(f.numerator.negative), head(f.numerator.head), tail(f.numerator.tail),
          power(decimal_power(f.numerator) - decimal_power(f.denominator)), divisor_head(f.denominator.head),
          divisor_tail(f.denominator.tail) {}

    bool zero() const { return head.empty() && tail.empty(); }
    std::ptrdiff_t length() const { return static_cast<std::ptrdiff_t>(head.size() + tail.size()); }
    // One past the position of the highest digit: value < 10^top.
    std::ptrdiff_t top() const { return power + length(); }
    bool divided() const { return divisor_tail.size() + divisor_head.size() != 1 || divisor_head != "1"; }
    std::size_t divisor_length() const { return divided() ? divisor_head.size() + divisor_tail.size() : 0; }
    big_integer divisor() const {
        big_integer d = decimal_integer(divisor_head);
        if (!divisor_tail.empty()) {
            d *= power_of_ten(divisor_tail.size());
            d += decimal_integer(divisor_tail);
        }
        return d;
    }
};

// The value times 10^-scale, an integer since scale is at most its power.
big_integer scaled_integer(const decimal_value& v, std::ptrdiff_t scale) {
    if (v.zero()) return 0;
    big_integer n = decimal_integer(v.head);
    if (!v.tail.empty()) {
        n *= power_of_ten(v.tail.size());
        n += decimal_integer(v.tail);
    }
    if (v.power > scale) n *= power_of_ten(static_cast<std::size_t>(v.power - scale));
    return v.negative ? big_integer(-n) : n;
}

exact_fraction times_power_of_ten(const exact_fraction& f, std::ptrdiff_t exponent) {
    if (exponent >= 0) return reduced_fraction(f.numerator * power_of_ten(static_cast<std::size_t>(exponent)), f.denominator);
    return reduced_fraction(f.numerator, f.denominator * power_of_ten(static_cast<std::size_t>(-exponent)));
}

using grid_values = std::array<decimal_value, field_count>;

}  // namespace

field_decimals read_decimals(const field_texts& fields, const TFormatSettings& settings) {
    field_decimals values{};
    for (std::size_t i = 0; i < field_count; ++i)
        if (fields[i]) StrToFraction(*fields[i], settings, &values[i]);
    return values;
}

exact_fraction exact_value(std::string_view text, const TFormatSettings& settings) {
    TFractionText f;
    StrToFraction(text, settings, &f);
    return exact_fraction_of(f);
}

exact_answer solve_fields_exactly(const field_texts& fields, const TFormatSettings& settings,
                                  std::span<const std::size_t> preferred_unknowns) {
    return solve_decimals_exactly(read_decimals(fields, settings), preferred_unknowns);
}

namespace {

// The system in use with each field's value, each equation's power of ten, and the size
// once it is integers: what the budget measures, before any big number is made.
struct measured_system {
    grid_values values;
    std::size_t equations = 0;
    std::size_t unknowns = 0;
    std::vector<std::ptrdiff_t> scale;
    std::size_t digits = 0;
};

measured_system measure_system(const field_decimals& decimals) {
    measured_system r;
    for (std::size_t i = 0; i < field_count; ++i) r.values[i] = decimal_value(decimals[i]);
    for (std::size_t i = 0; i < field_count; ++i) {
        if (r.values[i].zero()) continue;
        const grid_place at = field_place(i);
        r.equations = std::max(r.equations, at.row + 1);
        if (at.column != y_column) r.unknowns = std::max(r.unknowns, at.column + 1);
    }
    const std::size_t m = r.equations;
    const std::size_t n = r.unknowns;
    r.scale.assign(m, 0);
    for (std::size_t i = 0; i < m; ++i) {
        std::ptrdiff_t low = std::numeric_limits<std::ptrdiff_t>::max();
        std::ptrdiff_t high = std::numeric_limits<std::ptrdiff_t>::min();
        std::size_t divisors = 0;
        for (std::size_t j = 0; j <= n; ++j) {
            const decimal_value& v = r.values[field_index(i, j == n ? y_column : j)];
            if (v.zero()) continue;
            low = std::min(low, v.power);
            high = std::max(high, v.top());
            divisors += v.divisor_length();
        }
        if (high < low) continue;  // an equation of zeros inside the block
        r.scale[i] = low;
        // Fractions multiply the equation by their denominators' least common multiple,
        // which has at most as many digits as they have together.
        r.digits += static_cast<std::size_t>(high - low) + divisors;
    }
    return r;
}

}  // namespace

std::size_t exact_system_digits(const field_decimals& decimals) {
    return measure_system(decimals).digits;
}

exact_answer solve_decimals_exactly(const field_decimals& decimals, std::span<const std::size_t> preferred_unknowns) {
    const measured_system measured = measure_system(decimals);
    const grid_values& values = measured.values;
    const std::vector<std::ptrdiff_t>& scale = measured.scale;
    const std::size_t m = measured.equations;
    const std::size_t n = measured.unknowns;

    exact_answer answer;
    answer.equations = m;
    answer.unknowns = n;
    answer.digits = measured.digits;
    if (answer.digits > exact_digit_budget) {
        answer.what = exact_answer::status::too_large;
        return answer;
    }

    integer_system system;
    system.equations = m;
    system.unknowns = n;
    system.a.reserve(m * n);
    system.y.reserve(m);
    std::vector<big_integer> multiple(m, 1);  // per equation, its fractions' common denominator
    for (std::size_t i = 0; i < m; ++i) {
        const auto value = [&](std::size_t j) -> const decimal_value& { return values[field_index(i, j == n ? y_column : j)]; };
        for (std::size_t j = 0; j <= n; ++j)
            if (!value(j).zero() && value(j).divided()) multiple[i] = boost::multiprecision::lcm(multiple[i], value(j).divisor());
        const auto integer = [&](std::size_t j) {
            big_integer v = scaled_integer(value(j), scale[i]);
            if (multiple[i] != 1 && v != 0) v *= value(j).divided() ? big_integer(multiple[i] / value(j).divisor()) : multiple[i];
            return v;
        };
        for (std::size_t j = 0; j < n; ++j) system.a.push_back(integer(j));
        system.y.push_back(integer(n));
    }
    static_cast<exact_solution&>(answer) = solve_exactly(system, preferred_unknowns);
    if (answer.answer == answer_kind::none) {
        answer.free_unknowns.clear();
        // The equation was multiplied by 10^-scale and its common denominator: its shortfall
        // in the units typed.
        const std::size_t e = answer.inconsistent_equation;
        answer.residual = times_power_of_ten(answer.residual, scale[e]);
        if (multiple[e] != 1) answer.residual = reduced_fraction(answer.residual.numerator, answer.residual.denominator * multiple[e]);
        return answer;
    }
    answer.x.resize(matrix_order, exact_fraction{0, 1});
    return answer;
}
