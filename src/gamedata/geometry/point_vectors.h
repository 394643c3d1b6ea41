// PointEx: a cell point as a 2-D vector and back, and the direction between a point and a vector.
#pragma once

#include <cmath>

#include "core/numeric.h"
#include "core/vectors.h"
#include "gamedata/geometry/point.h"

namespace orbisk::PointEx {

// Exact as a vector.
constexpr Vector2 ToVector2(Point p) noexcept { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }
// Each component truncated toward zero.
inline Point FromVector2(Vector2 v) noexcept {
  return {SaturatingCast<std::int32_t>(v.x), SaturatingCast<std::int32_t>(v.y)};
}

// The direction from one end to the other in radians, as Point::Angle gives it for two points.
inline float Angle(Vector2 from, Vector2 to) noexcept { return std::atan2(to.y - from.y, to.x - from.x); }
inline float Angle(Point from, Vector2 to) noexcept { return Angle(ToVector2(from), to); }
inline float Angle(Vector2 from, Point to) noexcept { return Angle(from, ToVector2(to)); }

}  // namespace orbisk::PointEx
