// The placing types of the scene beside the core's vectors: rotations and rectangles (bounds), and the little
// arithmetic on vectors that placing objects needs. Plain values, float like the renderer's.
#pragma once

#include "core/vectors.h"

namespace orbisk::engine {

constexpr Vector2 Add(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 Subtract(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
// Component by component, as anchors scale a parent's size.
constexpr Vector2 Multiply(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector3 Add(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 Subtract(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 Multiply(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vector3 Scale(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }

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

// An axis-aligned rectangle of the scene, y up: (x, y) is the lower-left corner.
struct Bounds {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  friend constexpr bool operator==(Bounds, Bounds) = default;
};

}  // namespace orbisk::engine
