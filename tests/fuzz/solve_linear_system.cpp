// solve_linear_system on arbitrary doubles: subnormals, huge values, infinities, NaNs and
// equal magnitudes that tie for the pivot. Checked against a plain, step-by-step reading
// of the elimination written here (no vector pivot search, every update checked), and:
// X unchanged on every failure, nothing of X written outside n x k, the right messages.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "byte_reader.h"
#include "exceptions.h"
#include "floating_point.h"
#include "matrix.h"
#include "message_recorder.h"
#include "property.h"
#include "solver.h"

namespace {

using grid = std::vector<std::vector<double>>;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Values chosen by one byte; the rest come whole from eight bytes.
constexpr double special[] = {
    0.0, -0.0, 1.0, -1.0, 2.0, 0.5, 3.0, -7.0,
    1e-7, -1e-7, 0x1.ad7f29abcaf48p-24 /* next above 1e-7 */, 0x1.ad7f29abcaf47p-24 /* 1e-7 */,
    9.9e-8, 1e-8, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
    std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 1e300, -1e300,
    8.98846567431158e307 /* max / 2 */, 1e154, 1e-300, 0x1p-1022,
    inf, -inf, nan, -nan,
};

// The first byte picks the source by range: 0-95 zero, 96-159 the table, 160-199 a repeat, 200-229
// a small integer, 230-255 a raw double. An exhausted reader yields byte 0, so a short input is
// filled up with zeros.
double element(byte_reader& bytes, const std::vector<double>& so_far) {
    const std::uint8_t b = bytes.byte();
    if (b < 96) return 0.0;  // mostly zeros: sparse systems reach every rank
    // The range has 64 values for 28 entries, so each entry can be reached; byte 96 gives index
    // 12, which is 9.9e-8.
    if (b < 160) return special[b % std::size(special)];
    if (b < 200 && !so_far.empty()) {  // an earlier value again, maybe negated: ties
        // One byte as index reaches only the first 256 values. An odd b negates, giving a tie in
        // magnitude with opposite sign.
        const double v = so_far[bytes.byte() % so_far.size()];
        return b & 1 ? -v : v;
    }
    if (b < 230) return static_cast<double>(static_cast<std::int8_t>(bytes.byte()));
    return bytes.value<double>();
}

grid read_grid(byte_reader& bytes, std::uint32_t rows, std::uint32_t cols, std::vector<double>& so_far) {
    grid g(rows, std::vector<double>(cols));
    // The argument is evaluated before the push, so element sees only earlier values. The caller
    // passes the same so_far for A and then Y, so Y can repeat values of A.
    for (auto& row : g)
        for (double& v : row) so_far.push_back(v = element(bytes, so_far));
    return g;
}

// The matrix sets the bounds, so the grid must be at least as large.
void load(matrix& m, const grid& g) {
    for (std::uint32_t i = 0; i < m.rows; ++i)
        for (std::uint32_t j = 0; j < m.cols; ++j) m.elements[i][j] = g[i][j];
}

grid unload(const matrix& m) {
    grid g(m.rows, std::vector<double>(m.cols));
    for (std::uint32_t i = 0; i < m.rows; ++i)
        for (std::uint32_t j = 0; j < m.cols; ++j) g[i][j] = m.elements[i][j];
    return g;
}

// Equal bit for bit, except that any two NaNs are equal: their payloads are no promise.
bool same(const grid& a, const grid& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (std::size_t j = 0; j < a[i].size(); ++j) {
            const double x = a[i][j], y = b[i][j];
            if (std::isnan(x) && std::isnan(y)) continue;
            // Comparing bits tells 0.0 from -0.0, which == would call equal.
            if (std::bit_cast<std::uint64_t>(x) != std::bit_cast<std::uint64_t>(y)) return false;
        }
    }
    return true;
}

// What the reference run ended with.
struct run {
    enum { solved, refused, thrown } how = solved;
    std::vector<std::string> messages;
    std::string exception_type;
    grid A, Y, X;
};

// The elimination as the algorithm reads, one step at a time.
run reference(grid A, grid Y, grid X, double eps) {
    run out;
    // Moves the grids out in whatever state they are, so it may run only once, as the last act of
    // a path. A refusal in mid-elimination thus returns A and Y partly reduced.
    const auto finish = [&](decltype(run::solved) how) {
        out.how = how;
        out.A = std::move(A);
        out.Y = std::move(Y);
        out.X = std::move(X);
        return out;
    };
    const std::size_t n = A.size();
    if (n != A[0].size()) {
        out.messages.push_back("Матрица линейной системы не квадратная");
        return finish(run::refused);
    }
    if (n != Y.size()) {
        out.messages.push_back("Число неизвестных не равно числу уравнений");
        return finish(run::refused);
    }
    const std::size_t k = Y[0].size();
    // Written as a negation so that a NaN eps is refused along with zero and negative ones,
    // without a message.
    if (!(eps > 0.0)) return finish(run::refused);
    // values[m] is the position in Z where unknown m ends up after the column swaps.
    std::vector<std::uint32_t> values(n);
    for (std::uint32_t m = 0; m < n; ++m) values[m] = m;
    try {
        std::size_t p = 0;
        for (; p < n; ++p) {
            // The strict comparison keeps the first of equal magnitudes in row order, and a NaN
            // never wins. If only zeros and NaNs are left, maxA stays 0 and the elimination stops.
            double maxA = 0.0, piv = 0.0;
            std::size_t r = p, q = p;
            for (std::size_t i = p; i < n; ++i)
                for (std::size_t j = p; j < n; ++j)
                    if (std::fabs(A[i][j]) > maxA) {
                        maxA = std::fabs(A[i][j]);
                        piv = A[i][j];
                        r = i;
                        q = j;
                    }
            // What is left of A counts as zero, so the rest of Y must too. The limits differ: with
            // eps 1e-7, a pivot of exactly 1e-7 is used, while a Y of exactly 1e-7 passes as zero.
            // After the break, p is the rank.
            if (eps > maxA) {
                double maxY = 0.0;
                for (std::size_t i = p; i < n; ++i)
                    for (std::size_t l = 0; l < k; ++l)
                        if (std::fabs(Y[i][l]) > maxY) maxY = std::fabs(Y[i][l]);
                if (eps >= maxY) break;
                out.messages.push_back("Линейная система не имеет решения");
                return finish(run::refused);
            }
            // Exchanges p and q wherever they stand. With p 0 and q 2, {0, 1, 2} becomes {2, 1,
            // 0}; the else keeps a value just changed from being changed back.
            for (auto& v : values) {
                if (v == p) v = static_cast<std::uint32_t>(q);
                else if (v == q) v = static_cast<std::uint32_t>(p);
            }
            // Columns are swapped in finished rows as well, because back substitution reads their
            // coefficients. The row swap can start at p, as the entries left of it are not read
            // again.
            for (std::size_t i = 0; i < n; ++i) std::swap(A[i][p], A[i][q]);
            for (std::size_t j = p; j < n; ++j) std::swap(A[p][j], A[r][j]);
            std::swap(Y[p], Y[r]);
            // The divisor is the saved piv: A[p][p] itself is overwritten in the first round.
            for (std::size_t j = p; j < n; ++j) A[p][j] = fp_div(A[p][j], piv);
            for (std::size_t l = 0; l < k; ++l) Y[p][l] = fp_div(Y[p][l], piv);
            for (std::size_t i = p + 1; i < n; ++i) {
                // Saved first, because the update at j = p overwrites it. With pivot row (1, 2),
                // the row (3, 10) has f = 3 and becomes (0, 4).
                const double f = A[i][p];
                for (std::size_t j = p; j < n; ++j) A[i][j] = fp_mul_sub(A[i][j], f, A[p][j]);
                for (std::size_t l = 0; l < k; ++l) Y[i][l] = fp_mul_sub(Y[i][l], f, Y[p][l]);
            }
        }
        // Positions from p on are the free unknowns and stay 0. The loop below goes up from row p
        // - 1, so each row finds the later unknowns ready.
        grid Z(n, std::vector<double>(k, 0.0));
        for (std::size_t l = 0; l < k; ++l)
            for (std::size_t i = p; i-- > 0;) {
                double s = 0.0;
                // The sum is built first and subtracted once; subtracting term by term could round
                // differently and break the bitwise comparison.
                for (std::size_t j = i + 1; j < n; ++j) s = fp_mul_add(A[i][j], Z[j][l], s);
                Z[i][l] = fp_sub(Y[i][l], s);
            }
        // X is written only after all of Z is known, so an exception in the arithmetic leaves it
        // untouched.
        for (std::size_t l = 0; l < k; ++l)
            for (std::size_t m = 0; m < n; ++m) X[m][l] = Z[values[m]][l];
    } catch (const Exception& e) {
        out.exception_type = typeid(e).name();
        return finish(run::thrown);
    }
    return finish(run::solved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    byte_reader bytes(data, size);
    const std::uint32_t n = 1 + bytes.byte() % 16;
    const std::uint32_t k = 1 + bytes.byte() % 3;
    // Now and then a shape the solver must refuse.
    const std::uint8_t shape = bytes.byte();
    const std::uint32_t a_cols = shape == 1 ? n + 1 : n;
    // For n = 1 the mismatch is made with 2 rows, since n - 1 would leave Y empty.
    const std::uint32_t y_rows = shape == 2 ? (n == 1 ? 2 : n - 1) : n;
    const std::uint8_t extra = bytes.byte();
    // X may be larger than the solution: extra = 5 gives two more rows and one more column.
    const std::uint32_t x_rows = n + extra % 3;
    const std::uint32_t x_cols = k + (extra / 3) % 2;
    const std::uint8_t eps_choice = bytes.byte();
    // The raw doubles may also be zero or NaN. Choices 250 to 255 land on nan, -nan, 0.0, -0.0,
    // 1.0 and -1.0, of which only 1.0 is accepted as eps.
    const double eps = eps_choice < 200 ? 1e-7 : eps_choice < 250 ? std::fabs(bytes.value<double>()) : special[eps_choice % std::size(special)];

    std::vector<double> so_far;
    const grid a = read_grid(bytes, n, a_cols, so_far);
    const grid y = read_grid(bytes, y_rows, k, so_far);
    grid x(x_rows, std::vector<double>(x_cols));
    // Every cell gets its own value, such as 2001.25 at [2][1], so a stray or missing write shows
    // up.
    for (std::size_t i = 0; i < x_rows; ++i)
        for (std::size_t j = 0; j < x_cols; ++j) x[i][j] = 1000.0 * static_cast<double>(i) + static_cast<double>(j) + 0.25;

    matrix A(n, a_cols), Y(y_rows, k), X(x_rows, x_cols);
    load(A, a);
    load(Y, y);
    load(X, x);

    message_recorder messages;
    run got;
    try {
        got.how = solve_linear_system(A, Y, X, eps) ? run::solved : run::refused;
    } catch (const Exception& e) {
        got.how = run::thrown;
        got.exception_type = typeid(e).name();
    }
    got.messages = messages.shown;
    got.A = unload(A);
    got.Y = unload(Y);
    got.X = unload(X);

    // The reference works on the part of X that the solver may write.
    grid x_part(n, std::vector<double>(k));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < k; ++j) x_part[i][j] = x[i][j];
    run want = reference(a, y, x_part, eps);
    // Starts from the original X and takes over only the n x k part, so the comparison also covers
    // the margin that must stay as it was.
    grid x_whole = x;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < k; ++j) x_whole[i][j] = want.X[i][j];

    const std::string what = "n " + std::to_string(n) + " k " + std::to_string(k) + " shape " +
                             std::to_string(shape) + " eps " + std::to_string(eps);
    FUZZ_CHECK(got.how == want.how, what + ": outcome " + std::to_string(int(got.how)) + ", expected " +
                                        std::to_string(int(want.how)) + " (" + want.exception_type + ")");
    FUZZ_CHECK(got.messages == want.messages, what + ": messages differ");
    FUZZ_CHECK(got.exception_type == want.exception_type, what + ": " + got.exception_type + " thrown, expected " +
                                                              want.exception_type);
    if (got.how == run::solved) {
        FUZZ_CHECK(same(got.X, x_whole), what + ": X differs from the step-by-step elimination");
    } else {
        FUZZ_CHECK(same(got.X, x), what + ": X changed on a failure");
    }
    // After an exception the state of A and Y is not compared. After a refusal it is, including
    // one that came partway through the elimination.
    if (got.how != run::thrown) {
        FUZZ_CHECK(same(got.A, want.A), what + ": the reduced A differs");
        FUZZ_CHECK(same(got.Y, want.Y), what + ": the reduced Y differs");
    }
    if (shape == 1 || shape == 2) FUZZ_CHECK(same(got.A, a) && same(got.Y, y), what + ": a refused shape changed A or Y");
    return 0;
}
