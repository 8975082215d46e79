#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "answer/decimal_digits.h"
#include "answer/exact_text.h"
#include "answer/json_text.h"
#include "answer/solution_report.h"
#include "system/system_format.h"

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = utf8_character_length(text.substr(i))) {
            out += text.substr(i, length);
            i += length;
        } else {
            out += "\uFFFD";
            ++i;
        }
    }
    return out + "\"";
}

json_object& json_object::member(std::string_view name, std::string_view value) {
    if (out_.size() > 1) out_ += ',';
    out_ += '"';
    out_ += name;
    out_ += "\":";
    out_ += value;
    return *this;
}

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
    if (!std::isfinite(value)) return "null";
    return shortest_number_text(value);
}

std::string json_number(const std::optional<double>& value) { return value ? json_number(*value) : "null"; }

template <class Items, class Each>
std::string json_array(const Items& items, Each each) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ',';
        first = false;
        out += each(item);
    }
    return out + "]";
}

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

template <class T, class Each>
std::string json_optional(const std::optional<T>& value, Each each) {
    return value ? each(*value) : "null";
}

std::string json_fraction(const exact_fraction& f) { return "\"" + fraction_text(f) + "\""; }

std::string json_fractions(const std::vector<exact_fraction>& values) { return json_array(values, json_fraction); }

std::string json_count(std::size_t n) { return std::to_string(n); }

// An unknown or an equation by its number from 1.
std::string json_ordinal(std::size_t index) { return std::to_string(index + 1); }

std::string verdict_json(const exact_verdict& v) {
    std::string out = "{\"kinds_agree\":" + json_flag(v.kinds_agree) + ",\"ranks_agree\":" + json_flag(v.ranks_agree);
    out += ",\"same_free_unknowns\":" + json_flag(v.same_free_unknowns);
    out += ",\"shown_decimals_right\":" + json_optional(v.shown_decimals_right, json_count);
    out += ",\"largest_error\":" + json_optional(v.largest_error, json_fraction);
    out += ",\"largest_error_unknown\":" + json_optional(v.largest_error_unknown, json_ordinal);
    out += ",\"general_solution_matches\":" + json_optional(v.general_solution_matches, json_flag);
    return out + "}";
}

// --json's "exact" member: the exact answer, and the verdict where there is a 64-bit answer
// to compare (null after its error).
std::string exact_json(const exact_answer& e, const std::optional<exact_verdict>& verdict) {
    if (e.what == exact_answer::status::too_large)
        return "{\"status\":\"not_computed\",\"reason\":\"too_large\",\"digits\":" + json_count(e.digits) +
               ",\"digit_budget\":" + json_count(exact_digit_budget) + "}";
    const bool none = e.answer == answer_kind::none;
    std::string out = "{\"status\":\"computed\",\"kind\":\"" + std::string(answer_kind_name(e.answer)) + "\"";
    out += ",\"equations\":" + json_count(e.equations) + ",\"unknowns\":" + json_count(e.unknowns);
    out += ",\"rank\":" + json_count(e.rank) + ",\"augmented_rank\":" + json_count(e.augmented_rank);
    out += ",\"free_unknowns\":" + json_array(e.free_unknowns, json_ordinal);
    out += ",\"x\":" + (none ? std::string("null") : json_fractions(e.x));
    out += ",\"null_space\":" + json_array(e.null_space, json_fractions);
    out += ",\"inconsistent_equation\":" + (none ? json_ordinal(e.inconsistent_equation) : std::string("null"));
    out += ",\"residual\":" + (none ? json_fraction(e.residual) : std::string("null"));
    out += ",\"verdict\":" + json_optional(verdict, verdict_json);
    return out + "}";
}

}  // namespace

json_object solution_report_object(const solution_report& r) {
    json_object out;
    out.member("status", "\"" + std::string(status_name(r.what)) + "\"");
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
    out.member("x", solved ? json_array(r.x, shown) : "null");
    out.member("equations", json_count(r.equations));
    out.member("unknowns", json_count(r.unknowns));
    out.member("rank", json_count(r.rank));
    out.member("augmented_rank", json_count(r.augmented_rank));
    out.member("free_unknowns", json_array(r.free_unknowns, json_ordinal));
    out.member("zero_columns", json_array(r.zero_columns, json_ordinal));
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
