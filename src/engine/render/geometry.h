// Small value types for drawing: points, rectangles and matrices. Canvas and world units are floats; screen points
// are pixels of the drawable with the origin at the bottom left and y up, as the GPU sees them.
#pragma once

#include <array>

namespace orbisk::engine {

struct Vec2 {
  float x = 0, y = 0;
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr bool operator==(Vec3, Vec3) = default;
};

// An axis-aligned rectangle: x, y is its lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float Right() const { return x + width; }
  constexpr float Top() const { return y + height; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Top(); }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  constexpr Rect Intersect(const Rect& o) const {
    float left = x > o.x ? x : o.x, bottom = y > o.y ? y : o.y;
    float right = Right() < o.Right() ? Right() : o.Right(), top = Top() < o.Top() ? Top() : o.Top();
    if (right <= left || top <= bottom) return {left, bottom, 0, 0};
    return {left, bottom, right - left, top - bottom};
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Insets from each edge, for nine-slice borders and paddings.
struct Edges {
  float left = 0, bottom = 0, right = 0, top = 0;
  friend constexpr bool operator==(const Edges&, const Edges&) = default;
};

// A 4x4 matrix in column-major order, as OpenGL takes it.
using Mat4 = std::array<float, 16>;

}  // namespace orbisk::engine
