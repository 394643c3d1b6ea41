// MapViewport: the half-open rectangle of cells seen by the camera. Operations that change it change this value and
// also return it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gamedata/geometry/map_point.h"

namespace orbisk {

struct MapViewport {
  std::int32_t X = 0, Y = 0, Width = 0, Height = 0;

  constexpr std::int32_t Left() const { return X; }
  constexpr std::int32_t Top() const { return Y; }
  constexpr std::int32_t Right() const { return X + Width; }
  constexpr std::int32_t Bottom() const { return Y + Height; }
  constexpr Point Center() const { return {X + Width / 2, Y + Height / 2}; }
  constexpr bool IsEmpty() const { return X == 0 && Y == 0 && Width == 0 && Height == 0; }
  // Moves the left and top edges out by v; the right and bottom edges stay where they were.
  constexpr MapViewport& Expand(std::int32_t v) {
    X -= v, Y -= v, Width += v, Height += v;
    return *this;
  }
  // Grows by v on every side, then clamps to the map; what is cut at the left or top stays in the extent.
  constexpr MapViewport& Expand(std::int32_t v, const MapSize& maxSize) {
    X -= v, Y -= v, Width += 2 * v, Height += 2 * v;
    X = std::max(0, X), Y = std::max(0, Y);
    Width = std::min(Width, maxSize.Width - X), Height = std::min(Height, maxSize.Height - Y);
    return *this;
  }
  constexpr bool Contains(MapPoint p) const { return X <= p.x && p.x < X + Width && Y <= p.y && p.y < Y + Height; }
  constexpr MapViewport& Offset(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    X += x, Y += y, Width += width, Height += height;
    return *this;
  }
  constexpr operator MapArea() const { return {X, Y, Width, Height}; }  // NOLINT(google-explicit-constructor)
  // Nested, unlike MapArea's.
  constexpr std::int32_t HashCode() const {
    const auto mul = [](std::int32_t a) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * 397u); };
    return mul(mul(mul(X) ^ Y) ^ Width) ^ Height;
  }
  friend constexpr bool operator==(const MapViewport&, const MapViewport&) = default;
};

}  // namespace orbisk
