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

exact_solution solve_exactly(const integer_system& system, std::span<const std::size_t> preferred_unknowns) {
    const std::size_t m = system.equations;
    const std::size_t n = system.unknowns;
    working_matrix w(system);

    std::vector<std::size_t> order;
    for (const std::size_t u : preferred_unknowns)
        if (u < n && std::find(order.begin(), order.end(), u) == order.end()) order.push_back(u);
    for (std::size_t u = 0; u < n; ++u)
        if (std::find(order.begin(), order.end(), u) == order.end()) order.push_back(u);

    // The rows not yet pivot rows, in the order of the equations.
    std::vector<std::size_t> rest(m);
    for (std::size_t i = 0; i < m; ++i) rest[i] = i;
    std::vector<std::size_t> pivot_rows;
    std::vector<std::size_t> pivot_columns;
    std::vector<bool> active(n + 1, true);  // the columns elimination still updates; Y last

    big_integer previous = 1;
    big_integer product;
    big_integer term;
    exact_solution s;
    for (const std::size_t c : order) {
        const auto found = std::find_if(rest.begin(), rest.end(), [&](std::size_t i) { return w.at(i, c) != 0; });
        if (found == rest.end()) {
            // Zero in every row left: a combination of the pivot columns, now and later.
            s.free_unknowns.push_back(c);
            active[c] = false;
            continue;
        }
        const std::size_t p = *found;
        rest.erase(found);
        pivot_rows.push_back(p);
        pivot_columns.push_back(c);
        active[c] = false;
        const big_integer& pivot = w.at(p, c);
        for (const std::size_t i : rest) {
            const big_integer factor = w.at(i, c);
            for (std::size_t j = 0; j <= n; ++j) {
                if (!active[j]) continue;
                multiply(product, pivot, w.at(i, j));
                if (factor != 0) {
                    multiply(term, factor, w.at(p, j));
                    product -= term;
                }
                if (previous != 1) product /= previous;  // exact: the result is a minor
                w.at(i, j).swap(product);
            }
            w.at(i, c) = 0;
        }
        previous = pivot;
    }
    std::sort(s.free_unknowns.begin(), s.free_unknowns.end());
    s.rank = pivot_rows.size();
    s.augmented_rank = s.rank;

    // Rows left over have no A left; a non-zero Y there is an equation 0 = c. Elimination
    // without fractions carries the last pivot as a factor in every such row.
    for (const std::size_t i : rest) {
        if (w.at(i, n) == 0) continue;
        s.augmented_rank = s.rank + 1;
        s.answer = answer_kind::none;
        s.inconsistent_equation = i;
        s.residual = reduced_fraction(w.at(i, n), previous);
        return s;
    }

    s.answer = n == 0 ? answer_kind::empty : s.free_unknowns.empty() ? answer_kind::unique : answer_kind::infinite;
    s.x.assign(n, exact_fraction{0, 1});
    if (s.rank == 0) {
        for (const std::size_t f : s.free_unknowns) {
            std::vector<exact_fraction> v(n, exact_fraction{0, 1});
            v[f] = exact_fraction{1, 1};
            s.null_space.push_back(std::move(v));
        }
        return s;
    }
    const big_integer& d = previous;
    std::vector<big_integer> right(s.rank);
    for (std::size_t k = 0; k < s.rank; ++k) right[k] = w.at(pivot_rows[k], n);
    const std::vector<big_integer> z = scaled_back_substitution(w, pivot_rows, pivot_columns, right);
    for (std::size_t k = 0; k < s.rank; ++k) s.x[pivot_columns[k]] = reduced_fraction(z[k], d);

    for (const std::size_t f : s.free_unknowns) {
        for (std::size_t k = 0; k < s.rank; ++k) right[k] = -w.at(pivot_rows[k], f);
        const std::vector<big_integer> zv = scaled_back_substitution(w, pivot_rows, pivot_columns, right);
        std::vector<exact_fraction> v(n, exact_fraction{0, 1});
        v[f] = exact_fraction{1, 1};
        for (std::size_t k = 0; k < s.rank; ++k) v[pivot_columns[k]] = reduced_fraction(zv[k], d);
        s.null_space.push_back(std::move(v));
    }
    return s;
}
