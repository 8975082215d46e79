#include "exact_solver.h"

#include "fraction_free_elimination.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

using boost::multiprecision::multiply;

// [A | Y] as integers, its rows where the equations stand.
fraction_free_elimination working_matrix(const integer_system& s) {
    fraction_free_elimination w(s.equations, s.unknowns + 1);
    for (std::size_t i = 0; i < s.equations; ++i) {
        for (std::size_t j = 0; j < s.unknowns; ++j) w.integer(i, j) = s.a[i * s.unknowns + j];
        w.integer(i, s.unknowns) = s.y[i];
    }
    return w;
}

// Back substitution without fractions: with d the last pivot (the determinant of the pivot
// block), d times each pivot unknown is an integer (Cramer's rule), so every division on
// the way is exact. `right` holds the right-hand side of the pivot rows; the result, d
// times the pivot unknowns, in the pivot order.
std::vector<big_integer> scaled_back_substitution(const fraction_free_elimination& m, const std::vector<std::size_t>& pivot_rows,
                                                  const std::vector<std::size_t>& pivot_columns,
                                                  const std::vector<big_integer>& right) {
    const std::size_t r = pivot_rows.size();
    const big_integer& d = m.integer(pivot_rows[r - 1], pivot_columns[r - 1]);
    std::vector<big_integer> z(r);
    big_integer sum;
    big_integer term;
    for (std::size_t i = r; i-- > 0;) {
        multiply(sum, d, right[i]);
        for (std::size_t j = i + 1; j < r; ++j) {
            multiply(term, m.integer(pivot_rows[i], pivot_columns[j]), z[j]);
            sum -= term;
        }
        sum /= m.integer(pivot_rows[i], pivot_columns[i]);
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

big_integer decimal_scaled_integer(const TDecimalText& d, std::ptrdiff_t scale) {
    if (d.zero()) return 0;
    big_integer n = decimal_integer(d.head);
    if (!d.tail.empty()) {
        n *= power_of_ten(d.tail.size());
        n += decimal_integer(d.tail);
    }
    if (d.power() > scale) n *= power_of_ten(static_cast<std::size_t>(d.power() - scale));
    return d.negative ? big_integer(-n) : n;
}

exact_fraction decimal_fraction(const TDecimalText& d) {
    if (d.zero()) return {0, 1};
    const std::ptrdiff_t p = d.power();
    if (p >= 0) return {decimal_scaled_integer(d, 0), 1};
    return reduced_fraction(decimal_scaled_integer(d, p), power_of_ten(static_cast<std::size_t>(-p)));
}

exact_fraction operator*(const exact_fraction& a, const exact_fraction& b) {
    if (a.numerator == 0 || b.numerator == 0) return {0, 1};
    // Cross-cancel first so the products stay as small as the result.
    const big_integer g1 = gcd(abs(a.numerator), b.denominator);
    const big_integer g2 = gcd(abs(b.numerator), a.denominator);
    return {(a.numerator / g1) * (b.numerator / g2), (a.denominator / g2) * (b.denominator / g1)};
}

exact_fraction operator+(const exact_fraction& a, const exact_fraction& b) {
    if (a.numerator == 0) return b;
    if (b.numerator == 0) return a;
    if (a.denominator == b.denominator) return reduced_fraction(a.numerator + b.numerator, a.denominator);
    const big_integer g = gcd(a.denominator, b.denominator);
    const big_integer da = a.denominator / g;
    const big_integer db = b.denominator / g;
    big_integer n = a.numerator * db + b.numerator * da;
    if (n == 0) return {0, 1};
    // Only g can still share a factor with n.
    const big_integer h = gcd(abs(n), g);
    return {n / h, da * (b.denominator / h)};
}

exact_fraction operator-(exact_fraction a) {
    a.numerator = -a.numerator;
    return a;
}

exact_fraction operator-(const exact_fraction& a, const exact_fraction& b) { return a + -b; }

bool operator<(const exact_fraction& a, const exact_fraction& b) {
    // Denominators are positive: the cross products keep the order.
    return a.numerator * b.denominator < b.numerator * a.denominator;
}

exact_fraction inverse(const exact_fraction& a) {
    if (a.numerator < 0) return {-a.denominator, -a.numerator};
    return {a.denominator, a.numerator};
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
elimination eliminate(fraction_free_elimination& w, std::size_t m, const std::vector<std::size_t>& order) {
    elimination e;
    // The rows not yet pivot rows, in the order of the equations.
    e.rest.resize(m);
    for (std::size_t i = 0; i < m; ++i) e.rest[i] = i;
    for (const std::size_t c : order) {
        const auto found = std::find_if(e.rest.begin(), e.rest.end(), [&](std::size_t i) { return !w.zero(i, c); });
        if (found == e.rest.end()) {
            // Zero in every row left: a combination of the pivot columns, now and later.
            e.free_columns.push_back(c);
            continue;
        }
        const std::size_t p = *found;
        e.rest.erase(found);
        e.pivot_rows.push_back(p);
        e.pivot_columns.push_back(c);
        w.eliminate(p, c, e.rest);
        e.last_pivot = w.integer(p, c);
    }
    std::sort(e.free_columns.begin(), e.free_columns.end());
    return e;
}

// Step 4: the pivot unknowns for the right-hand side `right` (one value per pivot row),
// written into v at their columns; v's other values stay as they are.
void solve_pivot_unknowns(const fraction_free_elimination& w, const elimination& e, const std::vector<big_integer>& right,
                          std::vector<exact_fraction>& v) {
    const std::vector<big_integer> z = scaled_back_substitution(w, e.pivot_rows, e.pivot_columns, right);
    for (std::size_t k = 0; k < z.size(); ++k) v[e.pivot_columns[k]] = reduced_fraction(z[k], e.last_pivot);
}

}  // namespace

exact_solution solve_exactly(const integer_system& system, std::span<const std::size_t> preferred_unknowns) {
    const std::size_t m = system.equations;
    const std::size_t n = system.unknowns;
    fraction_free_elimination w = working_matrix(system);

    // 1. The order of the pivot columns; 2. the elimination.
    const elimination e = eliminate(w, m, pivot_column_order(n, preferred_unknowns));
    exact_solution s;
    s.free_unknowns = e.free_columns;
    s.rank = e.pivot_rows.size();
    s.augmented_rank = s.rank;

    // 3. Rows left over have no A left; a non-zero Y there is an equation 0 = c. Elimination
    //    without fractions carries the last pivot as a factor in every such row.
    for (const std::size_t i : e.rest) {
        if (w.integer(i, n) == 0) continue;
        s.augmented_rank = s.rank + 1;
        s.answer = answer_kind::none;
        s.inconsistent_equation = i;
        s.residual = reduced_fraction(w.integer(i, n), e.last_pivot);
        return s;
    }

    // 4. X: the pivot unknowns from Y, the free ones 0; and per free unknown f the solution
    //    of A v = 0 with v[f] = 1, the other free ones 0: the pivot unknowns from -column f.
    s.answer = n == 0 ? answer_kind::empty : s.free_unknowns.empty() ? answer_kind::unique : answer_kind::infinite;
    s.x.assign(n, exact_fraction{0, 1});
    std::vector<big_integer> right(s.rank);
    if (s.rank > 0) {
        for (std::size_t k = 0; k < s.rank; ++k) right[k] = w.integer(e.pivot_rows[k], n);
        solve_pivot_unknowns(w, e, right, s.x);
    }
    for (const std::size_t f : s.free_unknowns) {
        std::vector<exact_fraction> v(n, exact_fraction{0, 1});
        v[f] = exact_fraction{1, 1};
        if (s.rank > 0) {
            for (std::size_t k = 0; k < s.rank; ++k) right[k] = -w.integer(e.pivot_rows[k], f);
            solve_pivot_unknowns(w, e, right, v);
        }
        s.null_space.push_back(std::move(v));
    }
    return s;
}

exact_fraction exact_fraction_of(const TFractionText& text) {
    if (text.zero()) return {0, 1};
    return decimal_fraction(text.numerator) * inverse(decimal_fraction(text.denominator));
}
