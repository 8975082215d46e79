/*
 * Connects the methods listed in steps/methods.def with their builders, and words their names and
 * refusals. The list is included twice under different meanings of one macro, first to declare the
 * builders, then to make the switch cases, so a new entry reaches both.
 */
#include "steps/methods.h"

#include <array>
#include <vector>

#include "steps/solution_steps.h"

// Each builder, in a file of its own.
#define STEPS_METHOD(id, name, caption, words, needs, ways, builder) solution_steps builder(const steps_input&);
#include "steps/methods.def"
#undef STEPS_METHOD

// A value outside the list falls through to nullptr, so check before calling.
steps_builder steps_builder_of(steps_method method) {
    switch (method) {
#define STEPS_METHOD(id, name, caption, words, needs, ways, builder) \
    case steps_method::id:                                      \
        return &builder;
#include "steps/methods.def"
#undef STEPS_METHOD
    }
    return nullptr;
}

std::string steps_method_names() { return steps_method_names(steps_ways::none); }

// Compares ways by number, so the order of the steps_ways enumerators matters. Three names read
// "a, b или c".
std::string steps_method_names(steps_ways taking) {
    std::vector<std::string_view> names;
    for (const steps_method_entry& row : steps_methods())
        if (static_cast<int>(row.ways) >= static_cast<int>(taking)) names.push_back(row.name);
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k) out += k + 1 == names.size() ? " или " : ", ";
        out += names[k];
    }
    return out;
}

// An empty result means the method may go ahead.
std::optional<std::string> steps_refusal(const steps_method_entry& method, const system_block& system) {
    if (method.needs == steps_need::square_a && system.equations != system.unknowns)
        return "Шаги не записаны: метод «" + std::string(method.caption) + "» решает только систему с квадратной матрицей A, а в этой уравнений " +
               std::to_string(system.equations) + ", неизвестных " + std::to_string(system.unknowns) + ".";
    return std::nullopt;
}
