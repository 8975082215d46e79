#pragma once

#include <string_view>

#include "matrix.h"

// What the solver shows for a system that has no solution; every other false it gives
// follows a failed allocation, which its class has shown.
inline constexpr std::string_view no_solution_message = "Линейная система не имеет решения";

// Solves A X = Y (A n x n, Y n x k) by Gaussian elimination with complete pivoting and
// writes one solution into X; unknowns the system leaves free are 0. eps is an absolute
// tolerance for the rank decision. A and Y are consumed. Failures are shown to the user
// and give false with X unchanged; a floating-point error raises the platform's
// exception, also with X unchanged.
bool solve_linear_system(matrix& A, matrix& Y, matrix& X, double eps);
