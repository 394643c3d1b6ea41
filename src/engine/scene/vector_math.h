// The small vector types of the scene: points, sizes, rotations and rectangles. Plain values, float like the
// renderer's, with only the operations that placing objects needs.
#pragma once

#include <cmath>

namespace orbisk::engine {

struct Vector2 {
  float x = 0, y = 0;

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
  // Component by component, as anchors scale a parent's size.
  friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr bool operator==(Vector2, Vector2) = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
  friend constexpr Vector3 operator*(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend constexpr bool operator==(Vector3, Vector3) = default;
};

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

// An axis-aligned rectangle, y up: (x, y) is the lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  friend constexpr bool operator==(Rect, Rect) = default;
};

}  // namespace orbisk::engine
