/*
 * Builds, combines and applies the unit quaternions that transforms use for rotation.
 */
#include "engine/scene/vector_math.h"

#include <cmath>
#include <numbers>

namespace orbisk::engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (length == 0) return {};
  float half = degrees * kDegreesToRadians / 2;
  // Dividing by the length lets the axis have any length but zero: 90 degrees about (0, 0, 2)
  // gives z and w of about 0.707.
  float s = std::sin(half) / length;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
  return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

// The product applies b first, then a, which is why Euler writes z last.
Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Gives the same as q * v * inverse(q) with two cross products, provided the quaternion has unit
// length.
Vector3 Quaternion::Rotate(Vector3 v) const {
  Vector3 axis{x, y, z};
  Vector3 t = Cross(axis, v) * 2.0f;
  return v + t * w + Cross(axis, t);
}

}  // namespace orbisk::engine
