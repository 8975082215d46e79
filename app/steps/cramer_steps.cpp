#include <utility>

#include "steps/square_steps.h"

// Cramer's rule: the builder of its row in the table of methods. Δ, then where it is not
// zero each Δi (A with column i replaced by Y) and Xi = Δi / Δ.
solution_steps cramer_steps(const steps_input& input) {
    square_begun b = begin_square_steps(input, steps_method::cramer);
    if (b.done || b.digits.beyond()) return finish_square_steps(std::move(b));
    square_work& w = b.work;
    if (w.order == 0 || w.determinants.front().value.numerator == 0) return finish_square_steps(std::move(b));
    const exact_fraction by = inverse(w.determinants.front().value);
    std::vector<exact_fraction> x;
    for (std::size_t i = 0; i < w.order; ++i) {
        step_matrix replaced = w.a;
        for (std::size_t k = 0; k < w.order; ++k) replaced.at(k, i) = w.y[k];
        worked_determinant d = work_determinant("Δ" + std::to_string(i + 1), replaced, w.choices.determinant, b.digits);
        d.replaces = i;
        x.push_back(d.value * by);
        w.determinants.push_back(std::move(d));
        if (b.digits.beyond()) return finish_square_steps(std::move(b));
    }
    w.x = std::move(x);
    return finish_square_steps(std::move(b));
}
