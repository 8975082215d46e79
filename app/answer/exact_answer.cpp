#include "answer/exact_answer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "answer/system_in_use.h"
#include "grid.h"

namespace {

exact_fraction times_power_of_ten(const exact_fraction& f, std::ptrdiff_t exponent) {
    if (exponent >= 0) return reduced_fraction(f.numerator * power_of_ten(static_cast<std::size_t>(exponent)), f.denominator);
    return reduced_fraction(f.numerator, f.denominator * power_of_ten(static_cast<std::size_t>(-exponent)));
}

// One past the position of a value's highest digit: |value| < 10^top.
std::ptrdiff_t top(const TDecimalText& d) { return d.power() + static_cast<std::ptrdiff_t>(d.head.size() + d.tail.size()); }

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
    return decimal_fraction(d);
}

std::vector<std::size_t> taught_free_unknowns(const exact_solution& s) {
    if (s.answer != answer_kind::infinite) return {};
    std::vector<std::vector<exact_fraction>> pool = s.null_space;
    std::vector<std::size_t> free;
    const std::size_t n = pool.empty() ? 0 : pool.front().size();
    for (std::size_t j = n; j-- > 0 && !pool.empty();) {
        const auto found = std::find_if(pool.begin(), pool.end(), [&](const auto& v) { return v[j].numerator != 0; });
        if (found == pool.end()) continue;
        std::vector<exact_fraction> pivot = std::move(*found);
        pool.erase(found);
        free.push_back(j);
        // Unknown j gone from the others: each one's last unknown then lies further left.
        const exact_fraction by = inverse(pivot[j]);
        for (auto& v : pool) {
            if (v[j].numerator == 0) continue;
            const exact_fraction f = -(v[j] * by);
            for (std::size_t i = 0; i <= j; ++i) v[i] = v[i] + f * pivot[i];
        }
    }
    std::sort(free.begin(), free.end());
    return free;
}

exact_answer solve_fields_exactly(const field_texts& fields, const TFormatSettings& settings,
                                  std::span<const std::size_t> preferred_unknowns) {
    return solve_decimals_exactly(read_decimals(fields, settings), preferred_unknowns);
}

namespace {

// The system in use, each equation's power of ten, and the size once it is integers: what
// the budget measures, before any big number is made.
struct measured_system {
    system_block block;
    std::vector<std::ptrdiff_t> scale;
    std::size_t digits = 0;
};

measured_system measure_system(const field_decimals& decimals) {
    measured_system r;
    r.block = system_in_use(decimals);
    const std::size_t m = r.block.equations;
    const std::size_t n = r.block.unknowns;
    r.scale.assign(m, 0);
    for (std::size_t i = 0; i < m; ++i) {
        std::ptrdiff_t low = std::numeric_limits<std::ptrdiff_t>::max();
        std::ptrdiff_t high = std::numeric_limits<std::ptrdiff_t>::min();
        for (std::size_t j = 0; j <= n; ++j) {
            const TDecimalText& v = decimals[field_index(i, j == n ? y_column : j)];
            if (v.zero()) continue;
            low = std::min(low, v.power());
            high = std::max(high, top(v));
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
    const std::vector<std::ptrdiff_t>& scale = measured.scale;
    const std::size_t m = measured.block.equations;
    const std::size_t n = measured.block.unknowns;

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
        for (std::size_t j = 0; j < n; ++j) system.a.push_back(decimal_scaled_integer(decimals[field_index(i, j)], scale[i]));
        system.y.push_back(decimal_scaled_integer(decimals[field_index(i, y_column)], scale[i]));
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
