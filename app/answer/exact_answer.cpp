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

// A field's value is numerator / denominator: the numerator's digits times 10^power(f) over
// the denominator's digits, its divisor (1 for a plain number).
std::ptrdiff_t power(const TFractionText& f) { return f.numerator.power() - f.denominator.power(); }

// One past the position of a value's highest digit: |value| < 10^top, divisor aside.
std::ptrdiff_t top(const TFractionText& f) {
    return power(f) + static_cast<std::ptrdiff_t>(f.numerator.head.size() + f.numerator.tail.size());
}

bool divided(const TFractionText& f) { return !(f.denominator.head == "1" && f.denominator.tail.empty()); }
std::size_t divisor_length(const TFractionText& f) {
    return divided(f) ? f.denominator.head.size() + f.denominator.tail.size() : 0;
}
big_integer divisor(const TFractionText& f) { return decimal_scaled_integer(f.denominator, f.denominator.power()); }

// The value times 10^-scale and the equation's common denominator `multiple`: an integer,
// scale being at most its power and multiple a multiple of its divisor.
big_integer scaled_integer(const TFractionText& f, std::ptrdiff_t scale, const big_integer& multiple) {
    if (f.zero()) return 0;
    big_integer n = decimal_scaled_integer(f.numerator, scale + f.denominator.power());
    if (multiple != 1) n *= divided(f) ? big_integer(multiple / divisor(f)) : multiple;
    return n;
}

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
        std::size_t divisors = 0;
        for (std::size_t j = 0; j <= n; ++j) {
            const TFractionText& v = decimals[field_index(i, j == n ? y_column : j)];
            if (v.zero()) continue;
            low = std::min(low, power(v));
            high = std::max(high, top(v));
            divisors += divisor_length(v);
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
    std::vector<big_integer> multiple(m, 1);  // per equation, its fractions' common denominator
    for (std::size_t i = 0; i < m; ++i) {
        const auto value = [&](std::size_t j) -> const TFractionText& { return decimals[field_index(i, j == n ? y_column : j)]; };
        for (std::size_t j = 0; j <= n; ++j)
            if (!value(j).zero() && divided(value(j))) multiple[i] = boost::multiprecision::lcm(multiple[i], divisor(value(j)));
        for (std::size_t j = 0; j < n; ++j) system.a.push_back(scaled_integer(value(j), scale[i], multiple[i]));
        system.y.push_back(scaled_integer(value(n), scale[i], multiple[i]));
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
