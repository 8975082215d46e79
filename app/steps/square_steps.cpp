/*
 * Starts and closes the work shared by the methods that need a square matrix. The start copies the
 * decimals twice, into the matrix as typed and into a square block padded with zeros, then takes
 * the ranks and the kind of answer from the exact solve and works out Δ. A refusal is written into
 * the steps themselves and sets `done`, so a builder has to look at it before adding work. The
 * finish hands the work over to the steps, unless the digits counted on the way passed the budget.
 */
#include "steps/square_steps.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "answer/exact_answer.h"
#include "grid.h"

std::optional<way_refusal> steps_way_refusal(const steps_method_entry& method, const steps_choices& choices,
                                             const system_block& system) {
    // The longer side counts, because the block is padded to it: 2 equations in 7 unknowns are
    // judged as order 7. When both ways are too large, the determinants' refusal is the one
    // returned.
    const std::size_t order = std::max(system.equations, system.unknowns);
    if (method.ways != steps_ways::none && choices.determinant == determinant_way::expansion &&
        order > largest_expansion_order)
        return way_refusal{false, "разложение по строке или столбцу пишется для определителей порядка не выше " +
                                      std::to_string(largest_expansion_order) + ", а у этой системы порядок " +
                                      std::to_string(order)};
    if (method.ways == steps_ways::determinant_and_inverse && choices.inverse == inverse_way::adjugate &&
        order > largest_adjugate_order)
        return way_refusal{true, "обратная матрица через алгебраические дополнения пишется для порядка не выше " +
                                     std::to_string(largest_adjugate_order) + ", а у этой системы порядок " +
                                     std::to_string(order)};
    return std::nullopt;
}

square_begun begin_square_steps(const steps_input& input, steps_method method) {
    square_begun b;
    solution_steps& s = b.steps;
    s.method = method;
    const field_decimals& decimals = input.trace.decimals;
    const system_block block = system_in_use(decimals);
    const std::size_t m = block.equations;
    const std::size_t n = block.unknowns;
    s.equations = m;
    s.unknowns = n;
    if (const auto refusal = steps_way_refusal(steps_method_row(method), input.choices, block)) {
        s = not_computed(std::move(s), "Шаги не записаны: " + refusal->clause + ".");
        b.done = true;
        return b;
    }
    const std::size_t digits = exact_system_digits(decimals);
    // Measured before any fraction is built, so an oversized system costs no big arithmetic.
    if (digits > steps_digit_budget) {
        s = not_computed(std::move(s), too_large_reason(digits));
        b.done = true;
        return b;
    }
    b.digits.budget = steps_text_budget;

    // The system as typed, and the square block around it.
    const std::size_t order = std::max(m, n);
    square_work& w = b.work;
    w.order = order;
    w.choices = input.choices;
    w.a.rows = w.a.columns = order;
    // For 2 equations in 3 unknowns the block is 3 x 3 with a zero third row and y[2] = 0, while
    // the start stays 2 x 4.
    w.a.exact.assign(order * order, exact_fraction{0, 1});
    w.y.assign(order, exact_fraction{0, 1});
    s.start.rows = m;
    s.start.columns = n + 1;
    s.start.exact.reserve(m * (n + 1));
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j <= n; ++j) {
            const exact_fraction v = exact_fraction_of(decimals[field_index(i, j == n ? y_column : j)]);
            (j == n ? w.y[i] : w.a.at(i, j)) = v;
            s.start.exact.push_back(v);
        }
    b.digits.add(s.start);

    const exact_answer exact = solve_decimals_exactly(decimals);
    s.rank = exact.rank;
    s.augmented_rank = exact.augmented_rank;
    s.answer = exact.answer;
    // An empty system returns with `determinants` empty and `done` still false, so front() may be
    // used only when the order is above zero.
    if (order == 0) return b;
    w.determinants.push_back(work_determinant("Δ", w.a, input.choices.determinant, b.digits));
    s.determinant = w.determinants.front().value;
    return b;
}

solution_steps finish_square_steps(square_begun b) {
    // A refusal made at the start keeps its own reason, ahead of the text budget's.
    if (b.done && b.steps.what == solution_steps::status::not_computed) return std::move(b.steps);
    if (b.digits.beyond()) return not_computed(std::move(b.steps), text_too_large_reason());
    b.steps.square = std::make_shared<const square_work>(std::move(b.work));
    return std::move(b.steps);
}
