// An axis-aligned rectangle and edge insets: the one rectangle of layout, drawing and picking. y is up, so (x, y) is
// the lower-left corner.
#pragma once

#include "core/vectors.h"

namespace orbisk {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr float Right() const { return x + width; }
  constexpr float Top() const { return y + height; }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Top(); }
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

}  // namespace orbisk
