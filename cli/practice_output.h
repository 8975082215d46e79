#pragma once

#include "answer/solve_outcome.h"
#include "command_line.h"
#include "number_text.h"
#include "solve_output.h"

// What quorvatex-solve prints for --apply, --hint and --check, from one run's reading of
// the system: the learner's cards (text, LaTeX or the JSON `steps` object) and where the
// learner stands, the taught rule's next operation, or an answer's verdict.
//
// Exit status: --apply 0 when every operation applied and every typed row was right, 1
// when a typed row was wrong (its exact row is kept and the rest goes on from it), 2 when
// an operation or a typed row cannot be read or applied: then standard output gets
// nothing and standard error the operation by its number and text, and why. --check 0
// right, 1 a particular solution or wrong, 2 not readable.
solve_output present_practice(const solve_outcome& outcome, const solve_trace& trace, const command_line& options,
                              const TFormatSettings& settings);
