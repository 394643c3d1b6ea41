// MapPoint: a cell of the kingdom map, column x from the left and row y from the top; the key of cells, markers and
// views across the map code. MapArea and MapSize are rectangles and sizes of cells.
#pragma once

#include <cstdint>
#include <string>

#include "core/ref.h"
#include "gamedata/geometry/point.h"
#include "protocol/messages.h"

namespace orbisk {

struct MapPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr MapPoint() = default;
  constexpr MapPoint(std::int32_t nx, std::int32_t ny) : x(nx), y(ny) {}
  constexpr MapPoint(Point p) : x(p.x), y(p.y) {}  // NOLINT(google-explicit-constructor): the same cell
  MapPoint(const KingdomLocation& location) : x(location.X), y(location.Y) {}  // NOLINT(google-explicit-constructor)
  constexpr operator Point() const { return {x, y}; }                          // NOLINT(google-explicit-constructor)

  constexpr bool IsNegative() const { return x < 0 || y < 0; }
  constexpr bool Equals(std::int32_t otherX, std::int32_t otherY) const { return x == otherX && y == otherY; }
  // Equal to a location that is present and names the same cell.
  bool Equals(const Ref<KingdomLocation>& location) const { return location && location->X == x && location->Y == y; }
  constexpr std::int32_t HashCode() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) * 397u) ^ y;
  }
  std::string ToString() const { return "(" + std::to_string(x) + ":" + std::to_string(y) + ")"; }
  // The tag form of a location, which coordinate links in texts read back.
  std::string ToTagString(std::int32_t kingdomId) const {
    return "<loc K=" + std::to_string(kingdomId) + " X=" + std::to_string(x) + " Y=" + std::to_string(y) + "/>";
  }
  friend constexpr bool operator==(MapPoint, MapPoint) = default;
};

struct MapArea {
  std::int32_t X = 0, Y = 0, Width = 0, Height = 0;

  // A flat xor of the four, not nested.
  constexpr std::int32_t HashCode() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(X) * 397u) ^ Y ^
           static_cast<std::int32_t>(static_cast<std::uint32_t>(Width) * 397u) ^ Height;
  }
  std::string ToString() const {
    return "(X:" + std::to_string(X) + ", Y:" + std::to_string(Y) + ", W:" + std::to_string(Width) +
           ", H:" + std::to_string(Height) + ")";
  }
  friend constexpr bool operator==(const MapArea&, const MapArea&) = default;
};

struct MapSize {
  std::int32_t Width = 0, Height = 0;
  constexpr bool Contains(MapPoint p) const { return p.x >= 0 && p.x < Width && p.y >= 0 && p.y < Height; }
  std::string ToString() const { return "(w:" + std::to_string(Width) + ", h:" + std::to_string(Height) + ")"; }
};

}  // namespace orbisk

template <>
struct std::hash<orbisk::MapPoint> {
  std::size_t operator()(orbisk::MapPoint p) const noexcept { return static_cast<std::size_t>(p.HashCode()); }
};
