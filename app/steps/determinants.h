#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact_solver.h"
#include "steps/row_operations.h"

// A determinant worked out as a course writes it, as data: by the formula (order 1 and 2),
// by the rule of triangles (Sarrus, order 3), by elimination to a triangular matrix (any
// order), or by expansion along the line with the most zeros (orders 3 to 5), every
// number exact.

// How the determinants of a method are worked out: --determinant-by=NAME and the window's
// and the page's choice beside the method.
enum class determinant_way { rule, elimination, expansion };
// How the inverse is found: --inverse-by=NAME.
enum class inverse_way { gauss_jordan, adjugate };

template <class Way>
struct steps_way_entry {
    Way id;
    std::string_view name;
    std::string_view caption;
};

// The first of each is the default.
inline constexpr steps_way_entry<determinant_way> determinant_ways[] = {
    {determinant_way::rule, "rule", "По формуле, правилом треугольников"},
    {determinant_way::elimination, "elimination", "Приведением к треугольному виду"},
    {determinant_way::expansion, "expansion", "Разложением по строке или столбцу"},
};
inline constexpr steps_way_entry<inverse_way> inverse_ways[] = {
    {inverse_way::gauss_jordan, "gauss-jordan", "Гаусса — Жордана на [A | E]"},
    {inverse_way::adjugate, "adjugate", "Через алгебраические дополнения"},
};

// Expansion and the adjugate write a minor per entry: beyond order 5 that is more
// determinants than anyone reads, so they are refused there.
inline constexpr std::size_t largest_expansion_order = 5;
inline constexpr std::size_t largest_adjugate_order = 5;

template <class Way, std::size_t N>
constexpr const steps_way_entry<Way>* way_named(const steps_way_entry<Way> (&table)[N], std::string_view name) {
    for (const auto& row : table)
        if (row.name == name) return &row;
    return nullptr;
}
template <class Way, std::size_t N>
constexpr const steps_way_entry<Way>& way_row(const steps_way_entry<Way> (&table)[N], Way id) {
    for (const auto& row : table)
        if (row.id == id) return row;
    return table[0];
}
// "rule, elimination или expansion".
template <class Way, std::size_t N>
std::string way_names(const steps_way_entry<Way> (&table)[N]) {
    std::string out;
    for (std::size_t k = 0; k < N; ++k) {
        if (k) out += k + 1 == N ? " или " : ", ";
        out += table[k].name;
    }
    return out;
}

// What the user chose besides the method.
struct steps_choices {
    determinant_way determinant = determinant_way::rule;
    inverse_way inverse = inverse_way::gauss_jordan;
};

// One product of a formula or of Sarrus: sign · factors[0] · factors[1] · …
struct determinant_term {
    int sign = 1;
    std::vector<exact_fraction> factors;
};

// One step of an elimination: its operations, the matrix M after them, and the factor c
// with det D = c · det M.
struct determinant_step {
    std::vector<row_operation> operations;
    step_matrix after;
    std::vector<bool> changed_rows;
    std::size_t pivot = 0;  // the step's pivot, at (pivot, pivot)
    exact_fraction factor{1, 1};
};

struct expansion_term;

struct worked_determinant {
    enum class by { formula, sarrus, elimination, expansion };

    // "Δ", "Δ1" … (Cramer's, the column replaced), "M12" … (a minor: row 1, column 2 struck
    // out of the determinant it belongs to).
    std::string name;
    std::optional<std::size_t> replaces;  // from 0
    step_matrix matrix;
    by how = by::formula;
    // The rule asked for and the order was 4 or more: elimination, and the card says so;
    // expansion asked for and the order was below 3: the formula.
    bool instead = false;
    exact_fraction value;
    // A cofactor's sign (−1)^(i+j), and its row and column from 0.
    int sign = 1;
    std::size_t row = 0;
    std::size_t column = 0;

    std::vector<determinant_term> terms;   // formula, sarrus
    std::vector<determinant_step> steps;   // elimination
    bool along_column = false;             // expansion: along a column, else a row
    std::size_t index = 0;                 // expansion: the line, from 0
    std::vector<expansion_term> expansion; // expansion: one per entry not zero
};

struct expansion_term {
    exact_fraction entry;
    int sign = 1;
    worked_determinant minor;
};

// Counts the digits of every matrix written against a budget; once beyond, the caller
// stops and says why.
struct digits_written {
    std::size_t budget = 0;
    std::size_t written = 0;
    void add(const step_matrix& m);
    bool beyond() const { return written > budget; }
};

// The matrix m without row i and column j.
step_matrix minor_matrix(const step_matrix& m, std::size_t i, std::size_t j);

// det m worked out the chosen way, named `name`. Expansion of an order above
// largest_expansion_order is the caller's to refuse before.
worked_determinant work_determinant(std::string name, const step_matrix& m, determinant_way way, digits_written& digits);
