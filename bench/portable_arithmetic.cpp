// The solver and the rounding of the results compiled a second time on the portable
// 64-bit-mantissa arithmetic, under names of their own, for the rows of bench_solver that
// set it against the build's own (the x87 one on x86).
#define QUORVATEX_PORTABLE_EXTENDED 1
#define solve_linear_system solve_linear_system_portable
#define round_to_14_decimals round_to_14_decimals_portable
#define solve_command solve_command_portable
#define solve_linear_system_traced solve_linear_system_traced_portable
#define read_system read_system_portable
#define as_field_texts as_field_texts_portable
#define solve_system solve_system_portable
#define result_text result_text_portable
#define back_substitute back_substitute_portable
#define eliminate_right_sides eliminate_right_sides_portable
#include "../app/answer/solve_command.cpp"
#include "../core/solver.cpp"
