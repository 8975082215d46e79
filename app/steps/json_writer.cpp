#include <string>

#include "answer/exact_text.h"
#include "answer/json_text.h"
#include "steps/square_steps.h"
#include "steps/writers.h"

namespace {

const TFormatSettings json_settings{"."};

std::string json_value(double v) { return "\"" + run_text(v, json_settings) + "\""; }

}  // namespace

std::string json_value(const exact_fraction& v) { return "\"" + fraction_text(v) + "\""; }

std::string json_matrix(const step_matrix& m) {
    const bool run = m.exact.empty();
    std::string out = "[";
    for (std::size_t i = 0; i < m.rows; ++i) {
        out += i ? ",[" : "[";
        for (std::size_t j = 0; j < m.columns; ++j) {
            if (j) out += ',';
            out += run ? json_value(m.run[i * m.columns + j]) : json_value(m.at(i, j));
        }
        out += ']';
    }
    return out + "]";
}

std::string json_step(const solution_step& step, bool run) {
    const auto one = [](std::size_t i) { return std::to_string(i + 1); };
    std::string out = "{\"pivot\":{\"row\":" + one(step.pivot_row) + ",\"column\":" + one(step.pivot_column) +
                      ",\"value\":" + (run ? json_value(step.run_pivot) : json_value(step.pivot)) + "}";
    return out + ",\"operations\":" + json_operations(step.operations, run) + ",\"matrix\":" + json_matrix(step.after) + "}";
}

std::string json_operations(const std::vector<row_operation>& operations, bool run) {
    const auto one = [](std::size_t i) { return std::to_string(i + 1); };
    std::string out = "[";
    for (std::size_t o = 0; o < operations.size(); ++o) {
        const row_operation& op = operations[o];
        if (o) out += ',';
        const std::string factor = run ? json_value(op.run_factor) : json_value(op.factor);
        switch (op.what) {
        case row_operation::kind::swap:
            out += "{\"swap\":[" + one(op.row) + "," + one(op.other) + "]}";
            break;
        case row_operation::kind::swap_columns:
            out += "{\"swap_columns\":[" + one(op.row) + "," + one(op.other) + "]}";
            break;
        case row_operation::kind::scale:
            out += "{\"scale\":" + one(op.row) + ",\"by\":" + factor + "}";
            break;
        case row_operation::kind::add:
            out += "{\"add\":" + one(op.row) + ",\"from\":" + one(op.other) + ",\"times\":" + factor + "}";
            break;
        }
    }
    return out + "]";
}

std::string steps_json(const solution_steps& s) {
    if (s.what == solution_steps::status::not_computed)
        return "{\"status\":\"not_computed\",\"reason\":" + json_string(s.reason) + "}";
    const bool run = s.run;
    std::string out = "{\"status\":\"computed\",\"method\":\"" + std::string(steps_method_row(s.method).name) + "\"";
    out += ",\"equations\":" + std::to_string(s.equations) + ",\"unknowns\":" + std::to_string(s.unknowns);
    out += ",\"start\":" + json_matrix(s.start);
    // The square methods' work is in their own members.
    if (!s.square) {
        out += ",\"steps\":[";
        for (std::size_t k = 0; k < s.steps.size(); ++k) out += (k ? "," : "") + json_step(s.steps[k], run);
        out += "]";
    }
    out += ",\"rank\":" + std::to_string(s.rank) + ",\"augmented_rank\":" + std::to_string(s.augmented_rank);
    // After an error of the run there is no verdict.
    out += ",\"kind\":" + (run && !s.run_error.empty() ? std::string("null") : "\"" + std::string(answer_kind_name(s.answer)) + "\"");
    std::string determinant = "null";
    if (s.determinant) determinant = json_value(*s.determinant);
    if (s.run_determinant) determinant = json_value(*s.run_determinant);
    out += ",\"determinant\":" + determinant;
    if (s.square) out += square_json_members(s);
    // The general solution's particular solution and basis, where there is one.
    if (!run && s.answer == answer_kind::infinite && !s.solution.empty()) {
        out += ",\"particular\":[";
        for (std::size_t j = 0; j < s.solution.size(); ++j) out += (j ? "," : "") + json_value(s.solution[j].constant);
        out += "],\"basis\":[";
        for (std::size_t t = 0; t < s.free_unknowns.size(); ++t) {
            out += t ? ",[" : "[";
            for (std::size_t j = 0; j < s.solution.size(); ++j) out += (j ? "," : "") + json_value(s.solution[j].coefficients[t]);
            out += "]";
        }
        out += "]";
    }
    return out + "}";
}
