/*
 * Converts between world positions and cells for each grid, and tells a layer which flagged cells
 * a viewport reaches and whether a cell still overlaps it. GetRegions and InViewport are written
 * once over the virtual ToMap, ToWorld, CellSize and Flag, which carry the differences between
 * grids. Rows count up as world z falls, so the conversions flip z.
 */
#include "map/weather/map_weather_converters.h"

namespace orbisk {

namespace {

std::int32_t Trunc(float value) { return static_cast<std::int32_t>(value); }

// Both coordinates are checked before the index, as x equal to the width would otherwise give the
// next row's first flag. The index is 64-bit so the product cannot overflow, and BitCount covers a
// mask shorter than its width times height.
bool MaskGet(const BitArea& mask, Point cell) {
  return cell.x >= 0 && cell.y >= 0 && cell.x < mask.Width() && cell.y < mask.Height() &&
         static_cast<std::int64_t>(cell.x) + static_cast<std::int64_t>(cell.y) * mask.Width() < mask.BitCount() &&
         mask.Get(cell.x, cell.y);
}

}  // namespace

bool MapWeatherConverter::Flag(const BitArea* mask, Point cell) const { return !mask || MaskGet(*mask, cell); }

// Appends to the result without clearing it, both ends included. For the sky, x 5, top z −10,
// width 40 and depth 50 run from cell (0, 0) to (2, 2): nine cells, though row 2 starts at z −60
// and only touches the edge.
void MapWeatherConverter::GetRegions(const BitArea* mask, const RegionF& viewport, std::vector<Point>& result) const {
  const Point start = ToMap({viewport.x, 0, viewport.y});
  const Point end = ToMap({viewport.x + viewport.width, 0, viewport.y - viewport.height});
  if (end.x < start.x) return;
  for (auto i = start.x; i <= end.x; ++i) {
    for (auto j = start.y; j <= end.y; ++j) {
      if (Flag(mask, {i, j})) result.push_back({i, j});
    }
  }
}

bool MapWeatherConverter::InViewport(const RegionF& viewport, Point cell) const {
  // Negating z makes both rectangles grow downwards, so one overlap test serves both axes.
  const RegionF a{viewport.x, -viewport.y, viewport.width, viewport.height};
  const Vector3 corner = ToWorld(cell);
  const Vector2 size = CellSize();
  const RegionF b{corner.x, -corner.z, size.x, size.y};
  return b.x < a.x + a.width && a.x < b.x + b.width && b.y < a.y + a.height && a.y < b.y + b.height;
}

std::int32_t MapGridWeatherConverter::XCount() const {
  if (_fractionalCount)
    return Trunc(static_cast<float>(MapXCellSize) / static_cast<float>(Width) * static_cast<float>(MapXCount));
  return MapXCellSize / Width * MapXCount;
}

std::int32_t MapGridWeatherConverter::YCount() const {
  if (_fractionalCount) {
    return Trunc(static_cast<float>(MapYCellSize) / static_cast<float>(Height) * static_cast<float>(MapYCount));
  }
  // Whole division comes first: 100 / 30 × 22 would give 66 here, against 73 above.
  return MapYCellSize / Height * MapYCount;
}

Point MapGridWeatherConverter::ToMap(Vector3 world) const {
  return {Trunc((world.x + static_cast<float>(MapXCellSize)) / static_cast<float>(Width)),
          Trunc((static_cast<float>(MapYCellSize) - world.z) / static_cast<float>(Height))};
}

Vector3 MapGridWeatherConverter::ToWorld(Point cell) const {
  return {static_cast<float>(Width * cell.x - MapXCellSize), 0, static_cast<float>(MapYCellSize - Height * cell.y)};
}

Point MapSkyConverter::ToMap(Vector3 world) const {
  return {Trunc(world.x / static_cast<float>(Width)), Trunc(-world.z / static_cast<float>(Height))};
}

Vector3 MapSkyConverter::ToWorld(Point cell) const {
  return {static_cast<float>(Width * cell.x), 0, static_cast<float>(-Height * cell.y)};
}

Point MapRayConverter::ToDetalizedPoint(Vector3 world) const {
  // A cell's sections are whole units.
  const std::int32_t sectionX = MapXCellSize / ItemSections, sectionY = MapYCellSize / ItemSections;
  const auto offsetX = static_cast<float>(sectionX);
  const auto offsetY = static_cast<float>(sectionY);
  return {Trunc((world.x + offsetX) / static_cast<float>(ViewWidth)),
          Trunc((offsetY - world.z) / static_cast<float>(ViewHeight))};
}

// Undoes ToDetalizedPoint at a cell's corner: detail (1, 1) lies at world (0, 0, 0), which
// converts back to (1, 1).
Vector3 MapRayConverter::ToWorldFromDetalizedPoint(Point detail) const {
  const std::int32_t sectionX = MapXCellSize / ItemSections, sectionY = MapYCellSize / ItemSections;
  return {static_cast<float>(ViewWidth * detail.x - sectionX), 0, static_cast<float>(sectionY - ViewHeight * detail.y)};
}

Point MapRayConverter::ToMaskCell(Vector3 world) const {
  return {Trunc((world.x + static_cast<float>(MapXCellSize)) / static_cast<float>(ItemWidth)),
          Trunc((static_cast<float>(MapYCellSize) - world.z) / static_cast<float>(ItemHeight))};
}

Vector3 MapRayConverter::MaskCellToWorld(Point cell) const {
  return {static_cast<float>(ItemWidth * cell.x - MapXCellSize), 0,
          static_cast<float>(MapYCellSize - ItemHeight * cell.y)};
}

// The mask is ten times coarser than the grid, so detail (25, 7) reads flag (2, 0).
bool MapRayConverter::Flag(const BitArea* mask, Point detail) const {
  return !mask || MaskGet(*mask, FromDetalizedPoint(detail));
}

}  // namespace orbisk
