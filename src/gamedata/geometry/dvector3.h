// DVector3: a world position in double precision, as the map's cell conversion computes it; FVector3 is the same
// narrowed to what the scene takes.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

namespace orbisk {

// Equality compares components exactly, with no tolerance, so computed positions that differ only
// by rounding are unequal.
struct FVector3 {
  float x = 0, y = 0, z = 0;
  friend constexpr bool operator==(const FVector3&, const FVector3&) = default;
};

struct FVector2 {
  float x = 0, y = 0;
  friend constexpr bool operator==(const FVector2&, const FVector2&) = default;
};

struct DVector3 {
  double x = 0, y = 0, z = 0;

  constexpr DVector3() = default;
  constexpr DVector3(double nx, double ny, double nz) : x(nx), y(ny), z(nz) {}
  // Widening float to double loses nothing.
  constexpr explicit DVector3(FVector3 v) : x(v.x), y(v.y), z(v.z) {}

  friend constexpr DVector3 operator+(DVector3 a, DVector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr DVector3 operator-(DVector3 a, DVector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr DVector3 operator*(DVector3 a, double d) { return {a.x * d, a.y * d, a.z * d}; }
  // A zero divisor is not caught: components become infinite or NaN.
  friend constexpr DVector3 operator/(DVector3 a, double d) { return {a.x / d, a.y / d, a.z / d}; }
  friend constexpr bool operator==(DVector3, DVector3) = default;

  // Rounds each component to float, which holds whole numbers exactly only up to 2^24: 16777217
  // becomes 16777216.
  constexpr FVector3 ToVector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
  // Truncates toward zero, so -2.7 gives -2, not -3.
  DVector3 AsInteger() const { return {std::trunc(x), std::trunc(y), std::trunc(z)}; }
  // The remainder keeps the sign: -2.7 gives about -0.7, and adding AsInteger leads back to the
  // value.
  DVector3 AsDecimal() const { return *this - AsInteger(); }
  static constexpr double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
  // Never extrapolates: t = 1.5 gives the same point as t = 1.
  static constexpr DVector3 Lerp(DVector3 a, DVector3 b, double t) { return a + (b - a) * Clamp01(t); }
  std::string ToString() const;
};

}  // namespace orbisk
