// The one way to round, to narrow floats to integers and to overflow integers on purpose.
//
// Rules that the server computes the same way depend on these being exact: rounding sends halves to the even
// neighbour, a float too large for the integer saturates at its bound and NaN gives 0 (never undefined behaviour),
// and wrapping arithmetic wraps in two's complement instead of overflowing.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace orbisk {

// Rounds to the nearest whole number; a value exactly between two goes to the even one (2.5 -> 2, 3.5 -> 4).
inline double RoundHalfEven(double value) { return std::nearbyint(value); }
inline float RoundHalfEven(float value) { return std::nearbyint(value); }

// Rounds to `digits` decimals, halves to even on the scaled value.
inline double RoundHalfEven(double value, int digits) {
  if (!std::isfinite(value) || digits > 15) return value;
  double scale = std::pow(10.0, digits);
  double scaled = value * scale;
  if (!std::isfinite(scaled)) return value;
  return std::nearbyint(scaled) / scale;
}

// Converts a float to an integer type, dropping the fraction (towards zero). Values beyond the type's range give
// its nearer bound; NaN gives 0.
template <std::integral I, std::floating_point F>
constexpr I SaturatingCast(F value) {
  if (value != value) return 0;
  // The bounds as floats: min is a power of two and exact; one past max is a power of two and exact too.
  constexpr F kMin = static_cast<F>(std::numeric_limits<I>::min());
  constexpr F kPastMax =
      static_cast<F>(std::numeric_limits<I>::max() / 2 + 1) * F(2);  // NOLINT(bugprone-integer-division)
  if (value <= kMin) return std::numeric_limits<I>::min();
  if (value >= kPastMax) return std::numeric_limits<I>::max();
  return static_cast<I>(value);
}

// Saturating integer narrowing: values beyond I's range give its nearer bound.
template <std::integral I, std::integral J>
constexpr I SaturatingCast(J value) {
  if (std::cmp_less(value, std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  if (std::cmp_greater(value, std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  return static_cast<I>(value);
}

template <std::integral I = int32_t, std::floating_point F>
I FloorToInt(F value) {
  return SaturatingCast<I>(std::floor(value));
}
template <std::integral I = int32_t, std::floating_point F>
I CeilToInt(F value) {
  return SaturatingCast<I>(std::ceil(value));
}
// Nearest integer, halves to even, saturating.
template <std::integral I = int32_t, std::floating_point F>
I RoundToInt(F value) {
  return SaturatingCast<I>(std::nearbyint(value));
}

// Two's-complement arithmetic that wraps on overflow, as the server's 32- and 64-bit integers do.
template <std::integral I>
constexpr I WrappingAdd(I a, I b) {
  using U = std::make_unsigned_t<I>;
  return static_cast<I>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
}
template <std::integral I>
constexpr I WrappingSub(I a, I b) {
  using U = std::make_unsigned_t<I>;
  return static_cast<I>(static_cast<U>(static_cast<U>(a) - static_cast<U>(b)));
}
template <std::integral I>
constexpr I WrappingMul(I a, I b) {
  using U = std::make_unsigned_t<I>;
  // Promote small types to unsigned int, so that the product itself cannot overflow a signed int.
  using W = std::conditional_t<(sizeof(U) < sizeof(unsigned)), unsigned, U>;
  return static_cast<I>(static_cast<U>(static_cast<W>(static_cast<U>(a)) * static_cast<W>(static_cast<U>(b))));
}
template <std::integral I>
constexpr I WrappingNeg(I a) {
  return WrappingSub(I{0}, a);
}

}  // namespace orbisk
