#pragma once

#include <cstdint>
#include <string_view>

#include "matrix.h"

// What the solver shows for a system that has no solution. Every other false it gives
// follows a failed allocation (which its class has shown), a shape it refuses (a
// non-square A, or Y's rows not A's: each shown with its own message) or a call outside
// what it solves (eps not above 0, an X too small), which it refuses without a message.
inline constexpr std::string_view no_solution_message = "Линейная система не имеет решения";

// Solves A X = Y (A n x n, Y n x k) by Gaussian elimination with complete pivoting and
// writes one solution into X; unknowns the system leaves free are 0. eps is an absolute
// tolerance for the rank decision. A and Y are consumed. Failures are shown to the user
// and give false with X unchanged; a floating-point error raises the platform's
// exception, also with X unchanged.
bool solve_linear_system(matrix& A, matrix& Y, matrix& X, double eps);

// The solver's back substitution on the rows its elimination left in A (u: unit diagonal,
// in working columns; n its order): for each of the k columns and i from rank - 1 down to
// 0, z[i] = b[i] - the sum over j > i of u[i][j] z[j], added up from j = i + 1 on. The rows
// of z from rank on are read as they stand: the values given to the free working
// columns (0 in the solve). A floating-point error raises the platform's exception.
void back_substitute(const double* const* u, std::uint32_t n, std::uint32_t rank, const double* const* b,
                     double* const* z, std::uint32_t k);
