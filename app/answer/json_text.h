#pragma once

#include <string>
#include <string_view>

#include "exact_solver.h"

// The pieces every JSON of the program writes the same way.

// A text as a JSON string. Field texts may hold any bytes; JSON must be valid UTF-8, so a
// byte that does not belong to a well-formed sequence becomes U+FFFD.
std::string json_string(std::string_view text);

// An object written member by member, in order, each value already JSON:
// {"name":value,…}. Every JSON object of the program is written with it, so that one
// object can take another's members (the report's, then the steps').
class json_object {
public:
    json_object& member(std::string_view name, std::string_view value);
    std::string text() const { return out_ + "}"; }

private:
    std::string out_ = "{";
};

// An array, each item written by `each` as JSON: [a,b,…].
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

// The one table of the kinds' names, for both answers and the steps: "empty", "unique",
// "infinite", "none".
std::string_view answer_kind_name(answer_kind kind);
