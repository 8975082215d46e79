#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "answer/decimal_digits.h"
#include "answer/solution_report.h"
#include "system/system_format.h"

namespace {

// Field texts may hold any bytes; JSON must be valid UTF-8, so a byte that does not
// belong to a well-formed sequence becomes U+FFFD.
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

std::string_view status_name(solution_report::status s) {
    switch (s) {
    case solution_report::status::solved:
        return "solved";
    case solution_report::status::no_solution:
        return "no_solution";
    case solution_report::status::error:
        break;
    }
    return "error";
}

std::string_view kind_name(solution_report::kind k) {
    switch (k) {
    case solution_report::kind::empty:
        return "empty";
    case solution_report::kind::unique:
        return "unique";
    case solution_report::kind::infinite:
        return "infinite";
    case solution_report::kind::none:
        break;
    }
    return "none";
}

}  // namespace

std::string solution_report_json(const solution_report& r) {
    const auto number_of = [](std::size_t unknown) { return std::to_string(unknown + 1); };
    std::string out = "{\"status\":\"" + std::string(status_name(r.what)) + "\"";
    if (r.what == solution_report::status::error) {
        out += ",\"error\":" + json_string(r.error_text);
        out += ",\"field\":" + (r.failing_field ? json_string(field_short_name(*r.failing_field)) : "null");
        // After an error in the arithmetic the fields were read: the exact answer stands.
        if (r.exact) out += ",\"exact\":" + exact_report_json(*r.exact);
        return out + "}";
    }
    const bool solved = r.what == solution_report::status::solved;
    out += ",\"kind\":\"" + std::string(kind_name(r.answer)) + "\"";
    out += ",\"x\":" + (solved ? json_array(r.x, [](const std::string& t) { return json_string(t); }) : "null");
    out += ",\"equations\":" + std::to_string(r.equations);
    out += ",\"unknowns\":" + std::to_string(r.unknowns);
    out += ",\"rank\":" + std::to_string(r.rank);
    out += ",\"augmented_rank\":" + std::to_string(r.augmented_rank);
    out += ",\"free_unknowns\":" + json_array(r.free_unknowns, number_of);
    out += ",\"zero_columns\":" + json_array(r.zero_columns, number_of);
    out += ",\"null_space\":" + json_array(r.null_space, [](const std::vector<double>& v) {
               return json_array(v, [](double d) { return json_number(d); });
           });
    out += ",\"tolerance\":" + json_number(r.tolerance);
    out += ",\"smallest_pivot\":" + json_number(r.smallest_pivot);
    out += ",\"stopped\":" + std::string(r.stopped ? "true" : "false");
    out += ",\"largest_left\":" + json_number(r.largest_left);
    out += ",\"largest_right_left\":" + json_number(r.largest_right_left);
    out += ",\"singular_by_tolerance\":" + std::string(r.singular_by_tolerance ? "true" : "false");
    out += ",\"residual\":" + json_number(r.residual);
    out += ",\"backward_error\":" + json_number(r.backward_error);
    out += ",\"condition_number\":" + json_number(r.condition_number);
    out += ",\"exact\":" + (r.exact ? exact_report_json(*r.exact) : std::string("null"));
    return out + "}";
}
