// Angles, clamps, ranges, tolerant float and colour comparison, remapping and polar coordinates.
//
// Every overload computes in its own precision and in the order written: the float ones stay float.
#pragma once

#include <cstdint>
#include <limits>

#include "core/color.h"
#include "core/vectors.h"

namespace orbisk::Math2 {

// The smallest positive float (the lowest subnormal), the default tolerance of Equals.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

constexpr double DegToRad(double angle) { return angle * 3.141592653589793 / 180; }
constexpr float DegToRad(float angle) { return angle * 3.1415927f / 180; }
constexpr double RadToDeg(double angle) { return angle * 180 / 3.141592653589793; }
constexpr float RadToDeg(float angle) { return angle * 180 / 3.1415927f; }

// Rounds towards positive infinity; saturates beyond the 32-bit range, NaN gives 0.
int32_t CeilToInt(double value);

constexpr bool InRange(int32_t value, int32_t min, int32_t max) { return min <= value && value <= max; }
// Wraps on overflow.
int32_t Sqr(int32_t value);
constexpr double Sqr(double value) { return value * value; }

// Raises the value to min, then lowers it to max. ArgumentError when max < min.
int32_t Clamp(int32_t value, int32_t min, int32_t max);
inline int32_t EnsureRange(int32_t value, int32_t min, int32_t max) { return Clamp(value, min, max); }
// Into 0 to 1; NaN stays NaN.
constexpr double Clamp(double value) { return value < 0 ? 0.0 : (value > 1 ? 1.0 : value); }
constexpr double Clamp01(double value) { return Clamp(value); }

Vector2 Polar(float len, float angleRad);

// |left - right| below the larger of the threshold and kEpsilon: equal values are always equal.
bool Equals(float left, float right, float threashold = kEpsilon);
// Component by component with the float Equals: alpha (unless ignored), red, green, blue.
bool Equals(const Color& left, const Color& right, float threashold = kEpsilon, bool ignoreAlpha = false);

// Not clamped; a zero-width range divides by zero and gives an infinity or NaN.
constexpr float Remap01(float value, float min, float max) { return (value - min) / (max - min); }
constexpr float Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace orbisk::Math2
