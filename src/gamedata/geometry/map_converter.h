// MapConverter: between map cells and the map scene's world. Cells are diamonds of size s whose columns interleave:
// the centres of column X lie at x = X·s/2, and odd columns sit half a cell lower. The world's y is height; rows run
// towards −z.
//
// The server converts with the same arithmetic, so every step keeps its precision (double, and the one halving
// in float) and its order of operations.
#pragma once

#include <span>
#include <vector>

#include "core/vectors.h"
#include "gamedata/geometry/dvector3_ex.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/geometry/map_viewport.h"
#include "gamedata/geometry/map_world_viewport.h"

namespace orbisk {

class IWorldToPointConverter {
 public:
  virtual ~IWorldToPointConverter() = default;
  virtual Point WorldToPoint(Vector3 world) const = 0;
};

// World end points of a path between two cells.
struct MapPathDirection {
  Vector3 From;
  Vector3 To;
};

class MapConverter final : public IWorldToPointConverter {
 public:
  static constexpr double Sqr = 1.4142135623730951;
  static constexpr double Offset = 0.3;

  explicit MapConverter(float mapCellSize) : _scale(mapCellSize) {}

  float CellSize() const { return _scale; }
  // The world position of the cell's centre.
  DVector3 MapToWorld(MapPoint cell) const;
  MapWorldViewport MapToWorld(const MapViewport& viewport) const;
  // The cell under a world position; true when both coordinates are at least 0.
  bool WorldToMap(DVector3 world, MapPoint& result) const;
  MapPoint WorldToMap(Vector3 world) const;
  Point WorldToPoint(Vector3 world) const override { return WorldToMap(world); }
  // The cell in the diagonal lattice.
  MapPoint WorldToMapDiagonal(Vector3 world) const;
  // With `offset`, both ends move 0.3 cell towards each other.
  MapPathDirection MapToWorldPath(MapPoint from, MapPoint to, bool offset) const;

  // One cell of a footprint given relative to a root in an even column.
  static Point GetPosition(Point position, Point offset);
  // Appends the footprint to `result` (nothing is cleared), the root itself last when no offset is (0, 0).
  static std::vector<Point>& GetPositions(Point position, std::span<const Point> offsets, std::vector<Point>& result);
  static double Angle(DVector3 from, DVector3 to);
  static DVector3 PolarRad(double length, double angleRad);

 private:
  float _scale;
};

}  // namespace orbisk
