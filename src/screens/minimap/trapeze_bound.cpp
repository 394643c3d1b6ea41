/*
 * Converts between kingdom cells and points in the mini-map picture by linear interpolation
 * between the trapeze's bottom and top sides. Trapeze does the arithmetic on plain corner values,
 * while TrapezeBound reads those corners from its markers and caches them with their box. Going
 * forward, a cell becomes a unit vector and then a point; going back, a point's height gives the
 * row and the width there gives the column.
 */
#include "screens/minimap/trapeze_bound.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "model/map/kingdom_location_ex.h"

namespace orbisk {

namespace {

// The clamp gives heights above or below the trapeze the width and left edge of the nearer side.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

Rect Trapeze::SquareBounds() const {
  Vector2 low{}, high{};
  for (const Vector2 corner : {topLeft, topRight, bottomLeft, bottomRight}) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vector2 Trapeze::KingdomLocationToLocalPos(const KingdomLocation& location, const Rect& box) const {
  const Vector2 unit = KingdomLocationEx::To01Vector(location);
  // Unit y grows downwards but local y upwards, so row 0 gives t = 1, the top side.
  const float t = 1 - unit.y;
  const float width = Lerp(BottomSideLength(), TopSideLength(), t);
  const float left = Lerp(bottomLeft.x, topLeft.x, t);
  return {left + unit.x * width, box.y + t * box.height};
}

// Both heights come from the left corners, so the sides must be level and must not share one
// height, which would divide by zero.
float Trapeze::HeightFraction(float y) const { return (y - bottomLeft.y) / (topLeft.y - bottomLeft.y); }

KingdomLocation Trapeze::LocalPosToKingdomLocation(Vector2 point) const {
  const float s = HeightFraction(point.y);
  const float width = Lerp(BottomSideLength(), TopSideLength(), s);
  const float left = Lerp(bottomLeft.x, topLeft.x, s);
  // Where the sides meet in a point there is no width to divide by, and column 0 is taken.
  const float u = width != 0 ? (point.x - left) / width : 0;
  KingdomLocation cell = *KingdomLocationEx::UnitVectorToKingdomLocation({u, 1 - s});
  // The far edges (fraction 1) would name a column or row one past the map.
  cell.X = std::min(cell.X, KingdomLocationEx::KingdomWidth - 1);
  cell.Y = std::min(cell.Y, KingdomLocationEx::KingdomHeight - 1);
  return cell;
}

// With a bottom side of 400 at y = -100 and a top side of 200 at y = 100, height 50 is fraction
// 0.75 and gives 250.
float Trapeze::WidthAtHeight(float height) const {
  return Lerp(BottomSideLength(), TopSideLength(), HeightFraction(height));
}

void TrapezeBound::Describe(engine::Members<TrapezeBound>& members) {
  members.Field("_topLeft", &TrapezeBound::_topLeft)
      .Field("_topRight", &TrapezeBound::_topRight)
      .Field("_bottomRight", &TrapezeBound::_bottomRight)
      .Field("_bottomLeft", &TrapezeBound::_bottomLeft);
}

Vector2 TrapezeBound::Corner(const engine::Handle<engine::SceneObject>& marker) {
  // An unset marker counts as a corner at the local origin.
  if (!marker) return {};
  const Vector3 local = marker->Transform().LocalPosition();
  return {local.x, local.y};
}

const Trapeze& TrapezeBound::Corners() {
  // The values must follow the order in which Trapeze declares its corners.
  if (!_corners) _corners = Trapeze{Corner(_topLeft), Corner(_topRight), Corner(_bottomRight), Corner(_bottomLeft)};
  return *_corners;
}

// Works from the cached corners, so markers moved since the first read don't change the box.
void TrapezeBound::CalculateSquareBounds() { _squareBounds = Corners().SquareBounds(); }

Vector2 TrapezeBound::KingdomLocationToLocalPos(const KingdomLocation& location) {
  if (!_squareBounds || (_squareBounds->width == 0 && _squareBounds->height == 0)) {
    _squareBounds = Corners().SquareBounds();
  }
  return Corners().KingdomLocationToLocalPos(location, *_squareBounds);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TrapezeBound)
