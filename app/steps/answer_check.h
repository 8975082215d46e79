#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exact_solver.h"
#include "number_text.h"
#include "steps/row_operations.h"

// A learner's answer to a system, checked exactly by substitution and by the ranks.
//
// The answer as typed, its numbers read as learner_number reads them:
// - the values of X[1] … X[n] separated by ";" or new lines ("2; 3; -1", "1/3; 0,5");
// - the general solution, each unknown once as an affine expression in t1, t2, …
//   ("X[1] = 3 - 2t1; X[2] = t1", also "x1", "X₁", "t₁", "1/2·t2");
// - X₀ and the basis as columns, one item per unknown: X₀'s entry, then each vector's,
//   parted by blanks or "|" ("3 | -2; 0 | 1", or a line each);
// - X₀ and the basis by name, each vector whole, in any order: "X0 = (3; 0); v1 = (-2; 1)", or as the
//   steps' card prints them, "X₀" on a line and its entries a line each below it, then "v₁";
//   the entries parted by blanks, ";" or new lines;
// - "none" / "нет решений" for a system without solutions.
// X₀ + t₁·v₁ + … is judged as the affine form it is.
//
// right: every equation holds for every value of the parameters, and the parameters'
// vectors span all the solutions (n − rank of them independent); particular: every
// equation holds, but the vectors are too few or dependent; wrong: an equation fails, each
// named with its two sides (at t = 0, or at the first parameter that breaks it set to 1),
// or "none" for a system that has solutions, or values for one that has none;
// unreadable: `text` says which piece is not understood.
// The longest answer read: 16 unknowns, each with 16 parameters of long fractions.
inline constexpr std::size_t answer_text_limit = 32 * 1024;

struct answer_check {
    enum class verdict { right, particular, wrong, unreadable };
    struct equation {
        std::size_t row = 0;  // from 0
        exact_fraction left;
        exact_fraction right;
        bool holds = true;
        // The parameter (from 0) set to 1 where the constant part holds but a vector breaks
        // the equation; SIZE_MAX at t = 0.
        std::size_t parameter = SIZE_MAX;
    };

    verdict what = verdict::unreadable;
    std::string text;  // unreadable: the message
    bool none_typed = false;
    bool vectors = false;  // typed as X₀ and the basis
    std::vector<equation> equations;
    std::size_t parameters = 0;
    std::size_t needed = 0;  // n − rank A
    std::size_t independent = 0;  // of the parameters' vectors
    bool system_solvable = true;
};

std::string_view verdict_name(answer_check::verdict verdict);  // "right", "particular", "wrong"

// [A | Y] of `unknowns` unknowns, as the steps start from it.
answer_check check_answer(std::string_view answer, const step_matrix& system, std::size_t unknowns,
                          const TFormatSettings& settings);

// The verdict in words, a sentence a line, each from a capital.
std::vector<std::string> answer_check_lines(const answer_check& check);
// The same sentences on one line, as the window and the page say them.
std::string answer_check_words(const answer_check& check);
// {"verdict":…,"equations":[{"row":i,"left":"p/q","right":"p/q","holds":bool}…],"parameters":k,"needed":n}
std::string answer_check_json(const answer_check& check);
