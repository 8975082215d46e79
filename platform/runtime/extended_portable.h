#pragma once

// The same arithmetic as extended_x87.h, bit for bit, in standard C++ on 64-bit
// integers, for targets whose long double is another format (or none). Each operation
// rounds its exact result to a 64-bit mantissa, to nearest with ties to even; the
// operands are doubles, so no intermediate ever leaves the extended exponent range or
// becomes subnormal there. The store rounds once more, to double (ties to even again,
// double subnormals included).
//
// NaN operands follow the x87 unit: of two quiet NaNs the one with the larger
// significand wins (the positive one when they are equal); an invalid operation makes
// the unit's default NaN (negative, quiet bit only). A signalling NaN is made quiet;
// whether it then competes as a quiet NaN or loses to a quiet one depends on how the
// compiled x87 code happened to load it, and this follows the common case, the second
// operand read straight from memory. The program's own texts never make a NaN.

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "fp_raise.h"

namespace extended_portable {

// The full product of two 64-bit integers, from 32-bit halves: for compilers without
// a 128-bit integer type, and to check the one that has it.
inline void mul_wide_halves(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
    const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xffffffffu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t mid = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    lo = (mid << 32) | (p00 & 0xffffffffu);
    hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
}

[[gnu::always_inline]] inline void mul_wide(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
#ifdef __SIZEOF_INT128__
    __extension__ using u128 = unsigned __int128;
    const u128 p = static_cast<u128>(a) * b;
    hi = static_cast<std::uint64_t>(p >> 64);
    lo = static_cast<std::uint64_t>(p);
#else
    mul_wide_halves(a, b, hi, lo);
#endif
}

// n * 2^63 / d and its remainder, for d <= n < 2d < 2^54.
inline void quotient_by_steps(std::uint64_t n, std::uint64_t d, std::uint64_t& q, std::uint64_t& r) {
    // The integer bit, then 63 more, 11 at a time: the remainder stays below d < 2^53,
    // so the shifted remainder fits 64 bits.
    q = 1;
    r = n - d;
    for (int step : {11, 11, 11, 11, 11, 8}) {
        r <<= step;
        q = (q << step) | (r / d);
        r %= d;
    }
}

[[gnu::always_inline]] inline void quotient(std::uint64_t n, std::uint64_t d, std::uint64_t& q, std::uint64_t& r) {
#ifdef __SIZEOF_INT128__
    __extension__ using u128 = unsigned __int128;
    const u128 wide = static_cast<u128>(n) << 63;
    q = static_cast<std::uint64_t>(wide / d);
    r = (n << 63) - q * d;  // below d, so its low 64 bits are all of it
#else
    quotient_by_steps(n, d, q, r);
#endif
}

enum class kind : std::uint8_t { zero, finite, infinite, nan };

// A value of the extended format. A finite one is (-1)^negative * m * 2^e with the top
// bit of m set; a NaN keeps its 64-bit significand in m (integer and quiet bits set).
// `signalling` marks a NaN operand that was a signalling one in memory.
struct value {
    std::uint64_t m;
    std::int32_t e;
    bool negative;
    kind k;
    bool signalling;
};

inline constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << 52) - 1;
inline constexpr value default_nan{top_bit | (top_bit >> 1), 0, true, kind::nan, false};

[[gnu::always_inline]] inline value from_double(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const bool negative = bits >> 63;
    const std::uint64_t fraction = bits & fraction_mask;
    const int exponent = static_cast<int>((bits >> 52) & 0x7ff);
    if (exponent == 0x7ff) [[unlikely]] {
        if (fraction == 0) return {0, 0, negative, kind::infinite, false};
        return {top_bit | (top_bit >> 1) | (fraction << 11), 0, negative, kind::nan, !(fraction >> 51)};
    }
    if (exponent == 0) [[unlikely]] {
        if (fraction == 0) return {0, 0, negative, kind::zero, false};
        const int shift = std::countl_zero(fraction);
        return {fraction << shift, -1074 - shift, negative, kind::finite, false};
    }
    return {(fraction | (std::uint64_t{1} << 52)) << 11, exponent - 1075 - 11, negative, kind::finite, false};
}

// An operand loaded into the unit before the operation: a signalling NaN is made quiet.
[[gnu::always_inline]] inline value loaded(double x) {
    value v = from_double(x);
    v.signalling = false;
    return v;
}

inline double from_bits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// The NaN an operation with NaN operand(s) gives.
inline value pick_nan(const value& x, const value& y) {
    value r;
    if (x.k == kind::nan && y.k == kind::nan) {
        if (x.signalling != y.signalling)
            r = x.signalling ? y : x;
        else if (x.m != y.m)
            r = x.m > y.m ? x : y;
        else
            r = x.negative ? y : x;
    } else {
        r = x.k == kind::nan ? x : y;
    }
    r.signalling = false;
    return r;
}

// Rounds hi:lo * 2^e (hi's top bit set) to hi * 2^(e + 64), to nearest, ties to even.
// Without branches on the bits: which way a result rounds is anybody's guess.
[[gnu::always_inline]] inline value rounded(std::uint64_t hi, std::uint64_t lo, std::int32_t e, bool negative) {
    hi += static_cast<std::uint64_t>(lo > top_bit) | (static_cast<std::uint64_t>(lo == top_bit) & hi);
    if (hi == 0) [[unlikely]] {  // rounded up past the top: 2^64
        hi = top_bit;
        ++e;
    }
    return {hi, e + 64, negative, kind::finite, false};
}

[[gnu::always_inline]] inline value mul(const value& x, const value& y) {
    const bool negative = x.negative != y.negative;
    if (x.k == kind::finite && y.k == kind::finite) [[likely]] {
        std::uint64_t hi, lo;
        mul_wide(x.m, y.m, hi, lo);
        // The product of two top bits is 2^126 or more: at most one shift.
        const std::uint64_t s = 1 - (hi >> 63);
        hi = (hi << s) | ((lo >> 63) & s);
        lo <<= s;
        return rounded(hi, lo, x.e + y.e - static_cast<std::int32_t>(s), negative);
    }
    if (x.k == kind::nan || y.k == kind::nan) return pick_nan(x, y);
    if (x.k == kind::infinite || y.k == kind::infinite) {
        if (x.k == kind::zero || y.k == kind::zero) return default_nan;
        return {0, 0, negative, kind::infinite, false};
    }
    return {0, 0, negative, kind::zero, false};
}

// The smaller operand aligned below the larger one's 64 bits, as hi:lo; bits shifted
// out of it become one sticky bit, which is all the rounding needs of them.
[[gnu::always_inline]] inline void aligned(std::uint64_t m, std::uint32_t d, std::uint64_t& hi, std::uint64_t& lo) {
    if (d < 64) [[likely]] {
        hi = m >> d;
        lo = (m << (63 - d)) << 1;
    } else if (d < 128) {
        hi = 0;
        lo = (m >> (d - 64)) | static_cast<std::uint64_t>(d > 64 && (m << (128 - d)) != 0);
    } else {
        hi = 0;
        lo = 1;
    }
}

[[gnu::always_inline]] inline value add_finite(const value& x, const value& y) {
    // The larger magnitude first; chosen without branches, like everything below but
    // the rare cases.
    const bool y_larger = x.e < y.e || (x.e == y.e && x.m < y.m);
    const std::uint64_t big_m = y_larger ? y.m : x.m;
    const std::uint64_t small_m = y_larger ? x.m : y.m;
    const std::int32_t big_e = y_larger ? y.e : x.e;
    const bool negative = y_larger ? y.negative : x.negative;
    std::uint64_t yh, yl;
    aligned(small_m, static_cast<std::uint32_t>(big_e - (y_larger ? x.e : y.e)), yh, yl);

    // Opposite signs: add the two's complement of the smaller one.
    const std::uint64_t opposite = x.negative != y.negative;
    const std::uint64_t mask = 0 - opposite;
    std::uint64_t lo = (yl ^ mask) + opposite;
    const std::uint64_t carry = lo < opposite;
    std::uint64_t hi = big_m + ((yh ^ mask) + carry);
    std::int32_t e = big_e - 64;

    // Same signs carried out of the top bit: one place right, the bit shifted out kept.
    const std::uint64_t over = (hi < big_m) & (1 - opposite);
    lo = (lo >> over) | ((hi << 63) & (0 - over)) | (lo & over);
    hi = (hi >> over) | (top_bit & (0 - over));
    e += static_cast<std::int32_t>(over);

    if (hi == 0) [[unlikely]] {  // cancelled 64 bits or more
        if (lo == 0) return {0, 0, false, kind::zero, false};  // exactly: +0
        hi = lo;
        lo = 0;
        e -= 64;
    }
    const int s = std::countl_zero(hi);
    hi = (hi << s) | ((lo >> 1) >> (63 - s));
    lo <<= s;
    return rounded(hi, lo, e - s, negative);
}

[[gnu::always_inline]] inline value add(const value& x, const value& y) {
    if (x.k == kind::finite && y.k == kind::finite) [[likely]]
        return add_finite(x, y);
    if (x.k == kind::nan || y.k == kind::nan) return pick_nan(x, y);
    if (x.k == kind::infinite && y.k == kind::infinite)
        return x.negative == y.negative ? x : default_nan;
    if (x.k == kind::infinite) return x;
    if (y.k == kind::infinite) return y;
    if (x.k == kind::zero && y.k == kind::zero) return {0, 0, x.negative && y.negative, kind::zero, false};
    return x.k == kind::zero ? y : x;
}

[[gnu::always_inline]] inline value negated(value x) {
    if (x.k != kind::nan) x.negative = !x.negative;
    return x;
}

// x / y for operands read from doubles (53-bit mantissas), y not zero.
[[gnu::always_inline]] inline value div(const value& x, const value& y) {
    const bool negative = x.negative != y.negative;
    if (x.k == kind::finite && y.k == kind::finite) [[likely]] {
        std::uint64_t n = x.m >> 11;
        const std::uint64_t d = y.m >> 11;
        std::int32_t e = x.e - y.e - 63;
        if (n < d) {
            n <<= 1;
            --e;
        }
        // n / d lies in [1, 2): q = n * 2^63 / d has 64 bits, r what is left of it.
        std::uint64_t q, r;
        quotient(n, d, q, r);
        q += static_cast<std::uint64_t>(2 * r > d) | (static_cast<std::uint64_t>(2 * r == d) & q);
        if (q == 0) [[unlikely]] {
            q = top_bit;
            ++e;
        }
        return {q, e, negative, kind::finite, false};
    }
    if (x.k == kind::nan || y.k == kind::nan) return pick_nan(x, y);
    if (x.k == kind::infinite) {
        if (y.k == kind::infinite) return default_nan;
        return {0, 0, negative, kind::infinite, false};
    }
    return {0, 0, negative, kind::zero, false};  // x zero or y infinite
}

// Rounds to double as a store does.
template <class Errors>
[[gnu::always_inline]] inline double store(const value& v) {
    const std::uint64_t sign = static_cast<std::uint64_t>(v.negative) << 63;
    if (v.k == kind::finite) [[likely]] {
        const std::int32_t exponent = v.e + 63;  // of the leading bit
        if (exponent > 1023) [[unlikely]]
            return Errors::overflow();
        if (exponent >= -1022) [[likely]] {
            std::uint64_t q = v.m >> 11;
            const std::uint64_t rest = v.m & 0x7ff;
            q += static_cast<std::uint64_t>(rest > 0x400) | (static_cast<std::uint64_t>(rest == 0x400) & q);
            // q carries its leading bit into the exponent field, hence 1022 for 1023.
            const std::uint64_t bits = (static_cast<std::uint64_t>(exponent + 1022) << 52) + q;
            if (bits >= std::uint64_t{0x7ff} << 52) [[unlikely]]
                return Errors::overflow();
            return from_bits(sign | bits);
        }
        // Subnormal: fewer mantissa bits the further below the normal range.
        const std::int32_t shift = -1011 - exponent;
        std::uint64_t q = 0;
        if (shift < 64) {
            q = v.m >> shift;
            const std::uint64_t rest = v.m & ((std::uint64_t{1} << shift) - 1);
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            if (rest > half || (rest == half && (q & 1))) ++q;
        } else if (shift == 64) {
            q = v.m > top_bit;
        }
        return from_bits(sign | q);
    }
    switch (v.k) {
    case kind::zero:
        return from_bits(sign);
    case kind::infinite:
        return from_bits(sign | (std::uint64_t{0x7ff} << 52));
    default:
        return from_bits(sign | (std::uint64_t{0x7ff} << 52) | ((v.m >> 11) & fraction_mask));
    }
}

inline bool is_nan(double x) {
    return x != x;
}

// A NaN made from operands that are not NaN is an invalid operation.
inline bool made_nan(const value& r, double a, double b, double c = 0) {
    return r.k == kind::nan && !is_nan(a) && !is_nan(b) && !is_nan(c);
}

// The operand order below is the x87 code's: the first operand of each operation is
// in the unit, the second read from memory.

template <class Errors>
[[gnu::noinline]] double mul_sub_general(double a, double f, double b) {
    const value r = add(negated(mul(loaded(f), from_double(b))), from_double(a));
    if (made_nan(r, a, f, b)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
}

template <class Errors>
[[gnu::noinline]] double mul_add_general(double a, double b, double s) {
    const value r = add(mul(loaded(a), from_double(b)), from_double(s));
    if (made_nan(r, a, b, s)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
}

// The solver's inner loops in one straight line, for what they nearly always meet:
// three normal operands whose product and addend lie within 2^62 of each other and
// do not cancel to almost nothing. Gives false for anything else, which then takes the
// general road above; both give the same bits.
#ifdef __SIZEOF_INT128__
[[gnu::always_inline]] inline bool product_plus(std::uint64_t f, std::uint64_t b, bool negate, std::uint64_t a,
                                                double& result) {
    __extension__ using u128 = unsigned __int128;
    const std::uint64_t hidden = std::uint64_t{1} << 52;
    const std::uint64_t ef = (f >> 52) & 0x7ff, eb = (b >> 52) & 0x7ff, ea = (a >> 52) & 0x7ff;
    if ((ef - 1 >= 0x7fe) | (eb - 1 >= 0x7fe) | (ea - 1 >= 0x7fe)) return false;

    // The product of the mantissas, each at the top of 64 bits: 2^126 or more; rounded
    // to its top 64 bits.
    std::uint64_t p, lo;
    mul_wide(((f & fraction_mask) | hidden) << 11, ((b & fraction_mask) | hidden) << 11, p, lo);
    const std::uint64_t short_product = 1 - (p >> 63);
    p = (p << short_product) | ((lo >> 63) & short_product);
    lo <<= short_product;
    p += static_cast<std::uint64_t>(lo > top_bit) | (static_cast<std::uint64_t>(lo == top_bit) & p);
    if (p == 0) return false;  // rounded up to 2^64
    const std::uint64_t drop = 42 - short_product;
    // p * 2^pe and a's mantissa * 2^ae, both mantissas with their top bit set.
    const std::int32_t pe = static_cast<std::int32_t>(ef + eb + drop) - 2 * 1075;
    const std::uint64_t am = ((a & fraction_mask) | hidden) << 11;
    const std::int32_t ae = static_cast<std::int32_t>(ea) - 1086;
    const bool p_negative = ((f ^ b) >> 63) != static_cast<std::uint64_t>(negate);
    const bool a_negative = a >> 63;

    // Which is larger, and whether they add or subtract, is anybody's guess: chosen with
    // masks rather than branches.
    const std::int32_t de = pe - ae;
    const std::uint64_t p_larger =
        static_cast<std::uint64_t>(de > 0) | (static_cast<std::uint64_t>(de == 0) & static_cast<std::uint64_t>(p > am));
    const std::uint64_t choose = 0 - p_larger;
    const std::uint64_t big = (p & choose) | (am & ~choose), small = (am & choose) | (p & ~choose);
    const std::int32_t big_e = de > 0 ? pe : ae;
    const auto d = static_cast<std::uint32_t>(de < 0 ? -de : de);
    if (d > 62) return false;
    // Both at 2^63 times their value relative to big's exponent: the sum stays below 2^128.
    const u128 x = static_cast<u128>(big) << 63;
    const std::uint64_t y_hi = (small >> 1) >> d;
    const std::uint64_t y_lo = ((small << 63) >> d) | ((small & ~std::uint64_t{1}) << (63 - d));
    const u128 y = static_cast<u128>(y_hi) << 64 | y_lo;
    const u128 opposite = 0 - static_cast<u128>(p_negative != a_negative);
    const u128 sum = x + ((y ^ opposite) - opposite);
    const auto sum_hi = static_cast<std::uint64_t>(sum >> 64);
    if (sum_hi == 0) [[unlikely]] {
        if (sum != 0) return false;  // cancelled to 64 bits or fewer
        result = 0.0;                // exactly: +0
        return true;
    }
    const int s = std::countl_zero(sum_hi);
    const auto sum_lo = static_cast<std::uint64_t>(sum);
    std::uint64_t hi = (sum_hi << s) | ((sum_lo >> 1) >> (63 - s));
    const std::uint64_t low = sum_lo << s;
    hi += static_cast<std::uint64_t>(low > top_bit) | (static_cast<std::uint64_t>(low == top_bit) & hi);
    if (hi == 0) return false;
    // The 64-bit result is hi * 2^(big_e + 1 - s): its leading bit at big_e + 64 - s.
    const std::int32_t exponent = big_e + 64 - s;
    if (exponent > 1023 || exponent < -1022) return false;
    std::uint64_t q = hi >> 11;
    const std::uint64_t tail = hi & 0x7ff;
    q += static_cast<std::uint64_t>(tail > 0x400) | (static_cast<std::uint64_t>(tail == 0x400) & q);
    const std::uint64_t bits = (static_cast<std::uint64_t>(exponent + 1022) << 52) + q;
    if (bits >= std::uint64_t{0x7ff} << 52) return false;
    const std::uint64_t negative = (p_negative & p_larger) | (a_negative & (1 - p_larger));
    result = from_bits((negative << 63) | bits);
    return true;
}
#endif

inline std::uint64_t bits_of(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

template <class Errors>
[[gnu::always_inline]] inline double mul_sub(double a, double f, double b) {
#ifdef __SIZEOF_INT128__
    double result;
    if (product_plus(bits_of(f), bits_of(b), true, bits_of(a), result)) [[likely]]
        return result;
#endif
    return mul_sub_general<Errors>(a, f, b);
}

template <class Errors>
[[gnu::always_inline]] inline double mul_add(double a, double b, double s) {
#ifdef __SIZEOF_INT128__
    double result;
    if (product_plus(bits_of(a), bits_of(b), false, bits_of(s), result)) [[likely]]
        return result;
#endif
    return mul_add_general<Errors>(a, b, s);
}

template <class Errors>
inline double mul(double a, double b) {
    const value r = mul(loaded(a), from_double(b));
    if (made_nan(r, a, b)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
}

template <class Errors>
inline double sub(double a, double b) {
    const value r = add(loaded(a), negated(from_double(b)));
    if (made_nan(r, a, b)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
}

template <class Errors>
inline double div(double a, double d) {
    if (d == 0.0) [[unlikely]]
        return divided_by_zero<Errors>(a);
    const value r = div(loaded(a), from_double(d));
    if (made_nan(r, a, d)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
}

}  // namespace extended_portable
