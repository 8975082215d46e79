/*
 * Writes the square methods' work as members of a JSON object that the caller passes in.
 * square_json_members picks the members by method, and determinant_json writes one determinant,
 * calling itself for the minors of an expansion. Where Cramer's rule or the inverse method has no
 * result, its members are null rather than absent, so a reader finds the same keys either way.
 */
#include <string>

#include "answer/json_text.h"
#include "steps/square_steps.h"
#include "steps/writers.h"

// The JSON of the square methods' work: each worked determinant as an object of its own,
// its `by` telling which members follow.

namespace {

std::string values(const std::vector<exact_fraction>& v) {
    return json_array(v, [](const exact_fraction& f) { return json_value(f); });
}

// with_sign is for the cofactors, which carry their sign in their own object; in an expansion the
// sign is a member of the term, beside the entry.
std::string determinant_json(const worked_determinant& d, bool with_sign) {
    // Indexed by the value of d.how, so the names must keep the order of the enumerators.
    static constexpr std::string_view by_names[] = {"formula", "sarrus", "elimination", "expansion"};
    json_object out;
    // Columns are kept from 0 and written from 1, so a replaced column 0 comes out as 1.
    out.member("name", json_string(d.name)).member("replaces", d.replaces ? std::to_string(*d.replaces + 1) : "null");
    if (with_sign) out.member("sign", std::to_string(d.sign));
    out.member("matrix", json_matrix(d.matrix)).member("by", json_string(by_names[static_cast<int>(d.how)]));
    out.member("value", json_value(d.value));
    switch (d.how) {
    case worked_determinant::by::formula:
    case worked_determinant::by::sarrus:
        out.member("terms", json_array(d.terms, [](const determinant_term& t) {
            return json_object().member("sign", std::to_string(t.sign)).member("factors", values(t.factors)).text();
        }));
        break;
    case worked_determinant::by::elimination:
        out.member("steps", json_array(d.steps, [](const determinant_step& step) {
            return json_object()
                .member("operations", json_operations(step.operations, false))
                .member("matrix", json_matrix(step.after))
                .member("factor", json_value(step.factor))
                .text();
        }));
        break;
    case worked_determinant::by::expansion:
        out.member("along", d.along_column ? "\"column\"" : "\"row\"").member("index", std::to_string(d.index + 1));
        out.member("terms", json_array(d.expansion, [](const expansion_term& t) {
            return json_object()
                .member("entry", json_value(t.entry))
                .member("sign", std::to_string(t.sign))
                .member("minor", determinant_json(t.minor, false))
                .text();
        }));
        break;
    }
    return out.text();
}

}  // namespace

void square_json_members(const solution_steps& s, json_object& out) {
    const square_work& w = *s.square;
    out.member("determinants", json_array(w.determinants, [](const worked_determinant& d) { return determinant_json(d, false); }));
    if (s.method == steps_method::cramer) out.member("x", w.x ? values(*w.x) : std::string("null"));
    // The determinant method ends here with its determinants alone, Cramer's rule with x added.
    if (s.method != steps_method::inverse) return;
    if (!w.inverse) {
        out.member("inverse", "null").member("check", "null").member("x", "null");
        return;
    }
    const inverse_work& v = *w.inverse;
    json_object inverse;
    inverse.member("by", json_string(way_row(inverse_ways, v.by).name));
    if (v.by == inverse_way::gauss_jordan) {
        inverse.member("start", json_matrix(v.start));
        inverse.member("steps", json_array(v.steps, [](const solution_step& step) { return json_step(step, false); }));
    } else {
        // json_array goes over a vector, so the row numbers are put in one to get an array of
        // rows. The cofactors lie row by row: at order 3, i = 1 and j = 2 give entry 1 * 3 + 2 =
        // 5.
        std::vector<std::size_t> rows(w.order);
        for (std::size_t i = 0; i < w.order; ++i) rows[i] = i;
        inverse.member("cofactors", json_array(rows, [&](std::size_t i) {
            std::string row = "[";
            for (std::size_t j = 0; j < w.order; ++j) row += (j ? "," : "") + determinant_json(v.cofactors[i * w.order + j], true);
            return row + "]";
        }));
    }
    inverse.member("matrix", json_matrix(v.matrix));
    out.member("inverse", inverse.text()).member("check", json_matrix(v.check)).member("x", values(v.x));
}
