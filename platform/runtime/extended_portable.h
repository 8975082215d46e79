#pragma once

// The same arithmetic as extended_x87.h, bit for bit, in standard C++ on 64-bit
// integers, for targets whose long double is another format (or none). Each operation
// rounds its exact result to a 64-bit mantissa, to nearest with ties to even; the
// operands are doubles, so no intermediate ever leaves the extended exponent range or
// becomes subnormal there. The store rounds once more, to double (ties to even again,
// double subnormals included).
//
// NaN operands follow the x87 unit as the compiled x87 code uses it: a signalling NaN
// is made quiet; of two NaNs the one with the larger significand wins (the positive
// one when they are equal), except that a quiet NaN wins over a signalling one read
// straight from memory. An invalid operation makes the unit's default NaN (negative,
// quiet bit only).

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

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

inline void mul_wide(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
#ifdef __SIZEOF_INT128__
    __extension__ using u128 = unsigned __int128;
    const u128 p = static_cast<u128>(a) * b;
    hi = static_cast<std::uint64_t>(p >> 64);
    lo = static_cast<std::uint64_t>(p);
#else
    mul_wide_halves(a, b, hi, lo);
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

inline value from_double(double x) {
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
inline value loaded(double x) {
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
inline value rounded(std::uint64_t hi, std::uint64_t lo, std::int32_t e, bool negative) {
    if (lo > top_bit || (lo == top_bit && (hi & 1))) {
        if (++hi == 0) {
            hi = top_bit;
            ++e;
        }
    }
    return {hi, e + 64, negative, kind::finite, false};
}

inline value mul(const value& x, const value& y) {
    const bool negative = x.negative != y.negative;
    if (x.k == kind::finite && y.k == kind::finite) [[likely]] {
        std::uint64_t hi, lo;
        mul_wide(x.m, y.m, hi, lo);
        std::int32_t e = x.e + y.e;
        if (!(hi & top_bit)) {
            hi = (hi << 1) | (lo >> 63);
            lo <<= 1;
            --e;
        }
        return rounded(hi, lo, e, negative);
    }
    if (x.k == kind::nan || y.k == kind::nan) return pick_nan(x, y);
    if (x.k == kind::infinite || y.k == kind::infinite) {
        if (x.k == kind::zero || y.k == kind::zero) return default_nan;
        return {0, 0, negative, kind::infinite, false};
    }
    return {0, 0, negative, kind::zero, false};
}

inline value add_finite(value x, value y) {
    if (x.e < y.e || (x.e == y.e && x.m < y.m)) std::swap(x, y);
    // x * 2^-64 as hi:lo, then y aligned below it; bits shifted out of y are kept as
    // one sticky bit, enough for the rounding since they only occur when y is far
    // below x.
    const std::uint32_t d = static_cast<std::uint32_t>(x.e - y.e);
    std::uint64_t yh, yl;
    if (d == 0) {
        yh = y.m;
        yl = 0;
    } else if (d < 64) {
        yh = y.m >> d;
        yl = y.m << (64 - d);
    } else if (d == 64) {
        yh = 0;
        yl = y.m;
    } else if (d < 128) {
        yh = 0;
        yl = (y.m >> (d - 64)) | ((y.m << (128 - d)) != 0);
    } else {
        yh = 0;
        yl = 1;
    }
    std::uint64_t hi = x.m;
    std::uint64_t lo;
    std::int32_t e = x.e - 64;
    if (x.negative == y.negative) {
        lo = yl;
        hi += yh;
        if (hi < yh) {  // carried out of the top bit
            lo = (lo >> 1) | (hi << 63) | (lo & 1);
            hi = (hi >> 1) | top_bit;
            ++e;
        }
    } else {
        lo = 0 - yl;
        hi -= yh + (yl != 0);
        if (hi == 0 && lo == 0) return {0, 0, false, kind::zero, false};  // exact cancellation: +0
        if (hi == 0) {
            hi = lo;
            lo = 0;
            e -= 64;
        }
        const int s = std::countl_zero(hi);
        if (s) {
            hi = (hi << s) | (lo >> (64 - s));
            lo <<= s;
            e -= s;
        }
    }
    return rounded(hi, lo, e, x.negative);
}

inline value add(const value& x, const value& y) {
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

inline value negated(value x) {
    if (x.k != kind::nan) x.negative = !x.negative;
    return x;
}

// x / y for operands read from doubles (53-bit mantissas), y not zero.
inline value div(const value& x, const value& y) {
    const bool negative = x.negative != y.negative;
    if (x.k == kind::finite && y.k == kind::finite) [[likely]] {
        std::uint64_t n = x.m >> 11;
        const std::uint64_t d = y.m >> 11;
        std::int32_t e = x.e - y.e - 63;
        if (n < d) {
            n <<= 1;
            --e;
        }
        // The quotient lies in [1, 2): its integer bit, then 63 more bits, 11 at a time
        // (the remainder stays below d < 2^53, so the shifted remainder fits 64 bits).
        std::uint64_t q = 1;
        std::uint64_t r = n - d;
        for (int step : {11, 11, 11, 11, 11, 8}) {
            r <<= step;
            q = (q << step) | (r / d);
            r %= d;
        }
        if (2 * r > d || (2 * r == d && (q & 1))) {
            if (++q == 0) {
                q = top_bit;
                ++e;
            }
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
inline double store(const value& v) {
    const std::uint64_t sign = static_cast<std::uint64_t>(v.negative) << 63;
    if (v.k == kind::finite) [[likely]] {
        const std::int32_t exponent = v.e + 63;  // of the leading bit
        if (exponent > 1023) [[unlikely]]
            return Errors::overflow();
        if (exponent >= -1022) [[likely]] {
            std::uint64_t q = v.m >> 11;
            const std::uint64_t rest = v.m & 0x7ff;
            if (rest > 0x400 || (rest == 0x400 && (q & 1))) ++q;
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
inline double mul_sub(double a, double f, double b) {
    const value r = add(negated(mul(loaded(f), from_double(b))), from_double(a));
    if (made_nan(r, a, f, b)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
}

template <class Errors>
inline double mul_add(double a, double b, double s) {
    const value r = add(mul(loaded(a), from_double(b)), from_double(s));
    if (made_nan(r, a, b, s)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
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
    if (d == 0.0) [[unlikely]] {
        if (is_nan(a)) return a;
        return a == 0.0 ? Errors::invalid() : Errors::zero_divide();
    }
    const value r = div(loaded(a), from_double(d));
    if (made_nan(r, a, d)) [[unlikely]]
        return Errors::invalid();
    return store<Errors>(r);
}

}  // namespace extended_portable
