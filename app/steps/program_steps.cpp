#include <array>
#include <optional>
#include <utility>

#include "answer/solution_analysis.h"
#include "exceptions.h"
#include "floating_point.h"
#include "grid.h"
#include "steps/solution_steps.h"

// "program": the 64-bit run itself, replayed from its trace in its own arithmetic; the
// builder of its row in the table of methods.

solution_steps program_steps(const steps_input& input) {
    const solve_outcome& outcome = input.outcome;
    const solve_trace& trace = input.trace;
    solution_steps s;
    s.method = steps_method::program;
    s.run = true;
    // The run's system in use, rank, kind and stop are the analysis's, read off the same run.
    // The run's part only: the exact answer is no part of its replay.
    const solution_analysis analysis = analyse_run(outcome, trace);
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
        step_matrix cells;
        cells.rows = m;
        cells.columns = n + 1;
        cells.run.reserve(m * (n + 1));
        for (std::size_t i = 0; i < m; ++i) {
            for (std::size_t j = 0; j < n; ++j) cells.run.push_back(w[i][j]);
            cells.run.push_back(w[i][matrix_order]);
        }
        return cells;
    };
    s.start = snapshot();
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
                step.operations.push_back({row_operation::kind::swap_columns, p, q, {}, 0.0});
                for (std::size_t i = 0; i < m; ++i) step.changed_rows[i] = true;
                exchanges_odd = !exchanges_odd;
            }
            if (r != p) {
                std::swap(w[p], w[r]);
                step.operations.push_back({row_operation::kind::swap, p, r, {}, 0.0});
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
            step.operations.push_back({row_operation::kind::scale, p, p, {}, fp_div(1.0, piv)});
            step.changed_rows[p] = true;
            for (std::size_t i = p + 1; i < matrix_order; ++i) {
                const double f = w[i][p];
                if (f == 0.0) continue;
                for (std::size_t j = p; j < matrix_order; ++j) w[i][j] = fp_mul_sub(w[i][j], f, w[p][j]);
                w[i][last] = fp_mul_sub(w[i][last], f, w[p][last]);
                if (i < m) {
                    step.operations.push_back({row_operation::kind::add, i, p, {}, -f});
                    step.changed_rows[i] = true;
                }
            }
        } catch (const Exception& error) {
            // The error display's text (its full stop) where the outcome has it.
            s.run_error = outcome.what == solve_outcome::kind::error ? outcome.text : error.Message();
            break;
        }
        step.after = snapshot();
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
