#pragma once

#include <string>
#include <vector>

#include "grid.h"
#include "message_recorder.h"
#include "number_text.h"
#include "steps/solution_steps.h"

// A system for the steps' tests: [A | Y] by rows of texts, each row's last text Y, the rest
// of the grid empty; read with "," as the separator.
struct typed_system {
    std::vector<std::vector<std::string>> rows;
    field_texts fields() const {
        field_texts f{};
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t j = 0; j < rows[i].size(); ++j)
                f[field_index(i, j + 1 == rows[i].size() ? y_column : j)] = rows[i][j];
        return f;
    }
};

inline TFormatSettings comma() {
    TFormatSettings s;
    s.DecimalSeparator = ",";
    return s;
}

// The steps of a method from one solve of the system, its messages kept from the screen;
// the choices beside the method for those that take them.
inline solution_steps steps_of(const typed_system& system, steps_method method, const steps_choices& choices = {}) {
    message_recorder shown;
    solve_trace trace;
    const solve_outcome outcome = solve_quietly(system.fields(), comma(), &trace);
    return make_solution_steps(outcome, trace, method, comma(), choices);
}
