// The grids of the weather layers over the map's ground: cells of a fixed size in world units from an origin, the
// mask flag of each, and which cells a viewport rectangle (x, top z, width, depth) reaches and overlaps.
#pragma once

#include <cstdint>
#include <vector>

#include "core/vectors.h"
#include "gamedata/geometry/map_converter.h"
#include "gamedata/geometry/point.h"
#include "gamedata/geometry/region.h"
#include "map/data/bit_area.h"

namespace orbisk {

class MapWeatherConverter {
 public:
  virtual ~MapWeatherConverter() = default;

  // The cell of a world position; positions up to a cell before the origin still give 0 (truncation).
  virtual Point ToMap(Vector3 world) const = 0;
  // The top-left corner of a cell.
  virtual Vector3 ToWorld(Point cell) const = 0;
  // A cell's extent in world units (x, depth).
  virtual Vector2 CellSize() const = 0;
  // Whether the mask shows the layer on the cell; none shows it everywhere. Cells past the mask show nothing.
  virtual bool Flag(const BitArea* mask, Point cell) const;

  // The cells from the rectangle's top-left to its bottom-right whose flag is set.
  void GetRegions(const BitArea* mask, const RegionF& viewport, std::vector<Point>& result) const;
  // The cell overlaps the rectangle with a positive area (touching edges do not count).
  bool InViewport(const RegionF& viewport, Point cell) const;
};

// Snow, wind and tornado: cells of Width × Height from (−MapXCellSize, +MapYCellSize), the mask one flag per cell.
class MapGridWeatherConverter : public MapWeatherConverter {
 public:
  MapGridWeatherConverter(std::int32_t width, std::int32_t height, bool fractionalCount = false)
      : Width(width), Height(height), _fractionalCount(fractionalCount) {}

  std::int32_t MapXCount = 7, MapYCount = 22, MapXCellSize = 100, MapYCellSize = 100;
  std::int32_t Width, Height;

  std::int32_t XCount() const;
  std::int32_t YCount() const;
  Point ToMap(Vector3 world) const override;
  Vector3 ToWorld(Point cell) const override;
  Vector2 CellSize() const override { return {static_cast<float>(Width), static_cast<float>(Height)}; }

 private:
  bool _fractionalCount;
};

class MapSnowConverter final : public MapGridWeatherConverter {
 public:
  static constexpr std::int32_t ItemWidth = 10, ItemHeight = 10;
  MapSnowConverter() : MapGridWeatherConverter(ItemWidth, ItemHeight) {}
};

class MapTornadoConverter final : public MapGridWeatherConverter, public IWorldToPointConverter {
 public:
  static constexpr std::int32_t ItemWidth = 10, ItemHeight = 10;
  MapTornadoConverter() : MapGridWeatherConverter(ItemWidth, ItemHeight) {}
  Point WorldToPoint(Vector3 world) const override { return ToMap(world); }
};

// The wind's count of rows is computed in floating point: 100 / 30 × 22 gives 73.
class MapWindConverter final : public MapGridWeatherConverter {
 public:
  static constexpr std::int32_t ItemWidth = 20, ItemHeight = 30;
  MapWindConverter() : MapGridWeatherConverter(ItemWidth, ItemHeight, true) {}
};

// Clouds over the whole sky: cells of 20 × 30 from the map's top-left corner, every one shown.
class MapSkyConverter final : public MapWeatherConverter {
 public:
  std::int32_t Width = 20, Height = 30;
  Point ToMap(Vector3 world) const override;
  Vector3 ToWorld(Point cell) const override;
  Vector2 CellSize() const override { return {static_cast<float>(Width), static_cast<float>(Height)}; }
  bool Flag(const BitArea*, Point) const override { return true; }
};

// Sun rays: detail cells of 10 × 10 from (−10, +10); one mask flag covers 10 × 10 detail cells (100 × 100 world
// units), 7 × 22 flags in all.
class MapRayConverter final : public MapWeatherConverter {
 public:
  static constexpr std::int32_t ItemSections = 10, ItemWidth = 100, ItemHeight = 100;
  std::int32_t MapXCount = 7, MapYCount = 22, MapXCellSize = 100, MapYCellSize = 100;
  std::int32_t Width = 100, Height = 100, ViewWidth = 10, ViewHeight = 10;

  std::int32_t XCount() const { return MapXCellSize / Width * MapXCount; }
  std::int32_t YCount() const { return MapYCellSize / Height * MapYCount; }
  Point ToDetalizedPoint(Vector3 world) const;
  Vector3 ToWorldFromDetalizedPoint(Point detail) const;
  static Point FromDetalizedPoint(Point detail) { return {detail.x / ItemSections, detail.y / ItemSections}; }
  // The mask's own cells (100 × 100 from (−100, +100)).
  Point ToMaskCell(Vector3 world) const;
  Vector3 MaskCellToWorld(Point cell) const;

  Point ToMap(Vector3 world) const override { return ToDetalizedPoint(world); }
  Vector3 ToWorld(Point detail) const override { return ToWorldFromDetalizedPoint(detail); }
  Vector2 CellSize() const override { return {static_cast<float>(ViewWidth), static_cast<float>(ViewHeight)}; }
  bool Flag(const BitArea* mask, Point detail) const override;
};

}  // namespace orbisk
