#pragma once

namespace orbisk::Math {

// The default relative tolerance: 0.000001 as a float, widened.
inline constexpr double kNearlyEqualEpsilon = static_cast<double>(0.000001f);

// Relative comparison: |a - b| / (|a| + |b|) < epsilon. Exactly equal values are equal; otherwise a value is
// nearly equal to zero only when it is zero.
constexpr bool NearlyEqual(double a, double b, double epsilon = kNearlyEqualEpsilon) {
  if (a == b) return true;
  if (a == 0 || b == 0) return false;
  double absA = a < 0 ? -a : a, absB = b < 0 ? -b : b, diff = a - b < 0 ? b - a : a - b;
  return diff / (absA + absB) < epsilon;
}

}  // namespace orbisk::Math
