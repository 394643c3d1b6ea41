// The plain value vectors: two and three single-precision components, and the double-precision position of the
// world map, whose coordinates outgrow a float's precision.
#pragma once

namespace orbisk {

struct Vector2 {
  float x = 0, y = 0;
  friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

struct DVector3 {
  double x = 0, y = 0, z = 0;
  friend constexpr bool operator==(const DVector3&, const DVector3&) = default;
};

}  // namespace orbisk
