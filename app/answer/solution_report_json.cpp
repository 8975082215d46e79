/*
 * Writes an analysed solve as a JSON object. The helpers turn each value into finished JSON text,
 * quotes included, because member() is handed text that is ready to write. solution_report_object
 * branches on the status: an error gives a short object and returns early, anything else the full
 * set of members. The exact answer and its verdict are nested through exact_json and verdict_json.
 * Indices count from 0 in the analysis and from 1 in the output.
 */
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "answer/decimal_digits.h"
#include "answer/exact_text.h"
#include "answer/json_text.h"
#include "answer/solution_report.h"
#include "system/system_format.h"

// The none case leaves the switch and shares the final return, so a value outside the enum also
// gives "none".
std::string_view answer_kind_name(answer_kind k) {
    switch (k) {
    case answer_kind::empty:
        return "empty";
    case answer_kind::unique:
        return "unique";
    case answer_kind::infinite:
        return "infinite";
    case answer_kind::none:
        break;
    }
    return "none";
}

namespace {

std::string json_number(double value) {
    // JSON has no literal for infinity or NaN, so either one becomes null and the object still
    // parses.
    if (!std::isfinite(value)) return "null";
    return shortest_number_text(value);
}

// An empty optional and a value that is not finite both give null; a reader cannot tell them
// apart.
std::string json_number(const std::optional<double>& value) { return value ? json_number(*value) : "null"; }

std::string_view status_name(solution_analysis::status s) {
    switch (s) {
    case solution_analysis::status::solved:
        return "solved";
    case solution_analysis::status::no_solution:
        return "no_solution";
    case solution_analysis::status::error:
        break;
    }
    return "error";
}

std::string json_flag(bool value) { return value ? "true" : "false"; }

// each runs only when there is a value, so it can take a plain T and need not handle the empty
// case.
template <class T, class Each>
std::string json_optional(const std::optional<T>& value, Each each) {
    return value ? each(*value) : "null";
}

// A fraction goes out as a string, since its big integers can exceed what a reader's number type
// holds. Nothing is escaped here, so fraction_text must not produce quotes or backslashes.
std::string json_fraction(const exact_fraction& f) { return "\"" + fraction_text(f) + "\""; }

std::string json_fractions(const std::vector<exact_fraction>& values) { return json_array(values, json_fraction); }

std::string json_count(std::size_t n) { return std::to_string(n); }

// An unknown or an equation by its number from 1.
std::string json_ordinal(std::size_t index) { return std::to_string(index + 1); }

std::string verdict_json(const exact_verdict& v) {
    json_object out;
    out.member("kinds_agree", json_flag(v.kinds_agree)).member("ranks_agree", json_flag(v.ranks_agree));
    out.member("same_free_unknowns", json_flag(v.same_free_unknowns));
    out.member("shown_decimals_right", json_optional(v.shown_decimals_right, json_count));
    out.member("largest_error", json_optional(v.largest_error, json_fraction));
    out.member("largest_error_unknown", json_optional(v.largest_error_unknown, json_ordinal));
    out.member("general_solution_matches", json_optional(v.general_solution_matches, json_flag));
    return out.text();
}

// --json's "exact" member: the exact answer, and the verdict where there is a 64-bit answer
// to compare (null after its error).
std::string exact_json(const exact_answer& e, const std::optional<exact_verdict>& verdict) {
    json_object out;
    // This short form has no kind, x or verdict, so a reader must check status before using them.
    if (e.what == exact_answer::status::too_large) {
        out.member("status", "\"not_computed\"").member("reason", "\"too_large\"");
        return out.member("digits", json_count(e.digits)).member("digit_budget", json_count(exact_digit_budget)).text();
    }
    const bool none = e.answer == answer_kind::none;
    out.member("status", "\"computed\"").member("kind", "\"" + std::string(answer_kind_name(e.answer)) + "\"");
    out.member("equations", json_count(e.equations)).member("unknowns", json_count(e.unknowns));
    out.member("rank", json_count(e.rank)).member("augmented_rank", json_count(e.augmented_rank));
    out.member("free_unknowns", json_array(e.free_unknowns, json_ordinal));
    out.member("x", none ? std::string("null") : json_fractions(e.x));
    out.member("null_space", json_array(e.null_space, json_fractions));
    // The index has no empty state of its own, so the kind of answer decides whether it is
    // written: index 2 gives 3 for an inconsistent system, and null otherwise.
    out.member("inconsistent_equation", none ? json_ordinal(e.inconsistent_equation) : std::string("null"));
    out.member("residual", none ? json_fraction(e.residual) : std::string("null"));
    out.member("verdict", json_optional(verdict, verdict_json));
    return out.text();
}

}  // namespace

json_object solution_report_object(const solution_report& r) {
    json_object out;
    out.member("status", "\"" + std::string(status_name(r.what)) + "\"");
    // None of the members from kind to condition_number is written for an error. Here exact is
    // left out when absent, while the full object writes it as null.
    if (r.what == solution_analysis::status::error) {
        out.member("error", json_string(r.error_text));
        out.member("field", r.failing_field ? json_string(field_short_name(*r.failing_field)) : "null");
        // After an error in the arithmetic the fields were read: the exact answer stands.
        if (r.exact) out.member("exact", exact_json(*r.exact, r.verdict));
        return out;
    }
    const bool solved = r.what == solution_analysis::status::solved;
    const auto shown = [](const std::string& t) { return json_string(t); };
    out.member("kind", "\"" + std::string(answer_kind_name(r.answer)) + "\"");
    // X is written as the displayed strings, not as numbers, so its digits and decimal separator
    // stay as shown.
    out.member("x", solved ? json_array(r.x, shown) : "null");
    out.member("equations", json_count(r.equations));
    out.member("unknowns", json_count(r.unknowns));
    out.member("rank", json_count(r.rank));
    out.member("augmented_rank", json_count(r.augmented_rank));
    out.member("free_unknowns", json_array(r.free_unknowns, json_ordinal));
    out.member("zero_columns", json_array(r.zero_columns, json_ordinal));
    // json_number is overloaded, so its bare name cannot be passed to json_array; the inner lambda
    // selects the double version.
    out.member("null_space", json_array(r.null_space, [](const std::vector<double>& v) {
                   return json_array(v, [](double d) { return json_number(d); });
               }));
    out.member("tolerance", json_number(solve_tolerance));
    out.member("smallest_pivot", json_number(r.smallest_pivot));
    out.member("stopped", json_flag(r.stopped));
    out.member("largest_left", json_number(r.largest_left));
    out.member("largest_right_left", json_number(r.largest_right_left));
    out.member("singular_by_tolerance", json_flag(r.singular_by_tolerance));
    out.member("residual", json_number(r.residual));
    out.member("backward_error", json_number(r.backward_error));
    out.member("condition_number", json_number(r.condition_number));
    out.member("exact", r.exact ? exact_json(*r.exact, r.verdict) : std::string("null"));
    return out;
}

std::string solution_report_json(const solution_report& r) { return solution_report_object(r).text(); }
