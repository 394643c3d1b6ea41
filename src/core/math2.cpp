/*
 * Holds the non-constexpr parts of Math2: integer helpers, polar conversion and tolerant
 * comparison.
 */
#include "core/math2.h"

#include <cmath>

#include "core/errors.h"
#include "core/numeric.h"

namespace orbisk::Math2 {

int32_t CeilToInt(double value) { return orbisk::CeilToInt<int32_t>(value); }

int32_t Sqr(int32_t value) { return WrappingMul(value, value); }

int32_t Clamp(int32_t value, int32_t min, int32_t max) {
  // Checked first, since with crossed bounds the two steps below would return max even for values
  // above min.
  if (max < min) throw ArgumentError("Value does not fall within the expected range.");
  if (value < min) value = min;
  if (value > max) value = max;
  return value;
}

Vector2 Polar(float len, float angleRad) { return {std::cos(angleRad) * len, std::sin(angleRad) * len}; }

bool Equals(float left, float right, float threashold) {
  // A zero, negative or NaN threshold falls back to kEpsilon. The comparison is strict, so a
  // tolerance of 0 would reject even equal values.
  float tolerance = threashold > kEpsilon ? threashold : kEpsilon;
  return std::fabs(left - right) < tolerance;
}

bool Equals(const Color& left, const Color& right, float threashold, bool ignoreAlpha) {
  if (!ignoreAlpha && !Equals(left.a, right.a, threashold)) return false;
  return Equals(left.r, right.r, threashold) && Equals(left.g, right.g, threashold) &&
         Equals(left.b, right.b, threashold);
}

}  // namespace orbisk::Math2
