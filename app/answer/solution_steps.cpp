#include "answer/solution_steps.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "answer/exact_answer.h"
#include "answer/solution_analysis.h"
#include "exceptions.h"
#include "floating_point.h"
#include "grid.h"

namespace {

using boost::multiprecision::gcd;

bool is_zero(const TFractionText& f) { return f.zero(); }

bool is_zero(const exact_fraction& f) { return f.numerator == 0; }

// Exact fraction arithmetic, every result in lowest terms.
exact_fraction times(const exact_fraction& a, const exact_fraction& b) {
    if (is_zero(a) || is_zero(b)) return {0, 1};
    // Cross-cancel first so the products stay as small as the result.
    const big_integer g1 = gcd(abs(a.numerator), b.denominator);
    const big_integer g2 = gcd(abs(b.numerator), a.denominator);
    return {(a.numerator / g1) * (b.numerator / g2), (a.denominator / g2) * (b.denominator / g1)};
}

exact_fraction plus(const exact_fraction& a, const exact_fraction& b) {
    if (is_zero(a)) return b;
    if (is_zero(b)) return a;
    if (a.denominator == b.denominator) return reduced_fraction(a.numerator + b.numerator, a.denominator);
    const big_integer g = gcd(a.denominator, b.denominator);
    const big_integer da = a.denominator / g;
    const big_integer db = b.denominator / g;
    big_integer n = a.numerator * db + b.numerator * da;
    if (n == 0) return {0, 1};
    // Only g can still share a factor with n.
    const big_integer h = gcd(abs(n), g);
    return {n / h, da * (b.denominator / h)};
}

exact_fraction negated(exact_fraction a) {
    a.numerator = -a.numerator;
    return a;
}

exact_fraction inverse(const exact_fraction& a) {
    if (a.numerator < 0) return {-a.denominator, -a.numerator};
    return {a.denominator, a.numerator};
}

// Decimal digits a value takes to write, roughly: the budget's measure.
std::size_t digits_of(const big_integer& v) {
    if (v == 0) return 1;
    return static_cast<std::size_t>(static_cast<double>(msb(abs(v))) * 0.30103) + 1;
}
std::size_t digits_of(const exact_fraction& f) {
    return digits_of(f.numerator) + (f.denominator == 1 ? 0 : digits_of(f.denominator) + 1);
}

// A field's digits (head, then tail) as an integer, and the power of ten that makes them
// its value: value = digits x 10^power.
big_integer decimal_digits_integer(const TDecimalText& d) {
    big_integer n = decimal_integer(d.head);
    if (!d.tail.empty()) {
        n *= power_of_ten(d.tail.size());
        n += decimal_integer(d.tail);
    }
    return d.negative ? big_integer(-n) : n;
}

std::ptrdiff_t decimal_power(const TDecimalText& d) {
    return d.exponent - static_cast<std::ptrdiff_t>(d.head.size() + d.tail.size());
}

// A field's value: digits x 10^power / divisor, where a fraction's denominator gives the
// divisor (its digits) and its power of ten goes into power; a number has the divisor 1.
struct field_number {
    big_integer digits;
    std::ptrdiff_t power = 0;
    big_integer divisor = 1;
};

field_number field_number_of(const TFractionText& f) {
    return {decimal_digits_integer(f.numerator), decimal_power(f.numerator) - decimal_power(f.denominator),
            decimal_digits_integer(f.denominator)};
}

exact_fraction fraction_of(const field_number& v) {
    if (v.digits == 0) return {0, 1};
    if (v.power >= 0) return reduced_fraction(v.digits * power_of_ten(static_cast<std::size_t>(v.power)), v.divisor);
    return reduced_fraction(v.digits, v.divisor * power_of_ten(static_cast<std::size_t>(-v.power)));
}

struct block {
    std::size_t m = 0;
    std::size_t n = 0;
};

// The smallest top-left block holding every field that is not zero.
block system_in_use(const field_decimals& decimals) {
    block b;
    for (std::size_t i = 0; i < field_count; ++i) {
        if (is_zero(decimals[i])) continue;
        const grid_place at = field_place(i);
        b.m = std::max(b.m, at.row + 1);
        if (at.column != y_column) b.n = std::max(b.n, at.column + 1);
    }
    return b;
}

solution_steps not_computed(solution_steps s, std::string reason) {
    s.what = solution_steps::status::not_computed;
    s.reason = std::move(reason);
    s.steps.clear();
    s.start = {};
    s.back_substitution.clear();
    s.solution.clear();
    return s;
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

// Elimination without fractions on the way: the rows of [A | Y] are kept as integers, each
// equation first multiplied by the power of ten that makes it integers, and every update is
// Bareiss's (p E_ij - E_ic E_rj) / d_previous, an exact division; so no greatest common
// divisor is taken until a card shows a row, once per value. Row i's true values are
// E_i x 10^scale_i / den_i: den_i is the pivot of the last step that updated the row, and a
// row Gauss–Jordan has scaled to its pivot has scale 0. An equation holding fractions is
// multiplied by their common denominator too, which stays with the row (its multiple) until
// the row is scaled to its pivot.
class fraction_free_elimination {
public:
    fraction_free_elimination(std::size_t m, std::size_t n)
        : n_(n), cells_(m * (n + 1)), scale_(m, 0), den_(m, 1), multiple_(m, 1) {}

    big_integer& integer(std::size_t i, std::size_t j) { return cells_[i * (n_ + 1) + j]; }
    const big_integer& integer(std::size_t i, std::size_t j) const { return cells_[i * (n_ + 1) + j]; }
    void set_scale(std::size_t i, std::ptrdiff_t scale) { scale_[i] = scale; }
    void set_multiple(std::size_t i, const big_integer& multiple) { multiple_[i] = multiple; }

    bool zero(std::size_t i, std::size_t j) const { return integer(i, j) == 0; }

    exact_fraction at(std::size_t i, std::size_t j) {
        const big_integer& e = integer(i, j);
        if (e == 0) return {0, 1};
        const std::ptrdiff_t s = scale_[i];
        const big_integer den = multiple_[i] == 1 ? den_[i] : big_integer(den_[i] * multiple_[i]);
        if (s > 0) return reduced_fraction(e * ten_to(s), den);
        if (s < 0) return reduced_fraction(e, den * ten_to(-s));
        return reduced_fraction(e, den);
    }

    void swap_rows(std::size_t i, std::size_t k) {
        for (std::size_t j = 0; j <= n_; ++j) std::swap(integer(i, j), integer(k, j));
        std::swap(scale_[i], scale_[k]);
        std::swap(den_[i], den_[k]);
        std::swap(multiple_[i], multiple_[k]);
    }

    // One pivot step at (r, c): Gauss–Jordan updates every other row and scales row r to
    // its pivot; Gauss updates the rows below r.
    void pivot_step(std::size_t r, std::size_t c, std::size_t m, bool jordan) {
        const big_integer p = integer(r, c);
        const big_integer previous = den_[r];
        big_integer term;
        for (std::size_t i = jordan ? 0 : r + 1; i < m; ++i) {
            if (i == r) continue;
            const big_integer f = integer(i, c);
            for (std::size_t j = 0; j <= n_; ++j) {
                big_integer& e = integer(i, j);
                e *= p;
                if (f != 0 && integer(r, j) != 0) {
                    boost::multiprecision::multiply(term, f, integer(r, j));
                    e -= term;
                }
                if (previous != 1) e /= previous;
            }
            den_[i] = p;
        }
        if (jordan) {
            scale_[r] = 0;
            den_[r] = p;
            multiple_[r] = 1;
        }
    }

private:
    const big_integer& ten_to(std::ptrdiff_t exponent) {
        auto& cached = powers_[exponent];
        if (cached == 0) cached = power_of_ten(static_cast<std::size_t>(exponent));
        return cached;
    }

    std::size_t n_;
    std::vector<big_integer> cells_;
    std::vector<std::ptrdiff_t> scale_;
    std::vector<big_integer> den_;
    std::vector<big_integer> multiple_;
    std::map<std::ptrdiff_t, big_integer> powers_;
};

}  // namespace

std::string_view steps_method_name(steps_method method) {
    switch (method) {
    case steps_method::gauss_jordan:
        return "gauss-jordan";
    case steps_method::gauss:
        return "gauss";
    case steps_method::program:
        break;
    }
    return "program";
}

std::optional<steps_method> steps_method_named(std::string_view name) {
    for (steps_method m : {steps_method::gauss_jordan, steps_method::gauss, steps_method::program})
        if (steps_method_name(m) == name) return m;
    return std::nullopt;
}

solution_steps make_exact_steps(const field_decimals& decimals, steps_method method) {
    solution_steps s;
    s.method = method;
    const block b = system_in_use(decimals);
    const std::size_t m = b.m;
    const std::size_t n = b.n;
    s.equations = m;
    s.unknowns = n;

    // The exact answer's measure of the system, taken on the texts before any big number.
    const std::size_t digits = exact_system_digits(decimals);
    if (digits > steps_digit_budget) return not_computed(std::move(s), too_large_reason(digits));

    // The system as typed, and as integers equation by equation.
    fraction_free_elimination e(m, n);
    std::size_t written = 0;
    s.start.exact.reserve(m * (n + 1));
    for (std::size_t i = 0; i < m; ++i) {
        std::vector<field_number> row;
        for (std::size_t j = 0; j <= n; ++j) row.push_back(field_number_of(decimals[field_index(i, j == n ? y_column : j)]));
        std::ptrdiff_t low = 0;
        bool any = false;
        big_integer multiple = 1;
        for (const field_number& v : row) {
            if (v.digits == 0) continue;
            low = any ? std::min(low, v.power) : v.power;
            any = true;
            if (v.divisor != 1) multiple = boost::multiprecision::lcm(multiple, v.divisor);
        }
        e.set_scale(i, low);
        e.set_multiple(i, multiple);
        for (std::size_t j = 0; j <= n; ++j) {
            const field_number& v = row[j];
            s.start.exact.push_back(fraction_of(v));
            written += digits_of(s.start.exact.back());
            if (v.digits == 0) continue;
            e.integer(i, j) = v.digits * power_of_ten(static_cast<std::size_t>(v.power - low));
            if (multiple != 1) e.integer(i, j) *= multiple / v.divisor;
        }
    }
    if (written > steps_text_budget) return not_computed(std::move(s), text_too_large_reason());

    const bool jordan = method == steps_method::gauss_jordan;
    std::vector<std::size_t> pivot_columns;
    bool exchanges_odd = false;
    exact_fraction determinant{1, 1};
    const std::vector<exact_fraction>* shown = &s.start.exact;  // the matrix of the last card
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
        std::vector<exact_fraction> cells = *shown;
        if (i != r) {
            e.swap_rows(i, r);
            for (std::size_t j = 0; j <= n; ++j) std::swap(cells[i * (n + 1) + j], cells[r * (n + 1) + j]);
            step.operations.push_back({step_operation::kind::swap, r, i, {}, 0.0});
            step.changed_rows[i] = step.changed_rows[r] = true;
            exchanges_odd = !exchanges_odd;
        }
        const exact_fraction pivot = cells[r * (n + 1) + c];
        step.pivot_row = r;
        step.pivot_column = c;
        step.pivot = pivot;
        determinant = times(determinant, pivot);
        const exact_fraction one{1, 1};
        if (jordan && pivot != one) {
            step.operations.push_back({step_operation::kind::scale, r, r, inverse(pivot), 0.0});
            step.changed_rows[r] = true;
        }
        for (std::size_t k = jordan ? 0 : r + 1; k < m; ++k) {
            if (k == r || e.zero(k, c)) continue;
            const exact_fraction& entry = cells[k * (n + 1) + c];
            const exact_fraction factor = jordan ? negated(entry) : negated(times(entry, inverse(pivot)));
            step.operations.push_back({step_operation::kind::add, k, r, factor, 0.0});
            step.changed_rows[k] = true;
        }
        e.pivot_step(r, c, m, jordan);
        // Only the rows that changed are read again.
        for (std::size_t k = 0; k < m; ++k) {
            if (!step.changed_rows[k]) continue;
            for (std::size_t j = 0; j <= n; ++j) cells[k * (n + 1) + j] = e.at(k, j);
        }
        for (const exact_fraction& f : cells) written += digits_of(f);
        if (written > steps_text_budget) return not_computed(std::move(s), text_too_large_reason());
        step.after.exact = std::move(cells);
        s.steps.push_back(std::move(step));
        shown = &s.steps.back().after.exact;
        pivot_columns.push_back(c);
        ++r;
    }
    for (std::size_t c = pivot_columns.empty() ? 0 : pivot_columns.back() + 1; c < n; ++c)
        if (std::find(s.free_unknowns.begin(), s.free_unknowns.end(), c) == s.free_unknowns.end())
            s.free_unknowns.push_back(c);
    const auto last = [&](std::size_t i, std::size_t j) -> const exact_fraction& { return (*shown)[i * (n + 1) + j]; };

    s.rank = r;
    s.augmented_rank = r;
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
    if (m == n && r == n) s.determinant = exchanges_odd ? negated(determinant) : determinant;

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
            const exact_fraction minus_a = negated(a);
            v.constant = plus(v.constant, times(minus_a, s.solution[j].constant));
            for (std::size_t t = 0; t < parameters; ++t)
                v.coefficients[t] = plus(v.coefficients[t], times(minus_a, s.solution[j].coefficients[t]));
        }
        if (!jordan) {
            const exact_fraction by = inverse(last(k, c));
            v.constant = times(v.constant, by);
            for (exact_fraction& t : v.coefficients) t = times(t, by);
            s.back_substitution.push_back({k, c});
        }
        s.solution[c] = std::move(v);
    }
    return s;
}

// The fields were not all read: the field and the error display's text.
std::string unread_reason(const solve_outcome& outcome) {
    const std::string field = outcome.failing_field < field_count ? field_short_name(outcome.failing_field) + ": " : "";
    return "Шаги не записаны: " + field + outcome.text;
}

solution_steps make_program_steps(const solve_outcome& outcome, const solve_trace& trace,
                                  const TFormatSettings& settings) {
    solution_steps s;
    s.method = steps_method::program;
    if (!trace.read) return not_computed(std::move(s), unread_reason(outcome));
    // The run's system in use, rank, kind and stop are the analysis's, read off the same run.
    const solution_analysis analysis = analyse_solution(outcome, trace, settings);
    const std::size_t m = analysis.equations;
    const std::size_t n = analysis.unknowns;
    s.equations = m;
    s.unknowns = n;

    // The run's working matrix, all 16 x 17 of it, as it read it.
    std::array<std::array<double, grid_columns>, matrix_order> w{};
    for (std::size_t i = 0; i < matrix_order; ++i) {
        for (std::size_t j = 0; j < matrix_order; ++j) w[i][j] = trace.a[i][j];
        w[i][matrix_order] = trace.y[i];
    }
    const auto snapshot = [&] {
        std::vector<double> cells;
        cells.reserve(m * (n + 1));
        for (std::size_t i = 0; i < m; ++i) {
            for (std::size_t j = 0; j < n; ++j) cells.push_back(w[i][j]);
            cells.push_back(w[i][matrix_order]);
        }
        return cells;
    };
    s.start.run = snapshot();
    std::vector<std::size_t> columns(matrix_order);
    for (std::size_t j = 0; j < matrix_order; ++j) columns[j] = j;

    const solver_trace& t = trace.solver;
    std::optional<double> determinant = 1.0;
    bool exchanges_odd = false;
    const std::size_t last = matrix_order;  // Y's column in w
    for (std::size_t p = 0; p < t.pivots.size(); ++p) {
        const std::size_t r = t.pivot_rows[p];
        const std::size_t q = t.pivot_columns[p];
        const double piv = t.pivots[p];
        solution_step step;
        step.changed_rows.assign(m, false);
        try {
            if (q != p) {
                for (std::size_t i = 0; i < matrix_order; ++i) std::swap(w[i][p], w[i][q]);
                std::swap(columns[p], columns[q]);
                step.operations.push_back({step_operation::kind::swap_columns, p, q, {}, 0.0});
                for (std::size_t i = 0; i < m; ++i) step.changed_rows[i] = true;
                exchanges_odd = !exchanges_odd;
            }
            if (r != p) {
                std::swap(w[p], w[r]);
                step.operations.push_back({step_operation::kind::swap, p, r, {}, 0.0});
                step.changed_rows[p] = step.changed_rows[r] = true;
                exchanges_odd = !exchanges_odd;
            }
            step.pivot_row = p;
            step.pivot_column = p;
            step.run_pivot = piv;
            if (determinant) determinant = fp_mul(*determinant, piv);
            // As the run: the pivot row divided by the pivot, then the rows below.
            for (std::size_t j = p; j < matrix_order; ++j) w[p][j] = fp_div(w[p][j], piv);
            w[p][last] = fp_div(w[p][last], piv);
            step.operations.push_back({step_operation::kind::scale, p, p, {}, fp_div(1.0, piv)});
            step.changed_rows[p] = true;
            for (std::size_t i = p + 1; i < matrix_order; ++i) {
                const double f = w[i][p];
                if (f == 0.0) continue;
                for (std::size_t j = p; j < matrix_order; ++j) w[i][j] = fp_mul_sub(w[i][j], f, w[p][j]);
                w[i][last] = fp_mul_sub(w[i][last], f, w[p][last]);
                if (i < m) {
                    step.operations.push_back({step_operation::kind::add, i, p, {}, -f});
                    step.changed_rows[i] = true;
                }
            }
        } catch (const Exception& error) {
            // The error display's text (its full stop) where the outcome has it.
            s.run_error = outcome.what == solve_outcome::kind::error ? outcome.text : error.Message();
            break;
        }
        step.after.run = snapshot();
        s.steps.push_back(std::move(step));
    }
    s.column_unknowns.assign(n, 0);
    for (std::size_t j = 0; j < n; ++j) s.column_unknowns[j] = columns[j];
    s.rank = s.steps.size();
    s.stopped = analysis.stopped;
    s.largest_left = analysis.largest_left;
    s.largest_right_left = analysis.largest_right_left;
    if (!s.run_error.empty()) return s;
    if (analysis.what == solution_analysis::status::error) {
        // An error of the run after the elimination (its back substitution, say).
        s.run_error = analysis.error_text;
        return s;
    }
    s.rank = analysis.rank;
    s.augmented_rank = analysis.augmented_rank;
    s.answer = analysis.answer;
    s.free_unknowns = analysis.free_unknowns;
    if (analysis.what == solution_analysis::status::no_solution) return s;
    s.run_x.assign(outcome.x.begin(), outcome.x.end());
    if (m == n && s.rank == n && n > 0 && determinant) s.run_determinant = exchanges_odd ? -*determinant : *determinant;
    return s;
}

solution_steps make_solution_steps(const solve_outcome& outcome, const solve_trace& trace, steps_method method,
                                   const TFormatSettings& settings) {
    if (method == steps_method::program) return make_program_steps(outcome, trace, settings);
    if (!trace.read) {
        solution_steps s;
        s.method = method;
        return not_computed(std::move(s), unread_reason(outcome));
    }
    return make_exact_steps(trace.decimals, method);
}
