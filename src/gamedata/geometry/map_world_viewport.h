// MapWorldViewport: a rectangle of the map plane seen from above, X the world x and Y the negated world z, so that Y
// grows downwards like the rows. MapWorldLine is a segment in that plane.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/vectors.h"
#include "gamedata/geometry/dvector3_ex.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/geometry/map_viewport.h"

namespace orbisk {

struct MapWorldLine {
  Vector2 From;
  Vector2 To;
  float Distance() const { return std::hypot(To.x - From.x, To.y - From.y); }
  friend constexpr bool operator==(const MapWorldLine&, const MapWorldLine&) = default;
};

struct MapWorldViewport {
  float X = 0, Y = 0, Width = 0, Height = 0;

  constexpr float Left() const { return X; }
  constexpr float Top() const { return Y; }
  constexpr float Right() const { return X + Width; }
  constexpr float Bottom() const { return Y + Height; }
  constexpr Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
  bool IsEmpty() const;
  MapWorldViewport& Expand(float v);
  MapWorldViewport& Expand(float v, const MapSize& maxSize);
  constexpr bool Contains(Vector2 p) const { return X <= p.x && p.x < X + Width && Y <= p.y && p.y < Y + Height; }
  MapWorldViewport& Offset(float x, float y, float width, float height);
  // Equal to a cell rectangle when each field matches (to less than the smallest positive float).
  bool Equals(const MapViewport& other) const;
  std::int32_t HashCode() const;

  // Where two segments cross, end points included; false for parallel ones, `intersection` then (0, 0).
  static bool Intersects(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2, Vector2& intersection);
  // The part of `line` inside the rectangle; false, and `result` all zeros, when the line neither lies inside nor
  // crosses it (or crosses it only through opposite corners).
  static bool Intersect(const MapWorldViewport& viewport, const MapWorldLine& line, MapWorldLine& result);
};

}  // namespace orbisk
