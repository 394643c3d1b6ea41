/*
 * Treats areas as half-open rectangles of cells: clipping and the containment tests take their far
 * edges from the same two 64-bit helpers, so they agree on which cells belong to an area.
 */
#include "protocol/map/kingdom_geometry.h"

#include <cmath>

namespace orbisk {

namespace {
std::int64_t Right(const KingdomArea& area) { return std::int64_t{area.X} + area.Width; }
std::int64_t Bottom(const KingdomArea& area) { return std::int64_t{area.Y} + area.Height; }
}  // namespace

double KingdomGeometry::DistanceTo(const KingdomLocation& from, const KingdomLocation& to) {
  // Widened before the subtraction, because the difference of two int32 values can overflow int32.
  const auto dx = static_cast<double>(std::int64_t{from.X} - to.X);
  const auto dy = static_cast<double>(std::int64_t{from.Y} - to.Y);
  return std::sqrt(dx * dx + dy * dy);
}

KingdomArea KingdomGeometry::ClippedArea(const KingdomLocation& at, std::int32_t width, std::int32_t height) {
  KingdomArea area;
  area.X = at.X;
  area.Y = at.Y;
  area.Width = width;
  area.Height = height;
  // At X 510 a width of 5 ends at 515, past 512, so it becomes 2: columns 510 and 511. A corner at
  // X 520 gives width -8, and Contains then finds no cell in the area.
  if (Right(area) > MapWidth) area.Width = static_cast<std::int32_t>(std::int64_t{MapWidth} - area.X);
  if (Bottom(area) > MapHeight) area.Height = static_cast<std::int32_t>(std::int64_t{MapHeight} - area.Y);
  return area;
}

bool KingdomGeometry::Contains(const KingdomArea& area, std::int32_t x, std::int32_t y) {
  return area.X <= x && x < Right(area) && area.Y <= y && y < Bottom(area);
}

bool KingdomGeometry::Contains(const KingdomArea& area, const KingdomLocation& location) {
  return Contains(area, location.X, location.Y);
}

bool KingdomGeometry::Contains(const KingdomArea& area, const KingdomArea& inner) {
  return inner.X >= area.X && Right(inner) <= Right(area) && inner.Y >= area.Y && Bottom(inner) <= Bottom(area);
}

}  // namespace orbisk
