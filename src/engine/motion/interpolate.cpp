/*
 * Blends two rotations by weighting their quaternions and bringing the sum back to unit length.
 */
#include "engine/motion/interpolate.h"

#include <cmath>

namespace orbisk::engine {

Quaternion Interpolate(Quaternion a, Quaternion b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0) {
    // A quaternion and its negative are the same rotation; flipping one picks the shorter arc.
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa, wb;
  // Nearly equal rotations blend linearly, as the sine below would approach zero.
  if (dot > 0.9995f) {
    wa = 1 - t;
    wb = t;
  } else {
    float angle = std::acos(dot), sine = std::sin(angle);
    wa = std::sin((1 - t) * angle) / sine;
    wb = std::sin(t * angle) / sine;
  }
  Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (length <= 0) return a;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace orbisk::engine
