#include "steps/square_steps.h"

// The determinant alone: the builder of its row in the table of methods.
solution_steps determinant_steps(const steps_input& input) {
    return finish_square_steps(begin_square_steps(input, steps_method::determinant));
}
