// PointF: a point in floats. A value here, so it needs no pool: copies are as cheap as the recycled instances were.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/numeric.h"
#include "core/vectors.h"
#include "gamedata/geometry/point.h"

namespace orbisk {

struct PointF {
  float x = 0;
  float y = 0;

  constexpr PointF() = default;
  constexpr PointF(float nx, float ny) : x(nx), y(ny) {}
  constexpr explicit PointF(Point p) : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)) {}
  // From a vector each component is truncated toward zero, as the map's grids expect.
  static PointF FromVector2(Vector2 v) { return {std::trunc(v.x), std::trunc(v.y)}; }

  constexpr Vector2 ToVector2() const { return {x, y}; }
  Point ToPoint() const { return {SaturatingCast<std::int32_t>(x), SaturatingCast<std::int32_t>(y)}; }

  friend constexpr PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr PointF operator*(PointF a, PointF b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr PointF operator/(PointF a, PointF b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr PointF operator*(PointF a, float k) { return {a.x * k, a.y * k}; }
  friend constexpr PointF operator/(PointF a, float k) { return {a.x / k, a.y / k}; }
  // NaN equals NaN here, so that a point can be found again in a list.
  friend bool operator==(PointF a, PointF b) { return Same(a.x, b.x) && Same(a.y, b.y); }

  constexpr PointF& Add(PointF p) {
    x += p.x, y += p.y;
    return *this;
  }
  constexpr PointF& Remove(PointF p) {
    x -= p.x, y -= p.y;
    return *this;
  }
  bool IsNaN() const { return std::isnan(x) || std::isnan(y); }
  float Length() const { return std::sqrt(x * x + y * y); }
  bool Equals(PointF other, float threshold) const {
    return std::abs(x - other.x) <= std::abs(threshold) && std::abs(y - other.y) <= std::abs(threshold);
  }
  // 1 when longer, else -1.
  int CompareTo(PointF other) const { return Length() > other.Length() ? 1 : -1; }
  std::int32_t HashCode() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(x)) * 397u) ^ Bits(y);
  }
  std::string ToString() const;

  static float Distance(PointF a, PointF b) {
    const float dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
  }

 private:
  static bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
  static std::int32_t Bits(float value) {
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }
};

}  // namespace orbisk
