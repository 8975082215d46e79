#include "answer/exact_answer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "grid.h"

namespace {

// A field's exact value: (negative ? -1 : 1) x digits x 10^power, digits without trailing
// zeros; no digits for zero.
struct decimal_value {
    bool negative = false;
    std::string_view head;
    std::string_view tail;
    std::ptrdiff_t power = 0;

    decimal_value() = default;
    explicit decimal_value(const TDecimalText& d)
        : negative(d.negative), head(d.head), tail(d.tail), power(d.exponent - static_cast<std::ptrdiff_t>(d.head.size() + d.tail.size())) {}

    bool zero() const { return head.empty() && tail.empty(); }
    std::ptrdiff_t length() const { return static_cast<std::ptrdiff_t>(head.size() + tail.size()); }
    // One past the position of the highest digit: value < 10^top.
    std::ptrdiff_t top() const { return power + length(); }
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
        if (fields[i]) StrToFloat(*fields[i], settings, values[i]);
    return values;
}

exact_fraction exact_value(std::string_view text, const TFormatSettings& settings) {
    TDecimalText d;
    StrToFloat(text, settings, d);
    const decimal_value v(d);
    if (v.zero()) return {0, 1};
    return times_power_of_ten(exact_fraction{scaled_integer(v, v.power), 1}, v.power);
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
        for (std::size_t j = 0; j <= n; ++j) {
            const decimal_value& v = r.values[field_index(i, j == n ? y_column : j)];
            if (v.zero()) continue;
            low = std::min(low, v.power);
            high = std::max(high, v.top());
        }
        if (high < low) continue;  // an equation of zeros inside the block
        r.scale[i] = low;
        r.digits += static_cast<std::size_t>(high - low);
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
    for (std::size_t i = 0; i < m; ++i) {
        for (std::size_t j = 0; j < n; ++j) system.a.push_back(scaled_integer(values[field_index(i, j)], scale[i]));
        system.y.push_back(scaled_integer(values[field_index(i, y_column)], scale[i]));
    }
    static_cast<exact_solution&>(answer) = solve_exactly(system, preferred_unknowns);
    if (answer.answer == answer_kind::none) {
        answer.free_unknowns.clear();
        // The equation was multiplied by 10^-scale: its shortfall in the units typed.
        answer.residual = times_power_of_ten(answer.residual, scale[answer.inconsistent_equation]);
        return answer;
    }
    answer.x.resize(matrix_order, exact_fraction{0, 1});
    return answer;
}
