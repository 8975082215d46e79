#pragma once

#include <string_view>

#include "solve_command.h"

// The augmented matrix [A | Y] as text: one equation a line, its fields separated by tabs
// or ";"; a line of c fields gives A[i][1] … A[i][c-1] and then Y[i]. Whatever is not
// given stays absent (the number 0). A UTF-8 byte-order mark at the start and a CR before
// each line end are dropped. The fields view into text. Throws input_error for a line
// beyond the 16th or more than 17 fields on a line, naming the line.
field_texts fields_from_text(std::string_view text);
