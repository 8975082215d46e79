#include "answer/solution_analysis.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <utility>

#include "answer/system_in_use.h"
#include "exceptions.h"
#include "floating_point.h"
#include "grid.h"
#include "solver.h"
#include "solver_trace.h"

namespace {

constexpr std::size_t n_all = matrix_order;

// Row pointers over a square of values, the shape the core's back substitution reads.
template <class Square>
auto rows_of(Square& values) {
    std::array<decltype(values[0].data()), n_all> rows;
    for (std::size_t i = 0; i < n_all; ++i) rows[i] = values[i].data();
    return rows;
}

double abs_sum(double s, double value) { return fp_mul_add(std::fabs(value), 1.0, s); }

// The largest sum of magnitudes in a row of the top-left rows x columns block: the
// maximum norm of a matrix, the one the analysis uses throughout.
template <class Value>
double largest_row_sum(std::size_t rows, std::size_t columns, Value value) {
    double norm = 0.0;
    for (std::size_t i = 0; i < rows; ++i) {
        double row_sum = 0.0;
        for (std::size_t j = 0; j < columns; ++j) row_sum = abs_sum(row_sum, value(i, j));
        norm = std::max(norm, row_sum);
    }
    return norm;
}

void trust_figures(solution_analysis& r, const solve_trace& t) {
    const std::size_t m = r.equations;
    const std::size_t n = r.unknowns;
    const auto a = [&t](std::size_t i, std::size_t j) { return t.a[i][j]; };
    try {
        double residual = 0.0;
        double norm_y = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            double s = 0.0;
            for (std::size_t j = 0; j < n; ++j) s = fp_mul_add(t.a[i][j], r.x_values[j], s);
            residual = std::max(residual, std::fabs(fp_sub(t.y[i], s)));
            norm_y = std::max(norm_y, std::fabs(t.y[i]));
        }
        const double norm_a = largest_row_sum(m, n, a);
        double norm_x = 0.0;
        for (std::size_t j = 0; j < n; ++j) norm_x = std::max(norm_x, std::fabs(r.x_values[j]));
        r.residual = residual;
        const double scale = fp_mul_add(norm_a, norm_x, norm_y);
        r.backward_error = scale == 0.0 ? 0.0 : fp_div(residual, scale);
    } catch (const Exception&) {
    }

    if (r.answer != answer_kind::unique || m != n) return;
    try {
        // The inverse's columns: the unit columns through the solve's own elimination and
        // back substitution; the working columns from rank on are none here (rank = n).
        const solver_trace& trace = t.solver;
        solve_trace::square right{};
        for (std::size_t c = 0; c < n; ++c) right[c][c] = 1.0;
        eliminate_right_sides(trace, rows_of(right).data(), static_cast<std::uint32_t>(n));
        solve_trace::square z{};
        back_substitute(rows_of(t.reduced).data(), n_all, trace.rank, rows_of(right).data(), rows_of(z).data(),
                        static_cast<std::uint32_t>(n));
        const double norm_inverse =
            largest_row_sum(n, n, [&](std::size_t i, std::size_t c) { return z[trace.column_order[i]][c]; });
        r.condition_number = fp_mul(largest_row_sum(n, n, a), norm_inverse);
        r.digits_lost = std::log10(*r.condition_number);
    } catch (const Exception&) {
    }
}

// One basis vector of A v = 0 per free unknown: the right-hand side 0, that free unknown
// 1 and the others 0, through the solve's own back substitution; kept as X is.
void null_space(solution_analysis& r, const solve_trace& t) {
    const solver_trace& trace = t.solver;
    const std::size_t k = r.free_unknowns.size();
    const solve_trace::square right{};
    solve_trace::square z{};
    for (std::size_t f = 0; f < k; ++f) z[trace.column_order[r.free_unknowns[f]]][f] = 1.0;
    try {
        back_substitute(rows_of(t.reduced).data(), n_all, trace.rank, rows_of(right).data(), rows_of(z).data(),
                        static_cast<std::uint32_t>(k));
        for (std::size_t f = 0; f < k; ++f) {
            std::vector<double> v(r.unknowns);
            std::vector<double> kept(r.unknowns);
            for (std::size_t mm = 0; mm < r.unknowns; ++mm) {
                v[mm] = z[trace.column_order[mm]][f];
                kept[mm] = round_to_14_decimals(v[mm]);
            }
            r.null_space.push_back(std::move(v));
            r.null_space_kept.push_back(std::move(kept));
        }
    } catch (const Exception&) {
        r.null_space.clear();
        r.null_space_kept.clear();
    }
}

// The system in use and the zero columns inside it, from A and Y as the solve read them.
void take_system_in_use(solution_analysis& r, const solve_trace& t) {
    const system_block b = system_in_use(t);
    r.equations = b.equations;
    r.unknowns = b.unknowns;
    for (std::size_t j = 0; j < r.unknowns; ++j) {
        bool zero = true;
        for (std::size_t i = 0; i < r.equations && zero; ++i) zero = t.a[i][j] == 0.0;
        if (zero) r.zero_columns.push_back(j);
    }
}

// What the elimination decided about the rank, and whether the tolerance decided it.
void elimination_facts(solution_analysis& r, const solve_trace& t) {
    const solver_trace& trace = t.solver;
    r.rank = trace.rank;
    r.augmented_rank = trace.consistent ? trace.rank : trace.rank + 1;
    for (const double pivot : trace.pivots)
        r.smallest_pivot = r.smallest_pivot ? std::min(*r.smallest_pivot, std::fabs(pivot)) : std::fabs(pivot);
    r.stopped = trace.stopped && (r.rank < r.unknowns || r.rank < r.equations);
    r.largest_left = trace.largest_left;
    r.largest_right_left = trace.largest_right_left;
    double largest_a = 0.0;
    for (const auto& row : t.a)
        for (const double value : row) largest_a = std::max(largest_a, std::fabs(value));
    // What complete pivoting leaves behind from rounding alone is about the unknowns'
    // count times the unit roundoff times the largest |A|: each element left took one
    // rounded update per step and complete pivoting keeps growth small. The margin keeps
    // ordinary rounding noise, a few times that, from ever passing for data.
    constexpr double rounding_margin = 16.0;
    const double rounding_level =
        rounding_margin * static_cast<double>(std::max<std::size_t>(r.unknowns, 1)) * DBL_EPSILON * largest_a;
    r.singular_by_tolerance = r.stopped && r.largest_left > rounding_level;
}

}  // namespace

solution_analysis analyse_run(const solve_outcome& outcome, const solve_trace& trace) {
    solution_analysis r;
    if (trace.read) take_system_in_use(r, trace);
    switch (outcome.what) {
    case solve_outcome::kind::error:
        r.what = solution_analysis::status::error;
        r.error_text = outcome.text;
        if (outcome.failing_field < field_count) r.failing_field = outcome.failing_field;
        return r;
    case solve_outcome::kind::allocation_failed:
        // Not a verdict on the system: an allocation failed, and its class said so.
        r.what = solution_analysis::status::error;
        r.error_text = outcome.text;
        r.out_of_memory = true;
        return r;
    case solve_outcome::kind::no_solution:
        elimination_facts(r, trace);
        r.what = solution_analysis::status::no_solution;
        r.answer = answer_kind::none;
        return r;
    case solve_outcome::kind::solved:
        break;
    }

    elimination_facts(r, trace);
    r.x_values.assign(outcome.x_values.begin(), outcome.x_values.end());
    if (r.unknowns == 0) {
        r.answer = answer_kind::empty;
    } else if (r.rank == r.unknowns) {
        r.answer = answer_kind::unique;
    } else {
        r.answer = answer_kind::infinite;
        for (std::size_t m = 0; m < r.unknowns; ++m)
            if (trace.solver.column_order[m] >= trace.solver.rank) r.free_unknowns.push_back(m);
        null_space(r, trace);
    }
    if (r.unknowns > 0) trust_figures(r, trace);
    return r;
}

namespace {

// The exact answer, on the fields' exact values as the run read them, its free unknowns
// those of the 64-bit solve wherever the exact ranks allow; and the verdict where both
// answers exist.
void add_exact_answer(solution_analysis& r, const solve_trace& trace, const TFormatSettings& settings) {
    std::vector<std::size_t> bound;
    for (std::size_t j = 0; j < r.unknowns; ++j)
        if (std::find(r.free_unknowns.begin(), r.free_unknowns.end(), j) == r.free_unknowns.end()) bound.push_back(j);
    r.exact = solve_decimals_exactly(trace.decimals, bound);
    if (r.exact->what == exact_answer::status::computed && r.what != solution_analysis::status::error)
        r.verdict = judge_against_exact(r, *r.exact, settings);
}

}  // namespace

solution_analysis analyse_solution(const solve_outcome& outcome, const solve_trace& trace,
                                   const TFormatSettings& settings) {
    solution_analysis r = analyse_run(outcome, trace);
    // Whenever every field was read, an error in the 64-bit arithmetic included; not after
    // a failed allocation, which is no verdict on anything.
    if (trace.read && outcome.what != solve_outcome::kind::allocation_failed) add_exact_answer(r, trace, settings);
    return r;
}

solution_analysis analyse_solution(const field_texts& fields, const TFormatSettings& settings) {
    solve_trace trace;
    const solve_outcome outcome = solve_quietly(fields, settings, &trace);
    return analyse_solution(outcome, trace, settings);
}

std::vector<std::string> shown_vector(const std::vector<double>& kept, const TFormatSettings& settings) {
    std::vector<std::string> texts;
    texts.reserve(kept.size());
    for (const double value : kept) texts.push_back(result_text(value, settings));
    return texts;
}

result_texts shown_x(const solution_analysis& analysis, const TFormatSettings& settings) {
    result_texts texts;
    for (std::size_t i = 0; i < analysis.x_values.size() && i < matrix_order; ++i)
        texts[i] = result_text(analysis.x_values[i], settings);
    return texts;
}
