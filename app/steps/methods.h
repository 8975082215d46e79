#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "answer/solve_command.h"
#include "answer/solve_outcome.h"
#include "answer/system_in_use.h"
#include "number_text.h"
#include "steps/determinants.h"

// The table of methods (its rows in steps/methods.def): what the window's and the page's
// method choice offer, what --steps=NAME takes and the usage lists, what the JSON and the
// first card name, and who builds the steps. Every front end reads the table; no method is
// named or tied by position anywhere else. The words stand here, the builders in
// methods.cpp, so that the page's first module offers the choice without linking them.

struct solution_steps;

enum class steps_method {
#define STEPS_METHOD(id, name, caption, words, needs, ways, builder) id,
#include "steps/methods.def"
#undef STEPS_METHOD
};

// What a method asks of the system in use before it can be shown.
enum class steps_need { any_system, square_a };
// Which choices beside the method it takes: how its determinants are worked out, and how
// its inverse is found.
enum class steps_ways { none, determinant, determinant_and_inverse };

// What a builder reads: one run of the solve, with every field read (its trace), and the
// settings the fields were read with.
struct steps_input {
    const solve_outcome& outcome;
    const solve_trace& trace;
    const TFormatSettings& settings;
    steps_choices choices{};
};

// A row's words; its builder is steps_builder(id), from the same row.
struct steps_method_entry {
    steps_method id;
    std::string_view name;
    std::string_view caption;
    std::string_view words;
    steps_need needs;
    steps_ways ways;
};

inline constexpr steps_method_entry steps_method_table[] = {
#define STEPS_METHOD(id, name, caption, words, needs, ways, builder) {steps_method::id, name, caption, words, steps_need::needs, steps_ways::ways},
#include "steps/methods.def"
#undef STEPS_METHOD
};

// The rows in the table's order; the first is the default.
constexpr std::span<const steps_method_entry> steps_methods() { return steps_method_table; }
constexpr const steps_method_entry& steps_method_row(steps_method method) {
    for (const steps_method_entry& row : steps_method_table)
        if (row.id == method) return row;
    return steps_method_table[0];
}
// The row of a terminal name; nothing for an unknown one.
constexpr const steps_method_entry* steps_method_named(std::string_view name) {
    for (const steps_method_entry& row : steps_method_table)
        if (row.name == name) return &row;
    return nullptr;
}
// "gauss-jordan, gauss или program": the names as a sentence lists them.
std::string steps_method_names();
// The names of the methods that take a choice ("cramer, inverse или determinant"):
// determinant, those with determinants; determinant_and_inverse, those with an inverse too.
std::string steps_method_names(steps_ways taking);

// The builder of a method's steps.
using steps_builder = solution_steps (*)(const steps_input&);
steps_builder steps_builder_of(steps_method method);

// Why the method cannot show this system (as the card says it), or nothing when it can.
std::optional<std::string> steps_refusal(const steps_method_entry& method, const system_block& system);
