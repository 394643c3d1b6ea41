// Rotations for the scene's transforms; points, sizes and rectangles are the core's plain values.
#pragma once

#include "core/rect.h"
#include "core/vectors.h"

namespace orbisk::engine {

// A unit quaternion; the default is no rotation.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  // Rotations in degrees about z, then x, then y, as a camera tilts and turns.
  static Quaternion Euler(Vector3 degrees);
  static Quaternion AngleAxis(float degrees, Vector3 axis);

  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Vector3 Rotate(Vector3 v) const;
  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

}  // namespace orbisk::engine
