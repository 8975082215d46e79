// The portable arithmetic against the x87 unit itself: the same operands through both,
// the result bits and the error class compared. Random operands over the whole double
// range, operands built so that results land on and next to the rounding ties of both
// roundings, the overflow tie, the subnormal range, signed zeros, infinities and NaNs,
// and a table of edge cases. QUORVATEX_SIDE_BY_SIDE_COUNT sets the number of random
// operand sets per operation (10 million unless set).

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "extended_portable.h"
#include "extended_x87.h"

namespace {

enum class error { none, overflow, zero_divide, invalid };

// Notes the error instead of raising it; the value returned then is not compared.
struct note_error {
    static inline error last = error::none;
    static double overflow() {
        last = error::overflow;
        return 0;
    }
    static double zero_divide() {
        last = error::zero_divide;
        return 0;
    }
    static double invalid() {
        last = error::invalid;
        return 0;
    }
};

struct outcome {
    error e;
    std::uint64_t bits;
    bool operator==(const outcome&) const = default;
};

std::uint64_t bits_of(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double from_bits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

template <class F>
outcome run(F operation) {
    note_error::last = error::none;
    const double r = operation();
    const error e = note_error::last;
    return {e, e == error::none ? bits_of(r) : 0};
}

const char* name_of(error e) {
    switch (e) {
    case error::none: return "none";
    case error::overflow: return "EOverflow";
    case error::zero_divide: return "EZeroDivide";
    default: return "EInvalidOp";
    }
}

std::string describe(const outcome& o) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %016llx", name_of(o.e), static_cast<unsigned long long>(o.bits));
    return text;
}

std::string hex(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits_of(x)));
    return text;
}

// ---------------------------------------------------------------------------------------
// The operations under comparison, each with its operands (unused ones stay 0).

enum class op { mul_sub, mul_add, mul, sub, div, round_to_14 };
const char* const op_names[] = {"mul_sub", "mul_add", "mul", "sub", "div", "round_to_14"};

template <op O>
outcome through_x87(double a, double b, double c) {
    namespace x = extended_x87;
    switch (O) {
    case op::mul_sub: return run([&] { return x::mul_sub<note_error>(a, b, c); });
    case op::mul_add: return run([&] { return x::mul_add<note_error>(a, b, c); });
    case op::mul: return run([&] { return x::mul<note_error>(a, b); });
    case op::sub: return run([&] { return x::sub<note_error>(a, b); });
    case op::div: return run([&] { return x::div<note_error>(a, b); });
    default:
        return run([&] {
            const double t = x::mul_add<note_error>(a, 1e14, 0.5);
            return note_error::last == error::none ? x::mul<note_error>(std::floor(t), 1e-14) : 0.0;
        });
    }
}

template <op O>
outcome through_portable(double a, double b, double c) {
    namespace p = extended_portable;
    switch (O) {
    case op::mul_sub: return run([&] { return p::mul_sub<note_error>(a, b, c); });
    case op::mul_add: return run([&] { return p::mul_add<note_error>(a, b, c); });
    case op::mul: return run([&] { return p::mul<note_error>(a, b); });
    case op::sub: return run([&] { return p::sub<note_error>(a, b); });
    case op::div: return run([&] { return p::div<note_error>(a, b); });
    default:
        return run([&] {
            const double t = p::mul_add<note_error>(a, 1e14, 0.5);
            return note_error::last == error::none ? p::mul<note_error>(std::floor(t), 1e-14) : 0.0;
        });
    }
}

// ---------------------------------------------------------------------------------------
// What a comparison covered, read from the x87 unit's own intermediate.

using extended = long double;

struct coverage {
    long long compared = 0;
    long long tie_64 = 0;          // the exact result halfway between two 64-bit values
    long long tie_store = 0;       // the 64-bit value halfway between two doubles
    long long overflow_tie = 0;    // the 64-bit value exactly DBL_MAX + half an ulp
    long long overflow = 0;
    long long subnormal = 0;       // a subnormal double stored, or 0 from a non-zero value
    long long positive_zero = 0;
    long long negative_zero = 0;
    long long infinite = 0;
    long long nan = 0;
    long long power_of_two = 0;    // an operand or the result an exact power of two
    long long errors = 0;          // any error class raised
};

bool is_power_of_two(double x) {
    if (!std::isfinite(x) || x == 0) return false;
    int e;
    return std::fabs(std::frexp(x, &e)) == 0.5;
}

// The 64-bit mantissa of an x87 value (the explicit integer bit included).
std::uint64_t mantissa_of(extended x) {
    std::uint64_t m;
    std::memcpy(&m, &x, sizeof m);
    return m;
}

// Whether the 64-bit rounding of s + t was a tie: TwoSum gives the exact error.
bool sum_was_tie(extended a, extended b) {
    const extended s = a + b;
    if (!std::isfinite(s) || s == 0) return false;
    const extended bb = s - a;
    const extended err = (a - (s - bb)) + (b - bb);
    if (err == 0) return false;
    int e;
    std::frexp(s, &e);
    const extended ulp = std::ldexp(extended{1}, e - 64);
    const bool toward_zero = (err < 0) != (s < 0);
    if (std::fabs(err) == ulp / 2) return true;
    return toward_zero && mantissa_of(s) == (std::uint64_t{1} << 63) && std::fabs(err) == ulp / 4;
}

// Whether the 64-bit rounding of a * b was a tie: the exact product of the mantissas.
bool product_was_tie(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b) || a == 0 || b == 0) return false;
    int ea, eb;
    const auto ma = static_cast<std::uint64_t>(std::ldexp(std::fabs(std::frexp(a, &ea)), 53));
    const auto mb = static_cast<std::uint64_t>(std::ldexp(std::fabs(std::frexp(b, &eb)), 53));
    std::uint64_t hi, lo;
    extended_portable::mul_wide_halves(ma, mb, hi, lo);
    // The product has 105 or 106 bits; the 41 or 42 below its top 64 must be 100...0.
    const int below = hi >> 41 ? 42 : 41;
    return (lo & ((std::uint64_t{1} << below) - 1)) == std::uint64_t{1} << (below - 1);
}

// The store of an x87 value: tie, overflow tie, subnormal.
void note_store(coverage& c, extended r) {
    if (!std::isfinite(r) || r == 0) return;
    const extended m = std::fabs(r);
    if (m == extended{DBL_MAX} + std::ldexp(extended{1}, 970)) ++c.overflow_tie;
    int e;
    std::frexp(m, &e);
    if (e > 1024) return;
    if (e < -1021) {
        ++c.subnormal;
        const int dropped = 11 + (-1021 - e);  // bits below the subnormal's last
        if (dropped < 64 && (mantissa_of(m) & ((std::uint64_t{1} << dropped) - 1)) == std::uint64_t{1} << (dropped - 1))
            ++c.tie_store;
        return;
    }
    if ((mantissa_of(m) & 0x7ff) == 0x400) ++c.tie_store;
}

template <op O>
void note(coverage& c, double a, double b, double d, const outcome& o) {
    ++c.compared;
    if (is_power_of_two(a) || is_power_of_two(b) || is_power_of_two(d)) ++c.power_of_two;
    if (std::isnan(a) || std::isnan(b) || std::isnan(d)) ++c.nan;
    if (std::isinf(a) || std::isinf(b) || std::isinf(d)) ++c.infinite;
    if (o.e != error::none) {
        ++c.errors;
        if (o.e == error::overflow) ++c.overflow;
    } else {
        const double r = from_bits(o.bits);
        if (r == 0) ++(std::signbit(r) ? c.negative_zero : c.positive_zero);
        if (std::isnan(r)) ++c.nan;
        if (std::isinf(r)) ++c.infinite;
        if (is_power_of_two(r)) ++c.power_of_two;
        if (r != 0 && std::fabs(r) < DBL_MIN) ++c.subnormal;
    }
    switch (O) {
    case op::mul_sub: {
        const extended p = static_cast<extended>(b) * d;
        if (product_was_tie(b, d) || sum_was_tie(a, -p)) ++c.tie_64;
        note_store(c, a - p);
        break;
    }
    case op::mul_add: {
        const extended p = static_cast<extended>(a) * b;
        if (product_was_tie(a, b) || sum_was_tie(p, d)) ++c.tie_64;
        note_store(c, p + d);
        break;
    }
    case op::mul:
        if (product_was_tie(a, b)) ++c.tie_64;
        note_store(c, static_cast<extended>(a) * b);
        break;
    case op::sub:
        if (sum_was_tie(a, -static_cast<extended>(b))) ++c.tie_64;
        note_store(c, static_cast<extended>(a) - b);
        break;
    case op::div:
        if (b != 0) note_store(c, static_cast<extended>(a) / b);
        break;
    default: {
        const extended p = static_cast<extended>(a) * 1e14;
        if (product_was_tie(a, 1e14) || sum_was_tie(p, 0.5)) ++c.tie_64;
        note_store(c, p + 0.5);
        break;
    }
    }
}

// ---------------------------------------------------------------------------------------
// Operands.

class operands {
public:
    explicit operands(std::uint64_t seed) : random_(seed) {}

    std::uint64_t bits() { return random_(); }
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool coin() { return random_() & 1; }

    // A 53-bit mantissa (leading bit set) of a shape that makes ties and carries likely.
    std::uint64_t mantissa() {
        const std::uint64_t lead = std::uint64_t{1} << 52;
        switch (below(5)) {
        case 0: return lead | (bits() & (lead - 1));
        case 1: {  // a few bits only
            std::uint64_t m = lead;
            for (int k = below(4); k > 0; --k) m |= std::uint64_t{1} << below(53);
            return m;
        }
        case 2: {  // a run of ones from the top, a few bits below it
            const int run = 1 + below(53);
            std::uint64_t m = ((std::uint64_t{1} << run) - 1) << (53 - run);
            if (coin()) m |= std::uint64_t{1} << below(53);
            return m;
        }
        case 3: return lead;
        default: return (lead << 1) - 1 - (coin() ? 0 : (std::uint64_t{1} << below(53)));
        }
    }

    // A value 2^e * (1 + ...) of a random sign; e past the double range gives 0 or inf.
    double near_exponent(int e) { return (coin() ? -1.0 : 1.0) * std::ldexp(static_cast<double>(mantissa()), e - 52); }

    double special() {
        static const double table[] = {
            0.0, 1.0, 2.0, 0.5, 3.0, DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 2 * DBL_TRUE_MIN, DBL_MIN - DBL_TRUE_MIN,
            std::numeric_limits<double>::infinity(), 1e14, 1e-14, 0x1p-1074, 0x1p1023, 0x1p-1022,
            0x1.fffffffffffffp-1, from_bits(0x7ff8000000000000), from_bits(0x7ff0000000000001),
            from_bits(0x7ff4000000000000), from_bits(0x7fffffffffffffff), from_bits(0x7ff8000000000001),
            from_bits(0x7ff0000000000003), from_bits(0x7ffc000000000000),
        };
        const double x = table[below(static_cast<int>(std::size(table)))];
        return coin() ? -x : x;
    }

    // One operand of several kinds around a common exponent.
    double around(int e) {
        switch (below(8)) {
        case 0: return from_bits(bits());
        case 1: return special();
        case 2: return std::ldexp(coin() ? 1.0 : -1.0, e + below(5) - 2);
        default: return near_exponent(e + below(141) - 70);
        }
    }

    // An exponent somewhere useful: anywhere, near the top, near and in the subnormals,
    // near 1.
    int exponent() {
        switch (below(4)) {
        case 0: return below(2100) - 1075;
        case 1: return 1023 - below(80);
        case 2: return -1074 + below(140);
        default: return below(40) - 20;
        }
    }

private:
    std::mt19937_64 random_;
};

struct operand_set {
    double a, b, c;
};

template <op O>
operand_set draw(operands& g) {
    if (g.below(8) == 0) return {from_bits(g.bits()), from_bits(g.bits()), from_bits(g.bits())};
    const int e = g.exponent();
    switch (O) {
    case op::mul_sub: {
        // a - f * b with the product's exponent near a's.
        const int ef = g.below(2100) - 1075;
        const double f = g.around(ef);
        const double b = g.around(e - ef);
        double a = g.around(e);
        if (g.below(8) == 0) a = f * b;  // exact cancellation where the product fits a double
        if (g.below(16) == 0) {          // the overflow tie: DBL_MAX and a power of two near 2^970
            a = g.coin() ? DBL_MAX : std::nextafter(DBL_MAX, 0.0);
            return {a, std::ldexp(-1.0, 969 + g.below(3) - ef), std::ldexp(g.coin() ? 1.0 : 0.75, ef)};
        }
        return {a, f, b};
    }
    case op::mul_add: {
        const int ea = g.below(2100) - 1075;
        const double a = g.around(ea);
        const double b = g.around(e - ea);
        double s = g.around(e);
        if (g.below(8) == 0) s = -(a * b);
        if (g.below(16) == 0) {  // the overflow tie, as in mul_sub
            s = g.coin() ? DBL_MAX : std::nextafter(DBL_MAX, 0.0);
            return {std::ldexp(g.coin() ? 1.0 : 0.75, ea), std::ldexp(1.0, 969 + g.below(3) - ea), s};
        }
        return {a, b, s};
    }
    case op::mul: {
        const int ea = g.below(2100) - 1075;
        if (g.below(16) == 0) {
            // Products at the overflow tie (2^54 - 1) * 2^970 and next to it, from two
            // factors of 2^54 - 1 = 3^3 * 7 * 19 * 73 * 87211 * 262657.
            static const double factors[] = {3, 7, 19, 27, 73, 87211, 262657};
            const double f = factors[g.below(7)];
            const double rest = (0x1p54 - 1) / f + (g.below(4) == 0 ? g.below(3) - 1 : 0);
            return {std::ldexp(f, ea), std::ldexp(rest, 970 - ea), 0};
        }
        return {g.around(ea), g.around(e - ea), 0};
    }
    case op::sub: {
        const double a = g.around(e);
        return {a, g.below(8) == 0 ? a : g.around(e), 0};
    }
    case op::div: {
        const int ed = g.below(2100) - 1075;
        const double d = g.below(32) == 0 ? 0.0 : g.around(ed);
        return {g.around(e + ed), g.coin() ? d : -d, 0};
    }
    default: {
        // Amounts of a few decimals, halves of the 14th decimal, anything.
        switch (g.below(4)) {
        case 0: return {g.around(g.below(100) - 50), 0, 0};
        case 1: return {(static_cast<double>(g.bits() % 2000000000000000) + 0.5) * 1e-14 * (g.coin() ? 1 : -1), 0, 0};
        case 2: return {static_cast<double>(static_cast<std::int64_t>(g.bits() % 20000001) - 10000000) / 1000.0, 0, 0};
        default: return {g.around(g.exponent()), 0, 0};
        }
    }
    }
}

// Which NaN an x87 operation passes on when one operand is a signalling NaN depends on
// whether the compiled code loaded that operand into the unit first or read it from
// memory, which changes with the code around it. Such operand sets (no text the program
// reads makes one) are held to a NaN on both sides and the error class.
bool same(const outcome& x87, const outcome& portable, const operand_set& s) {
    const auto is_signalling = [](double x) {
        const std::uint64_t b = bits_of(x);
        return (b & 0x7ff0000000000000) == 0x7ff0000000000000 && (b & 0x000fffffffffffff) != 0 &&
               !(b & 0x0008000000000000);
    };
    if (is_signalling(s.a) || is_signalling(s.b) || is_signalling(s.c)) {
        const auto nan = [](const outcome& o) { return o.e == error::none && std::isnan(from_bits(o.bits)); };
        if (nan(x87) && nan(portable)) return true;
    }
    return x87 == portable;
}

long long count_per_operation() {
    if (const char* text = std::getenv("QUORVATEX_SIDE_BY_SIDE_COUNT")) return std::atoll(text);
    return 10'000'000;
}

template <op O>
void compare_random(std::uint64_t seed) {
    operands g(seed);
    coverage c;
    const long long count = count_per_operation();
    int failures = 0;
    for (long long i = 0; i < count; ++i) {
        const operand_set s = draw<O>(g);
        const outcome x = through_x87<O>(s.a, s.b, s.c);
        const outcome p = through_portable<O>(s.a, s.b, s.c);
        if (!same(x, p, s) && ++failures <= 20)
            ADD_FAILURE() << op_names[static_cast<int>(O)] << "(" << hex(s.a) << ", " << hex(s.b) << ", " << hex(s.c)
                          << "): x87 " << describe(x) << ", portable " << describe(p);
        // The general road, which the straight-line one leaves most operands to where
        // there is no 128-bit integer type.
        if constexpr (O == op::mul_sub || O == op::mul_add) {
            namespace p = extended_portable;
            const outcome general = run([&] {
                return O == op::mul_sub ? p::mul_sub_general<note_error>(s.a, s.b, s.c)
                                        : p::mul_add_general<note_error>(s.a, s.b, s.c);
            });
            if (!same(x, general, s) && ++failures <= 20)
                ADD_FAILURE() << op_names[static_cast<int>(O)] << " general (" << hex(s.a) << ", " << hex(s.b)
                              << ", " << hex(s.c) << "): x87 " << describe(x) << ", portable " << describe(general);
        }
        if (O == op::mul_sub && x.e == error::none && std::isfinite(s.a) && std::isfinite(s.b) && std::isfinite(s.c)) {
            const double in_range = extended_x87::mul_sub_in_range(s.a, s.b, s.c);
            if (bits_of(in_range) != x.bits && ++failures <= 20)
                ADD_FAILURE() << "mul_sub_in_range(" << hex(s.a) << ", " << hex(s.b) << ", " << hex(s.c) << ")";
        }
        note<O>(c, s.a, s.b, s.c, x);
    }
    EXPECT_EQ(failures, 0);
    std::cout << op_names[static_cast<int>(O)] << ": " << c.compared << " compared; ties 64-bit " << c.tie_64
              << ", ties at the store " << c.tie_store << ", overflow ties " << c.overflow_tie << ", overflows "
              << c.overflow << ", subnormal " << c.subnormal << ", +0 " << c.positive_zero << ", -0 "
              << c.negative_zero << ", inf " << c.infinite << ", NaN " << c.nan << ", powers of two "
              << c.power_of_two << ", errors " << c.errors << "\n";
    // Every kind of case has been met, so the comparison says something about each.
    if (count >= 1'000'000) {
        if (O != op::div) {
            EXPECT_GT(c.tie_64, 0) << op_names[static_cast<int>(O)];
        }
        EXPECT_GT(c.tie_store, 0) << op_names[static_cast<int>(O)];
        if (O == op::mul_sub || O == op::mul_add || O == op::mul || O == op::sub) {
            EXPECT_GT(c.overflow_tie, 0) << op_names[static_cast<int>(O)];
        }
        if (O != op::round_to_14) {  // its results are 0 or at least 1e-14
            EXPECT_GT(c.subnormal, 0);
        }
        EXPECT_GT(c.positive_zero, 0);
        EXPECT_GT(c.nan, 0);
        EXPECT_GT(c.infinite, 0);
        EXPECT_GT(c.power_of_two, 0);
    }
}

// Every pair and triple of a table of edge values, both signs: zeros, the ends of the
// normal and subnormal ranges, factors of the overflow tie, powers of two, infinities,
// quiet and signalling NaNs.
TEST(extended_side_by_side, table_of_edge_cases) {
    const double positive[] = {
        0.0, DBL_TRUE_MIN, 3 * DBL_TRUE_MIN, DBL_MIN - DBL_TRUE_MIN, DBL_MIN, 0x1p-1000, 0x1p-537, 0.5, 1.0,
        1.0 + 0x1p-52, 0x1p-53 + 0x1p-64, 1.5, 3.0, 1e14, 1e-14, 0x1p512, 0x1p970, 6004799503160661.0 * 0x1p970,
        std::nextafter(DBL_MAX, 0.0), DBL_MAX, std::numeric_limits<double>::infinity(),
        from_bits(0x7ff8000000000000), from_bits(0x7ff8000000000001), from_bits(0x7ff0000000000001),
        from_bits(0x7ff4000000000000),
    };
    std::vector<double> values;
    for (const double v : positive) {
        values.push_back(v);
        values.push_back(-v);
    }
    int failures = 0;
    const auto check = [&](const char* name, const outcome& x, const outcome& p, operand_set s) {
        if (!same(x, p, s) && ++failures <= 20)
            ADD_FAILURE() << name << "(" << hex(s.a) << ", " << hex(s.b) << ", " << hex(s.c) << "): x87 "
                          << describe(x) << ", portable " << describe(p);
    };
    for (const double a : values)
        for (const double b : values) {
            check("mul", through_x87<op::mul>(a, b, 0), through_portable<op::mul>(a, b, 0), {a, b, 0});
            check("sub", through_x87<op::sub>(a, b, 0), through_portable<op::sub>(a, b, 0), {a, b, 0});
            check("div", through_x87<op::div>(a, b, 0), through_portable<op::div>(a, b, 0), {a, b, 0});
            for (const double c : values) {
                check("mul_sub", through_x87<op::mul_sub>(a, b, c), through_portable<op::mul_sub>(a, b, c), {a, b, c});
                check("mul_add", through_x87<op::mul_add>(a, b, c), through_portable<op::mul_add>(a, b, c), {a, b, c});
            }
        }
    for (const double a : values)
        check("round_to_14", through_x87<op::round_to_14>(a, 0, 0), through_portable<op::round_to_14>(a, 0, 0), {a, 0, 0});
    EXPECT_EQ(failures, 0);
}

TEST(extended_side_by_side, mul_sub) { compare_random<op::mul_sub>(1); }
TEST(extended_side_by_side, mul_add) { compare_random<op::mul_add>(2); }
TEST(extended_side_by_side, mul) { compare_random<op::mul>(3); }
TEST(extended_side_by_side, sub) { compare_random<op::sub>(4); }
TEST(extended_side_by_side, div) { compare_random<op::div>(5); }
TEST(extended_side_by_side, round_to_14_decimals) { compare_random<op::round_to_14>(6); }

}  // namespace
