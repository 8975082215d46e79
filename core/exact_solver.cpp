#include "exact_solver.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

using boost::multiprecision::multiply;

// [A | Y] with its rows in the order elimination takes them.
class working_matrix {
public:
    explicit working_matrix(const integer_system& s) : columns_(s.unknowns + 1), cells_(s.equations * columns_) {
        for (std::size_t i = 0; i < s.equations; ++i) {
            for (std::size_t j = 0; j < s.unknowns; ++j) at(i, j) = s.a[i * s.unknowns + j];
            at(i, s.unknowns) = s.y[i];
        }
    }
    big_integer& at(std::size_t row, std::size_t column) { return cells_[row * columns_ + column]; }
    const big_integer& at(std::size_t row, std::size_t column) const { return cells_[row * columns_ + column]; }

private:
    std::size_t columns_;
    std::vector<big_integer> cells_;
};

// Back substitution without fractions: with d the last pivot (the determinant of the pivot
// block), d times each pivot unknown is an integer (Cramer's rule), so every division on
// the way is exact. `right` holds the right-hand side of the pivot rows; the result, d
// times the pivot unknowns, in the pivot order.
std::vector<big_integer> scaled_back_substitution(const working_matrix& m, const std::vector<std::size_t>& pivot_rows,
                                                  const std::vector<std::size_t>& pivot_columns,
                                                  const std::vector<big_integer>& right) {
    const std::size_t r = pivot_rows.size();
    const big_integer& d = m.at(pivot_rows[r - 1], pivot_columns[r - 1]);
    std::vector<big_integer> z(r);
    big_integer sum;
    big_integer term;
    for (std::size_t i = r; i-- > 0;) {
        multiply(sum, d, right[i]);
        for (std::size_t j = i + 1; j < r; ++j) {
            multiply(term, m.at(pivot_rows[i], pivot_columns[j]), z[j]);
            sum -= term;
        }
        sum /= m.at(pivot_rows[i], pivot_columns[i]);
        z[i].swap(sum);
    }
    return z;
}

}  // namespace

big_integer decimal_integer(std::string_view digits) {
    big_integer value = 0;
    while (!digits.empty()) {
        const std::size_t n = std::min<std::size_t>(digits.size(), 9);
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (std::size_t i = 0; i < n; ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            scale *= 10;
        }
        value *= scale;
        value += chunk;
        digits.remove_prefix(n);
    }
    return value;
}

std::string decimal_text(const big_integer& value) {
    constexpr std::uint32_t base = 1'000'000'000;
    big_integer rest = abs(value);
    std::vector<std::uint32_t> chunks;  // base 10^9, lowest first
    while (rest != 0) {
        chunks.push_back(static_cast<std::uint32_t>(rest % base));
        rest /= base;
    }
    if (chunks.empty()) return "0";
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(chunks.back());
    for (std::size_t i = chunks.size() - 1; i-- > 0;) {
        const std::string chunk = std::to_string(chunks[i]);
        text.append(9 - chunk.size(), '0').append(chunk);
    }
    return text;
}

big_integer power_of_ten(std::size_t exponent) {
    return boost::multiprecision::pow(big_integer(10), static_cast<unsigned>(exponent));
}

namespace {

// digits x 10^power, digits being the text's head and then its tail.
struct scaled_digits {
    big_integer digits;
    std::ptrdiff_t power = 0;
};

scaled_digits scaled_digits_of(const TDecimalText& d) {
    big_integer n = decimal_integer(d.head);
    if (!d.tail.empty()) {
        n *= power_of_ten(d.tail.size());
        n += decimal_integer(d.tail);
    }
    return {d.negative ? big_integer(-n) : n, d.exponent - static_cast<std::ptrdiff_t>(d.head.size() + d.tail.size())};
}

}  // namespace

exact_fraction exact_fraction_of(const TFractionText& text) {
    if (text.zero()) return {0, 1};
    const scaled_digits n = scaled_digits_of(text.numerator);
    const scaled_digits d = scaled_digits_of(text.denominator);
    const std::ptrdiff_t power = n.power - d.power;
    if (power >= 0) return reduced_fraction(n.digits * power_of_ten(static_cast<std::size_t>(power)), d.digits);
    return reduced_fraction(n.digits, d.digits * power_of_ten(static_cast<std::size_t>(-power)));
}

exact_fraction reduced_fraction(big_integer n, big_integer d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const big_integer g = gcd(n, d);
    if (g > 1) {
        n /= g;
        d /= g;
    }
    return {std::move(n), std::move(d)};
}

namespace {

// Step 1: the order in which columns are tried as pivots: the caller's preferred unknowns
// (those inside the system, each once), then the rest ascending.
std::vector<std::size_t> pivot_column_order(std::size_t n, std::span<const std::size_t> preferred_unknowns) {
    std::vector<std::size_t> order;
    for (const std::size_t u : preferred_unknowns)
        if (u < n && std::find(order.begin(), order.end(), u) == order.end()) order.push_back(u);
    for (std::size_t u = 0; u < n; ++u)
        if (std::find(order.begin(), order.end(), u) == order.end()) order.push_back(u);
    return order;
}

// What the elimination leaves besides the matrix: the pivots' places, the rows never
// pivot rows, the columns without a pivot, and the last pivot (1 before any).
struct elimination {
    std::vector<std::size_t> pivot_rows;
    std::vector<std::size_t> pivot_columns;
    std::vector<std::size_t> rest;
    std::vector<std::size_t> free_columns;
    big_integer last_pivot = 1;
};

// Step 2: fraction-free elimination (Bareiss) in `order`: in each column the first row left
// that is not zero there is the pivot row, and every other row left becomes
// (pivot x row - factor x pivot row) / previous pivot, exact since the result is a minor.
elimination eliminate(working_matrix& w, std::size_t m, std::size_t n, const std::vector<std::size_t>& order) {
    elimination e;
    // The rows not yet pivot rows, in the order of the equations.
    e.rest.resize(m);
    for (std::size_t i = 0; i < m; ++i) e.rest[i] = i;
    std::vector<bool> active(n + 1, true);  // the columns elimination still updates; Y last
    big_integer product;
    big_integer term;
    for (const std::size_t c : order) {
        active[c] = false;
        const auto found = std::find_if(e.rest.begin(), e.rest.end(), [&](std::size_t i) { return w.at(i, c) != 0; });
        if (found == e.rest.end()) {
            // Zero in every row left: a combination of the pivot columns, now and later.
            e.free_columns.push_back(c);
            continue;
        }
        const std::size_t p = *found;
        e.rest.erase(found);
        e.pivot_rows.push_back(p);
        e.pivot_columns.push_back(c);
        const big_integer& pivot = w.at(p, c);
        for (const std::size_t i : e.rest) {
            const big_integer factor = w.at(i, c);
            for (std::size_t j = 0; j <= n; ++j) {
                if (!active[j]) continue;
                multiply(product, pivot, w.at(i, j));
                if (factor != 0) {
                    multiply(term, factor, w.at(p, j));
                    product -= term;
                }
                if (e.last_pivot != 1) product /= e.last_pivot;  // exact: the result is a minor
                w.at(i, j).swap(product);
            }
            w.at(i, c) = 0;
        }
        e.last_pivot = pivot;
    }
    std::sort(e.free_columns.begin(), e.free_columns.end());
    return e;
}

// Step 4: the pivot unknowns for the right-hand side `right` (one value per pivot row),
// written into v at their columns; v's other values stay as they are.
void solve_pivot_unknowns(const working_matrix& w, const elimination& e, const std::vector<big_integer>& right,
                          std::vector<exact_fraction>& v) {
    const std::vector<big_integer> z = scaled_back_substitution(w, e.pivot_rows, e.pivot_columns, right);
    for (std::size_t k = 0; k < z.size(); ++k) v[e.pivot_columns[k]] = reduced_fraction(z[k], e.last_pivot);
}

}  // namespace

exact_solution solve_exactly(const integer_system& system, std::span<const std::size_t> preferred_unknowns) {
    const std::size_t m = system.equations;
    const std::size_t n = system.unknowns;
    working_matrix w(system);

    // 1. The order of the pivot columns; 2. the elimination.
    const elimination e = eliminate(w, m, n, pivot_column_order(n, preferred_unknowns));
    exact_solution s;
    s.free_unknowns = e.free_columns;
    s.rank = e.pivot_rows.size();
    s.augmented_rank = s.rank;

    // 3. Rows left over have no A left; a non-zero Y there is an equation 0 = c. Elimination
    //    without fractions carries the last pivot as a factor in every such row.
    for (const std::size_t i : e.rest) {
        if (w.at(i, n) == 0) continue;
        s.augmented_rank = s.rank + 1;
        s.answer = answer_kind::none;
        s.inconsistent_equation = i;
        s.residual = reduced_fraction(w.at(i, n), e.last_pivot);
        return s;
    }

    // 4. X: the pivot unknowns from Y, the free ones 0; and per free unknown f the solution
    //    of A v = 0 with v[f] = 1, the other free ones 0: the pivot unknowns from -column f.
    s.answer = n == 0 ? answer_kind::empty : s.free_unknowns.empty() ? answer_kind::unique : answer_kind::infinite;
    s.x.assign(n, exact_fraction{0, 1});
    std::vector<big_integer> right(s.rank);
    if (s.rank > 0) {
        for (std::size_t k = 0; k < s.rank; ++k) right[k] = w.at(e.pivot_rows[k], n);
        solve_pivot_unknowns(w, e, right, s.x);
    }
    for (const std::size_t f : s.free_unknowns) {
        std::vector<exact_fraction> v(n, exact_fraction{0, 1});
        v[f] = exact_fraction{1, 1};
        if (s.rank > 0) {
            for (std::size_t k = 0; k < s.rank; ++k) right[k] = -w.at(e.pivot_rows[k], f);
            solve_pivot_unknowns(w, e, right, v);
        }
        s.null_space.push_back(std::move(v));
    }
    return s;
}
