// Matrices for drawing; points and rectangles are the core's plain values. Canvas and world units are floats; screen
// points are pixels of the drawable with the origin at the bottom left and y up, as the GPU sees them.
#pragma once

#include <array>
#include <optional>

#include "core/rect.h"
#include "core/vectors.h"

namespace orbisk::engine {

// A 4x4 matrix in column-major order, as OpenGL takes it.
using Mat4 = std::array<float, 16>;

// A map of the plane that keeps straight lines: x' = a·x + c·y + e, y' = b·x + d·y + f. The interface's turned and
// scaled elements draw through one.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  // The map that sends the origin to `origin` and the two unit steps to `xStep` and `yStep`.
  static Affine2 Frame(Vector2 origin, Vector2 xStep, Vector2 yStep) {
    return {xStep.x, xStep.y, yStep.x, yStep.y, origin.x, origin.y};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // This map after `inner`.
  Affine2 operator*(const Affine2& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,     a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
  }
  float Determinant() const { return a * d - b * c; }
  // None when the map flattens the plane onto a line or a point.
  std::optional<Affine2> Inverse() const;
  // Only moves: no turn, scale or shear, within `tolerance`.
  bool IsTranslation(float tolerance = 1e-5f) const;
  bool operator==(const Affine2&) const = default;
};

}  // namespace orbisk::engine
