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
