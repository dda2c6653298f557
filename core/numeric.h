#pragma once
// Rounding and overflow-safe integer helpers shared by every subsystem.
//
// Two rounding rules exist in the editor: frame conversions round halves up
// (they work on exact rationals), everything else rounds halves to the even
// neighbour.  Values that come from documents can be hostile, so every
// conversion to an integer saturates instead of overflowing.

#include <cmath>
#include <cstdint>
#include <limits>

namespace velmora {

using i128 = __int128;

constexpr std::int64_t INT64_MAX_VALUE = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t INT64_MIN_VALUE = std::numeric_limits<std::int64_t>::min();

// Clamp a 128-bit intermediate into the int64 range.
constexpr std::int64_t saturate_int64(i128 value) {
    if (value > static_cast<i128>(INT64_MAX_VALUE)) return INT64_MAX_VALUE;
    if (value < static_cast<i128>(INT64_MIN_VALUE)) return INT64_MIN_VALUE;
    return static_cast<std::int64_t>(value);
}

constexpr std::int64_t sat_add(std::int64_t a, std::int64_t b) {
    return saturate_int64(static_cast<i128>(a) + static_cast<i128>(b));
}
constexpr std::int64_t sat_sub(std::int64_t a, std::int64_t b) {
    return saturate_int64(static_cast<i128>(a) - static_cast<i128>(b));
}
constexpr std::int64_t sat_mul(std::int64_t a, std::int64_t b) {
    return saturate_int64(static_cast<i128>(a) * static_cast<i128>(b));
}

// A real converted to int64, saturating at the ends; NaN gives 0.
inline std::int64_t saturating_int64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9.2233720368547758e18) return INT64_MAX_VALUE;
    if (value <= -9.2233720368547758e18) return INT64_MIN_VALUE;
    return static_cast<std::int64_t>(value);
}

// Nearest integer with halves to the even neighbour, as a real.
inline double round_half_even(double value) {
    if (!std::isfinite(value)) return value;
    double r = std::round(value);               // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        r = 2.0 * std::round(value / 2.0);      // pick the even neighbour
    }
    return r;
}

// Nearest integer with halves to even, saturated into int64 (NaN gives 0).
inline std::int64_t round_half_even_int(double value) {
    return saturating_int64(round_half_even(value));
}

// floor(numerator / denominator) for a positive denominator.
constexpr i128 floor_div(i128 numerator, i128 denominator) {
    i128 q = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --q;
    return q;
}

// Integer part of (numerator / denominator + 1/2): halves round up.  Used by
// the exact frame conversions; the denominator must be positive.
constexpr i128 round_half_up_ratio(i128 numerator, i128 denominator) {
    return floor_div(2 * numerator + denominator, 2 * denominator);
}

template <typename T>
constexpr T clamp_value(T value, T lo, T hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

}  // namespace velmora
