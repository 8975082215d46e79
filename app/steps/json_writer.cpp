/*
 * Turns a solution, or a practice session, into JSON text. The small writers return finished JSON
 * fragments for a value, a matrix, an operation or a step, and the larger ones put these into
 * objects as they are, so a plain string has to pass through json_string first. Matrix entries and
 * factors go out as JSON strings, while counts and indices are plain numbers. A `run` flag chooses
 * between floating-point values and exact fractions; the practice writer uses exact factors only.
 */
#include <string>
#include <vector>

#include "answer/exact_text.h"
#include "answer/json_text.h"
#include "steps/square_steps.h"
#include "steps/practice_session.h"
#include "steps/writers.h"

namespace {

// The point is fixed here, as none of these writers takes format settings from its caller.
const TFormatSettings json_settings{"."};

// The quotes are put on without escaping, so this relies on run_text giving no quote or backslash.
std::string json_value(double v) { return "\"" + run_text(v, json_settings) + "\""; }

// Rows and columns count from 0 in the code and from 1 in the JSON: index 0 is written as 1.
std::string one(std::size_t i) { return std::to_string(i + 1); }

}  // namespace

// A string keeps the fraction exact; 1/3 has no finite form as a JSON number.
std::string json_value(const exact_fraction& v) { return "\"" + fraction_text(v) + "\""; }

// json_array walks a container, so the row indices are put in one and the lambda writes the row of
// each index. A matrix without rows gives an empty array.
std::string json_matrix(const step_matrix& m) {
    std::vector<std::size_t> rows(m.rows);
    for (std::size_t i = 0; i < m.rows; ++i) rows[i] = i;
    return json_array(rows, [&](std::size_t i) {
        std::string row = "[";
        for (std::size_t j = 0; j < m.columns; ++j) {
            if (j) row += ',';
            // The matrix itself tells which numbers it holds: with no exact entries the
            // floating-point ones are read, stored row by row. With 3 columns, row 1 and column 0
            // is run[3].
            row += m.exact.empty() ? json_value(m.run[i * m.columns + j]) : json_value(m.at(i, j));
        }
        return row + "]";
    });
}

namespace {

// The key that names the kind also carries the row acted on. For an add, `row` is the row that
// changes and `other` the one multiplied: row 2, other 0 and factor −3 give add 3, from 1, times
// −3. A swap has no factor, and the one prepared above the switch goes unused.
std::string operation_json(const row_operation& op, bool run) {
    const std::string factor = run ? json_value(op.run_factor) : json_value(op.factor);
    json_object out;
    switch (op.what) {
    case row_operation::kind::swap:
        return out.member("swap", "[" + one(op.row) + "," + one(op.other) + "]").text();
    case row_operation::kind::swap_columns:
        return out.member("swap_columns", "[" + one(op.row) + "," + one(op.other) + "]").text();
    case row_operation::kind::scale:
        return out.member("scale", one(op.row)).member("by", factor).text();
    case row_operation::kind::add:
        break;
    }
    return out.member("add", one(op.row)).member("from", one(op.other)).member("times", factor).text();
}

}  // namespace

std::string json_operations(const std::vector<row_operation>& operations, bool run) {
    return json_array(operations, [&](const row_operation& op) { return operation_json(op, run); });
}

// `run` picks the pivot and the factors, but the matrix chooses by its own contents, so the flag
// must agree with what step.after holds.
std::string json_step(const solution_step& step, bool run) {
    json_object pivot;
    pivot.member("row", one(step.pivot_row)).member("column", one(step.pivot_column));
    pivot.member("value", run ? json_value(step.run_pivot) : json_value(step.pivot));
    json_object written;
    written.member("pivot", pivot.text());
    written.member("operations", json_operations(step.operations, run));
    // This is the matrix once all the operations of the step are done, not the one they start
    // from.
    return written.member("matrix", json_matrix(step.after)).text();
}
std::string step_matrix_json(const step_matrix& m) { return json_matrix(m); }
std::string row_operation_json(const row_operation& operation) { return operation_json(operation, false); }

// Members are added in stages, and several depend on the outcome: a solution that was not computed
// ends with its status and reason, before any other field is read.
std::string steps_json(const solution_steps& s) {
    json_object out;
    if (s.what == solution_steps::status::not_computed)
        return out.member("status", "\"not_computed\"").member("reason", json_string(s.reason)).text();
    const bool run = s.run;
    out.member("status", "\"computed\"").member("method", json_string(steps_method_row(s.method).name));
    out.member("equations", std::to_string(s.equations)).member("unknowns", std::to_string(s.unknowns));
    // The letters of a system typed as equations, by column.
    if (!s.unknown_names.empty())
        out.member("names", json_array(s.unknown_names, [](const std::string& name) { return json_string(name); }));
    out.member("start", json_matrix(s.start));
    // The square methods' work is in members of their own.
    if (!s.square) out.member("steps", json_array(s.steps, [&](const solution_step& step) { return json_step(step, run); }));
    out.member("rank", std::to_string(s.rank)).member("augmented_rank", std::to_string(s.augmented_rank));
    // After an error of the run there is no verdict.
    out.member("kind", run && !s.run_error.empty() ? std::string("null") : json_string(answer_kind_name(s.answer)));
    // The bare word null stays when neither determinant is set. If both were set, the
    // floating-point one would win, being assigned last.
    std::string determinant = "null";
    if (s.determinant) determinant = json_value(*s.determinant);
    if (s.run_determinant) determinant = json_value(*s.run_determinant);
    out.member("determinant", determinant);
    // Adds its members to the same object, in place of the `steps` left out above.
    if (s.square) square_json_members(s, out);
    // The general solution's particular solution and basis, where there is one.
    if (!run && s.answer == answer_kind::infinite && !s.solution.empty()) {
        // Each unknown is a constant plus coefficients times the free parameters. The constants
        // form the particular solution, and the coefficients of parameter t, taken over all
        // unknowns, form basis vector t. For x1 = 3 − 2t and x2 = t, that is (3, 0) and one vector
        // (−2, 1).
        out.member("particular", json_array(s.solution, [](const affine_value& v) { return json_value(v.constant); }));
        std::vector<std::size_t> parameters(s.free_unknowns.size());
        for (std::size_t t = 0; t < parameters.size(); ++t) parameters[t] = t;
        out.member("basis", json_array(parameters, [&](std::size_t t) {
            return json_array(s.solution, [&](const affine_value& v) { return json_value(v.coefficients[t]); });
        }));
    }
    return out.text();
}

// Writes the steps made so far, then how the matrix stands now; the answer's members follow only
// when that standing has a computed reading.
std::string practice_steps_json(const practice_session& session) {
    json_object out;
    out.member("equations", std::to_string(session.start().rows)).member("unknowns", std::to_string(session.unknowns()));
    out.member("start", json_matrix(session.start()));
    // Position bounds what is written: steps the session may hold beyond it are left out.
    std::vector<std::size_t> made(session.position());
    for (std::size_t k = 0; k < made.size(); ++k) made[k] = k;
    out.member("steps", json_array(made, [&](std::size_t k) {
        const practice_step& step = session.steps()[k];
        json_object written;
        written.member("operations", json_array(step.operations, [](const row_operation& op) { return operation_json(op, false); }));
        written.member("matrix", json_matrix(step.after));
        // The member is absent, not an empty array, for a step with no typed entries.
        if (!step.typed.empty())
            written.member("typed", json_array(step.typed, [](const typed_entry& e) {
                json_object entry;
                return entry.member("text", json_string(e.text)).member("right", e.right ? "true" : "false").text();
            }));
        return written.text();
    }));
    const practice_standing standing = standing_of(session);
    out.member("form", json_string(practice_form_name(standing.form)));
    // Without a computed reading there is no rank or kind to give, so the object ends with the
    // form.
    if (!standing.reading || standing.reading->what != solution_steps::status::computed) return out.text();
    const solution_steps& s = *standing.reading;
    out.member("rank", std::to_string(s.rank)).member("augmented_rank", std::to_string(s.augmented_rank));
    out.member("kind", json_string(answer_kind_name(s.answer)));
    if (s.answer == answer_kind::unique)
        out.member("x", json_array(s.solution, [](const affine_value& v) { return json_value(v.constant); }));
    // Same layout as in steps_json: constants first, then one vector for each free unknown.
    if (s.answer == answer_kind::infinite) {
        out.member("particular", json_array(s.solution, [](const affine_value& v) { return json_value(v.constant); }));
        std::vector<std::size_t> parameters(s.free_unknowns.size());
        for (std::size_t k = 0; k < parameters.size(); ++k) parameters[k] = k;
        out.member("basis", json_array(parameters, [&](std::size_t k) {
            return json_array(s.solution, [&](const affine_value& v) { return json_value(v.coefficients[k]); });
        }));
    }
    return out.text();
}
