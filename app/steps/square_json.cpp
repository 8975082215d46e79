#include <string>

#include "answer/json_text.h"
#include "steps/square_steps.h"
#include "steps/writers.h"

// The JSON of the square methods' work: each worked determinant as an object of its own,
// its `by` telling which members follow.

namespace {

std::string values(const std::vector<exact_fraction>& v) {
    std::string out = "[";
    for (std::size_t k = 0; k < v.size(); ++k) out += (k ? "," : "") + json_value(v[k]);
    return out + "]";
}

std::string terms(const std::vector<determinant_term>& terms) {
    std::string out = "[";
    for (std::size_t k = 0; k < terms.size(); ++k)
        out += (k ? "," : "") + std::string("{\"sign\":") + std::to_string(terms[k].sign) + ",\"factors\":" + values(terms[k].factors) + "}";
    return out + "]";
}

std::string determinant_json(const worked_determinant& d, bool with_sign) {
    static constexpr const char* by_names[] = {"formula", "sarrus", "elimination", "expansion"};
    std::string out = "{\"name\":" + json_string(d.name) + ",\"replaces\":" + (d.replaces ? std::to_string(*d.replaces + 1) : "null");
    if (with_sign) out += ",\"sign\":" + std::to_string(d.sign);
    out += ",\"matrix\":" + json_matrix(d.matrix) + ",\"by\":\"" + by_names[static_cast<int>(d.how)] + "\",\"value\":" + json_value(d.value);
    switch (d.how) {
    case worked_determinant::by::formula:
    case worked_determinant::by::sarrus:
        out += ",\"terms\":" + terms(d.terms);
        break;
    case worked_determinant::by::elimination:
        out += ",\"steps\":[";
        for (std::size_t k = 0; k < d.steps.size(); ++k)
            out += (k ? "," : "") + std::string("{\"operations\":") + json_operations(d.steps[k].operations, false) +
                   ",\"matrix\":" + json_matrix(d.steps[k].after) + ",\"factor\":" + json_value(d.steps[k].factor) + "}";
        out += "]";
        break;
    case worked_determinant::by::expansion:
        out += std::string(",\"along\":\"") + (d.along_column ? "column" : "row") + "\",\"index\":" + std::to_string(d.index + 1) +
               ",\"terms\":[";
        for (std::size_t k = 0; k < d.expansion.size(); ++k) {
            const expansion_term& t = d.expansion[k];
            out += (k ? "," : "") + std::string("{\"entry\":") + json_value(t.entry) + ",\"sign\":" + std::to_string(t.sign) +
                   ",\"minor\":" + determinant_json(t.minor, false) + "}";
        }
        out += "]";
        break;
    }
    return out + "}";
}

}  // namespace

std::string square_json_members(const solution_steps& s) {
    const square_work& w = *s.square;
    std::string out = ",\"determinants\":[";
    for (std::size_t k = 0; k < w.determinants.size(); ++k) out += (k ? "," : "") + determinant_json(w.determinants[k], false);
    out += "]";
    if (s.method == steps_method::cramer) out += ",\"x\":" + (w.x ? values(*w.x) : std::string("null"));
    if (s.method == steps_method::inverse) {
        if (!w.inverse) return out + ",\"inverse\":null,\"check\":null,\"x\":null";
        const inverse_work& v = *w.inverse;
        out += ",\"inverse\":{\"by\":\"" + std::string(way_row(inverse_ways, v.by).name) + "\"";
        if (v.by == inverse_way::gauss_jordan) {
            out += ",\"start\":" + json_matrix(v.start) + ",\"steps\":[";
            for (std::size_t k = 0; k < v.steps.size(); ++k) out += (k ? "," : "") + json_step(v.steps[k], false);
            out += "]";
        } else {
            out += ",\"cofactors\":[";
            for (std::size_t i = 0; i < w.order; ++i) {
                out += i ? ",[" : "[";
                for (std::size_t j = 0; j < w.order; ++j) out += (j ? "," : "") + determinant_json(v.cofactors[i * w.order + j], true);
                out += "]";
            }
            out += "]";
        }
        out += ",\"matrix\":" + json_matrix(v.matrix) + "},\"check\":" + json_matrix(v.check) + ",\"x\":" + values(v.x);
    }
    return out;
}
