#pragma once

#include <vector>

#include "steps/card.h"
#include "steps/notation.h"
#include "steps/solution_steps.h"

// The steps as cards, with the same words in every form, in the writer's notation. The
// first card is the system as typed, then one per pivot column (its operations, then
// [A | Y] after them with the pivot and the changed rows marked), Gauss's back
// substitution, and the answer.
std::vector<card> cards_of(const solution_steps& steps, notation& f);

// The same cards a group at a time, for a view that shows the first ones at once and
// writes the rest only as they are asked for: the first card, then for Cramer's rule, the
// inverse and the determinant each determinant with its own cards, the inverse's cards and
// the answer; the other methods' cards, few and quickly written, as one group. Keeps
// references to the steps and the notation: both must outlive it.
class card_groups {
public:
    card_groups(const solution_steps& steps, notation& f) : steps_(steps), f_(f) {}
    bool done() const { return next_ >= count(); }
    // The next group, at least one card; nothing once done.
    std::vector<card> next();

private:
    std::size_t count() const;
    const solution_steps& steps_;
    notation& f_;
    std::size_t next_ = 0;
};

// The pieces every method's cards are written with.
// " + c·name" or " − c·name" (the first term without its plus; c alone for no name);
// nothing for c = 0.
void append_term(std::string& out, const notation& f, const exact_fraction& c, const std::string& name, bool& first);
// An exact operation on rows: "R₁ ↔ R₃", "R₂ ← 2/3·R₂", "R₃ ← R₃ − 4/3·R₂".
std::string row_operation_text(const notation& f, const row_operation& op);
std::vector<std::string> exact_cells(const notation& f, const std::vector<exact_fraction>& values);

// The answer's line by the Kronecker–Capelli theorem: the ranks against the unknowns, and
// what follows.
std::string kronecker_capelli_line(const notation& f, answer_kind kind, std::size_t rank, std::size_t augmented_rank,
                                   std::size_t unknowns);

// steps/square_cards.cpp: the first card's words of Cramer's rule, the inverse and the
// determinant (the square block, the zero equations or unknowns completing it), and their
// cards after it; the fundamental system of solutions of an exact elimination with
// infinitely many, as a card after its answer.
void square_first_lines(const solution_steps& steps, const notation& f, std::vector<std::string>& lines);
void append_square_cards(const solution_steps& steps, const notation& f, std::vector<card>& cards);
// Those cards after the first as card_groups hands them out: how many groups, and one.
std::size_t square_card_groups(const solution_steps& steps);
void append_square_group(const solution_steps& steps, const notation& f, std::size_t group, std::vector<card>& cards);
void append_fundamental_system(const solution_steps& steps, const notation& f, std::vector<card>& cards);
