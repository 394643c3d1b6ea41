/*
 * Converts cells to world positions and back, and places footprints on the staggered columns.
 * MapToWorld for a cell is the base of the viewport and path conversions; WorldToMap reverses it
 * by flooring along the two diagonals. The only state is the cell size, which stays fixed after
 * construction.
 */
#include "gamedata/geometry/map_converter.h"

#include <cmath>

#include "core/numeric.h"

namespace orbisk {
namespace {

// The low bit works for negative columns too, where -1 % 2 would give -1.
constexpr bool IsOdd(std::int32_t column) { return (column & 1) != 0; }

}  // namespace

DVector3 MapConverter::MapToWorld(MapPoint cell) const {
  const double h = static_cast<double>(_scale) * 0.5;
  // With cell size 2, h is 1 and cell (3, 4) lands at x = 3, z = -(1 + 8 + 1) = -10.
  return {cell.x * h, 0.0, -(h + cell.y * (h + h) + (IsOdd(cell.x) ? h : 0.0))};
}

bool MapConverter::WorldToMap(DVector3 world, MapPoint& result) const {
  const double s = _scale;
  const double u = std::max(0.0, (world.x + 10000.0) / s);
  const double v = std::max(0.0, (10000.0 - world.z) / s);
  // As Sqr is the root of 2, this comes to u apart from rounding. Do not shorten it: a last-bit
  // difference can push the floors below into another cell.
  const double a = std::sqrt((u * Sqr) * (u * Sqr) - u * u);
  const double b = std::sqrt((v * Sqr) * (v * Sqr) - v * v);
  const auto p = FloorToInt(v - a);
  const auto q = FloorToInt(u + b);
  const auto d = WrappingSub(q, p);
  result.x = d - 10000;
  // With cell size 2, the world point (3, 0, -10) gives u = 5001.5 and v = 5005, so p = 3, q =
  // 10006 and d = 10003. That makes x = 3 and y = 3 + 5001 - 5000 = 4.
  result.y = p + static_cast<std::int32_t>(static_cast<float>(d) * 0.5f) - 5000;
  return result.x >= 0 && result.y >= 0;
}

// Drops the bool, so callers must check for negative coordinates themselves.
MapPoint MapConverter::WorldToMap(Vector3 world) const {
  MapPoint result;
  WorldToMap(DVector3Ex::FromVector3(world), result);
  return result;
}

MapPoint MapConverter::WorldToMapDiagonal(Vector3 world) const {
  const double u = std::abs(world.x / _scale);
  const double v = std::abs(world.z / _scale);
  return {FloorToInt(u + std::sqrt((v * Sqr) * (v * Sqr) - v * v)),
          FloorToInt(v - std::sqrt((u * Sqr) * (u * Sqr) - u * u))};
}

MapPathDirection MapConverter::MapToWorldPath(MapPoint from, MapPoint to, bool offset) const {
  DVector3 a = MapToWorld(from), b = MapToWorld(to);
  if (offset) {
    // Both angles are taken before either end moves, since each depends on both ends.
    const double first = std::atan2(b.z - a.z, b.x - a.x);
    const double second = std::atan2(a.z - b.z, a.x - b.x);
    const double length = _scale * Offset;
    a = DVector3Ex::Add(a, PolarRad(length, first));
    b = DVector3Ex::Add(b, PolarRad(length, second));
  }
  return {DVector3Ex::ToVector3(a), DVector3Ex::ToVector3(b)};
}

MapWorldViewport MapConverter::MapToWorld(const MapViewport& viewport) const {
  const auto p1 = DVector3Ex::ToVector3(MapToWorld(MapPoint(viewport.X, viewport.Y)));
  const auto p2 =
      DVector3Ex::ToVector3(MapToWorld(MapPoint(viewport.X + viewport.Width, viewport.Y + viewport.Height)));
  return {p1.x, -p1.z, p2.x - p1.x, p1.z - p2.z};
}

Point MapConverter::GetPosition(Point position, Point offset) {
  Point result = position + offset;
  // Even columns sit half a cell higher, so stepping from odd to even needs one more row: (3, 4)
  // with offset (1, 0) gives (4, 5).
  if (IsOdd(position.x) && !IsOdd(result.x)) result.y += 1;
  return result;
}

std::vector<Point>& MapConverter::GetPositions(Point position, std::span<const Point> offsets,
                                               std::vector<Point>& result) {
  bool rootListed = false;
  for (const auto offset : offsets) {
    result.push_back(GetPosition(position, offset));
    rootListed = rootListed || offset == Point{0, 0};
  }
  if (!rootListed) result.push_back(position);
  return result;
}

double MapConverter::Angle(DVector3 from, DVector3 to) { return std::atan2(to.z - from.z, to.x - from.x); }

DVector3 MapConverter::PolarRad(double length, double angleRad) {
  return {std::cos(angleRad) * length, 0, std::sin(angleRad) * length};
}

}  // namespace orbisk
