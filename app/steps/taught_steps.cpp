#include <algorithm>
#include <span>
#include <utility>

#include "answer/exact_answer.h"
#include "answer/solution_analysis.h"
#include "answer/system_in_use.h"
#include "fraction_free_elimination.h"
#include "grid.h"
#include "steps/solution_steps.h"

// Gauss–Jordan and Gauss, the taught eliminations: the builders of their rows in the table
// of methods.

namespace {

bool is_zero(const exact_fraction& f) { return f.numerator == 0; }

std::size_t digits_of(const big_integer& v) {
    if (v == 0) return 1;
    return static_cast<std::size_t>(static_cast<double>(msb(abs(v))) * 0.30103) + 1;
}

}  // namespace

std::size_t digits_of(const exact_fraction& f) {
    return digits_of(f.numerator) + (f.denominator == 1 ? 0 : digits_of(f.denominator) + 1);
}

std::string too_large_reason(std::size_t digits) {
    return "Шаги не записаны: числа системы слишком длинны (" + std::to_string(digits) +
           " десятичных знаков, а шаги пишутся не больше чем для " + std::to_string(steps_digit_budget) +
           "); в элиминации они растут ещё, и текст шагов был бы необозримым.";
}

std::string text_too_large_reason() {
    return "Шаги не записаны: дроби в элиминации выросли так, что их текст превысил бы " +
           std::to_string(steps_text_budget / 1'000'000) + " миллиона цифр.";
}

namespace {

// The taught pivot rule on an engine that does its arithmetic: the fields' integers without
// fractions (fraction_free_elimination), or a learner's matrix of fractions (fraction_rows).
// s.start is the matrix the rule starts from; `written` the digits written so far.
template <class Engine>
solution_steps taught_elimination(solution_steps s, Engine& e, bool jordan, std::size_t written) {
    const std::size_t m = s.equations;
    const std::size_t n = s.unknowns;
    std::vector<std::size_t> pivot_columns;
    bool exchanges_odd = false;
    exact_fraction determinant{1, 1};
    const step_matrix* shown = &s.start;  // the matrix of the last card
    std::size_t r = 0;
    for (std::size_t c = 0; c < n && r < m; ++c) {
        std::size_t i = r;
        while (i < m && e.zero(i, c)) ++i;
        if (i == m) {
            s.free_unknowns.push_back(c);
            continue;
        }
        solution_step step;
        step.changed_rows.assign(m, false);
        step_matrix cells = *shown;
        if (i != r) {
            e.swap_rows(i, r);
            step.operations.push_back({row_operation::kind::swap, r, i, {}, 0.0});
            apply(step.operations.back(), cells);
            step.changed_rows[i] = step.changed_rows[r] = true;
            exchanges_odd = !exchanges_odd;
        }
        const exact_fraction pivot = cells.at(r, c);
        step.pivot_row = r;
        step.pivot_column = c;
        step.pivot = pivot;
        determinant = determinant * pivot;
        const exact_fraction one{1, 1};
        if (jordan && pivot != one) {
            step.operations.push_back({row_operation::kind::scale, r, r, inverse(pivot), 0.0});
            step.changed_rows[r] = true;
        }
        std::vector<std::size_t> cleared;
        for (std::size_t k = jordan ? 0 : r + 1; k < m; ++k) {
            if (k == r) continue;
            cleared.push_back(k);
            if (e.zero(k, c)) continue;
            const exact_fraction& entry = cells.at(k, c);
            const exact_fraction factor = jordan ? -entry : -(entry * inverse(pivot));
            step.operations.push_back({row_operation::kind::add, k, r, factor, 0.0});
            step.changed_rows[k] = true;
        }
        // The operations' effect, worked out without fractions: the same values, exactly.
        e.eliminate(r, c, cleared);
        if (jordan) e.scale_to_pivot(r, c);
        // Only the rows that changed are read again.
        for (std::size_t k = 0; k < m; ++k) {
            if (!step.changed_rows[k]) continue;
            for (std::size_t j = 0; j <= n; ++j) cells.at(k, j) = e.at(k, j);
        }
        for (const exact_fraction& f : cells.exact) written += digits_of(f);
        if (written > steps_text_budget) return not_computed(std::move(s), text_too_large_reason());
        step.after = std::move(cells);
        s.steps.push_back(std::move(step));
        shown = &s.steps.back().after;
        pivot_columns.push_back(c);
        ++r;
    }
    for (std::size_t c = pivot_columns.empty() ? 0 : pivot_columns.back() + 1; c < n; ++c)
        if (std::find(s.free_unknowns.begin(), s.free_unknowns.end(), c) == s.free_unknowns.end())
            s.free_unknowns.push_back(c);
    const auto last = [&](std::size_t i, std::size_t j) -> const exact_fraction& { return shown->at(i, j); };

    s.rank = r;
    s.augmented_rank = r;
    // A square A with a column left without a pivot is singular, whatever Y gives.
    if (m == n && n > 0 && r < n) s.determinant = exact_fraction{0, 1};
    for (std::size_t i = r; i < m; ++i)
        if (!is_zero(last(i, n))) {
            s.augmented_rank = r + 1;
            s.answer = answer_kind::none;
            s.inconsistent_row = i;
            s.residual = last(i, n);
            s.free_unknowns.clear();
            return s;
        }
    if (n == 0) {
        s.answer = answer_kind::empty;
        return s;
    }
    s.answer = r == n ? answer_kind::unique : answer_kind::infinite;
    if (m == n && r == n) s.determinant = exchanges_odd ? -determinant : determinant;

    // Each unknown as constant + coefficients of the parameters t1, t2, … (the free unknowns).
    const std::size_t parameters = s.free_unknowns.size();
    s.solution.assign(n, affine_value{{0, 1}, std::vector<exact_fraction>(parameters, exact_fraction{0, 1})});
    for (std::size_t k = 0; k < parameters; ++k) s.solution[s.free_unknowns[k]].coefficients[k] = {1, 1};
    for (std::size_t k = r; k-- > 0;) {
        const std::size_t c = pivot_columns[k];
        affine_value v{last(k, n), std::vector<exact_fraction>(parameters, exact_fraction{0, 1})};
        for (std::size_t j = c + 1; j < n; ++j) {
            const exact_fraction& a = last(k, j);
            if (is_zero(a)) continue;
            const exact_fraction minus_a = -a;
            v.constant = v.constant + minus_a * s.solution[j].constant;
            for (std::size_t t = 0; t < parameters; ++t)
                v.coefficients[t] = v.coefficients[t] + minus_a * s.solution[j].coefficients[t];
        }
        if (!jordan) {
            const exact_fraction by = inverse(last(k, c));
            v.constant = v.constant * by;
            for (exact_fraction& t : v.coefficients) t = t * by;
            s.back_substitution.push_back({k, c});
        }
        s.solution[c] = std::move(v);
    }
    return s;
}

// The elimination on the exact values of the fields (as the solve's reading handed them
// out): Gauss–Jordan when `jordan`, else Gauss.
solution_steps taught_steps(const field_decimals& decimals, steps_method method, bool jordan) {
    solution_steps s;
    s.method = method;
    const system_block b = system_in_use(decimals);
    const std::size_t m = b.equations;
    const std::size_t n = b.unknowns;
    s.equations = m;
    s.unknowns = n;

    // The exact answer's measure of the system, taken on the texts before any big number.
    const std::size_t digits = exact_system_digits(decimals);
    if (digits > steps_digit_budget) return not_computed(std::move(s), too_large_reason(digits));

    // The system as typed, and as integers equation by equation.
    fraction_free_elimination e(m, n + 1);
    std::size_t written = 0;
    s.start.rows = m;
    s.start.columns = n + 1;
    s.start.exact.reserve(m * (n + 1));
    for (std::size_t i = 0; i < m; ++i) {
        // A field is numerator / denominator: the numerator's digits times 10^power over the
        // denominator's digits (1 for a plain number).
        const auto field = [&](std::size_t j) -> const TFractionText& { return decimals[field_index(i, j == n ? y_column : j)]; };
        const auto power = [&](std::size_t j) { return field(j).numerator.power() - field(j).denominator.power(); };
        const auto divisor = [&](std::size_t j) {
            return decimal_scaled_integer(field(j).denominator, field(j).denominator.power());
        };
        std::ptrdiff_t low = 0;
        bool any = false;
        big_integer multiple = 1;
        for (std::size_t j = 0; j <= n; ++j) {
            if (field(j).zero()) continue;
            low = any ? std::min(low, power(j)) : power(j);
            any = true;
            if (divisor(j) != 1) multiple = boost::multiprecision::lcm(multiple, divisor(j));
        }
        e.set_scale(i, low);
        e.set_multiple(i, multiple);
        for (std::size_t j = 0; j <= n; ++j) {
            s.start.exact.push_back(exact_fraction_of(field(j)));
            written += digits_of(s.start.exact.back());
            if (field(j).zero()) continue;
            e.integer(i, j) = decimal_scaled_integer(field(j).numerator, low + field(j).denominator.power());
            if (multiple != 1) e.integer(i, j) *= multiple / divisor(j);
        }
    }
    if (written > steps_text_budget) return not_computed(std::move(s), text_too_large_reason());

    return taught_elimination(std::move(s), e, jordan, written);
}

// A matrix of fractions as the taught rule's engine: the operations themselves, applied.
class fraction_rows {
public:
    explicit fraction_rows(step_matrix m) : m_(std::move(m)) {}
    bool zero(std::size_t i, std::size_t j) const { return is_zero(m_.at(i, j)); }
    void swap_rows(std::size_t i, std::size_t k) { apply({row_operation::kind::swap, i, k, {}, 0.0}, m_); }
    void eliminate(std::size_t r, std::size_t c, std::span<const std::size_t> rows) {
        const exact_fraction by = inverse(m_.at(r, c));
        for (const std::size_t k : rows)
            if (!zero(k, c)) apply({row_operation::kind::add, k, r, -(m_.at(k, c) * by), 0.0}, m_);
    }
    void scale_to_pivot(std::size_t r, std::size_t c) {
        apply({row_operation::kind::scale, r, r, inverse(m_.at(r, c)), 0.0}, m_);
    }
    exact_fraction at(std::size_t i, std::size_t j) const { return m_.at(i, j); }

private:
    step_matrix m_;
};

}  // namespace

namespace {

// The free unknowns of the shown X beside the taught ones, where the run has as many.
solution_steps with_shown_free_unknowns(solution_steps s, const steps_input& input) {
    if (s.what != solution_steps::status::computed || s.answer != answer_kind::infinite) return s;
    const solution_analysis run = analyse_run(input.outcome, input.trace);
    if (run.answer == answer_kind::infinite && run.free_unknowns.size() == s.free_unknowns.size())
        s.shown_free_unknowns = run.free_unknowns;
    return s;
}

}  // namespace

std::size_t fraction_digits(const exact_fraction& f) { return digits_of(f); }

solution_steps taught_steps_from(const step_matrix& start, std::size_t unknowns, steps_method method) {
    solution_steps s;
    s.method = method;
    s.equations = start.rows;
    s.unknowns = unknowns;
    s.start = start;
    std::size_t written = 0;
    for (const exact_fraction& f : start.exact) written += digits_of(f);
    fraction_rows e(start);
    return taught_elimination(std::move(s), e, method == steps_method::gauss_jordan, written);
}

solution_steps gauss_jordan_steps(const steps_input& input) {
    return with_shown_free_unknowns(taught_steps(input.trace.decimals, steps_method::gauss_jordan, true), input);
}

solution_steps gauss_steps(const steps_input& input) {
    return with_shown_free_unknowns(taught_steps(input.trace.decimals, steps_method::gauss, false), input);
}
