#pragma once

#include <cstddef>

#include "answer/solve_command.h"

// The system in use: the smallest top-left block of the grid that holds every A and Y
// field that is not zero, its equations the rows, its unknowns the columns of A. One rule,
// read two ways side by side: over the exact decimals the fields denote (the exact answer
// and the steps) and over the doubles the solve read (the analysis of the run). They differ
// only where a decimal too small for a double reads as 0 there.
struct system_block {
    std::size_t equations = 0;
    std::size_t unknowns = 0;
};

system_block system_in_use(const field_decimals& decimals);
system_block system_in_use(const solve_trace& trace);
