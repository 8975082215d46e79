#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "answer/json_text.h"
#include "answer/system_in_use.h"
#include "steps/determinants.h"
#include "steps/methods.h"
#include "steps/solution_steps.h"

// Cramer's rule, the inverse-matrix method and the determinant alone, as data. Each takes A
// as the square block of order max(m, n) of the system in use, its zero rows or columns
// included: a system of 2 equations in 3 unknowns, or with a zero last column, has Δ = 0 and
// its kind from the ranks, never a refusal. The ranks and the kind are the exact answer's.

struct inverse_work {
    inverse_way by = inverse_way::gauss_jordan;
    // gauss-jordan: [A | E] and its steps by the taught pivot rule, to [E | A⁻¹].
    step_matrix start;
    std::vector<solution_step> steps;
    // adjugate: the cofactors row by row, each its minor worked out with its sign, and the
    // adjugate (the cofactors transposed).
    std::vector<worked_determinant> cofactors;
    step_matrix adjugate;
    step_matrix matrix;  // A⁻¹
    step_matrix check;   // A·A⁻¹
    std::vector<exact_fraction> x;  // A⁻¹·Y
};

struct square_work {
    // The block's order N = max(m, n); A is N x N, Y has N values.
    std::size_t order = 0;
    step_matrix a;
    std::vector<exact_fraction> y;
    steps_choices choices;
    // Δ, then (Cramer, Δ ≠ 0) Δ1 … ΔN.
    std::vector<worked_determinant> determinants;
    // Cramer with Δ ≠ 0: Xi = Δi / Δ.
    std::optional<std::vector<exact_fraction>> x;
    // The inverse-matrix method with Δ ≠ 0.
    std::optional<inverse_work> inverse;
};

// Why a chosen way cannot work out this system (expansion or the adjugate beyond order 5):
// which choice, and a clause ("разложение … пишется для определителей порядка не выше 5, а у
// этой системы порядок 7"); nothing when they can.
struct way_refusal {
    bool inverse = false;  // the inverse's way, else the determinants'
    std::string clause;
};
std::optional<way_refusal> steps_way_refusal(const steps_method_entry& method, const steps_choices& choices,
                                             const system_block& system);

// The JSON members of the square work after the `steps` object's own: "determinants", "x",
// "inverse", "check".
void square_json_members(const solution_steps& steps, json_object& out);

// For the builders: the start every square method shares (the system in use as typed in
// `steps.start`, the exact ranks and kind, the square block, Δ worked out), or the steps not
// written (a refusal, the digit budget), `done` then.
struct square_begun {
    solution_steps steps;
    square_work work;
    digits_written digits;
    bool done = false;
};
square_begun begin_square_steps(const steps_input& input, steps_method method);
// The steps with their work; not written when the text budget was passed on the way.
solution_steps finish_square_steps(square_begun begun);
