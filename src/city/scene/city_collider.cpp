/*
 * Tests a world point against a rectangle placed at the object's position, or the diamond joining
 * its edge midpoints.
 */
#include "city/scene/city_collider.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace orbisk {

bool CityCollider::Contains(Vector2 worldPoint) const {
  Vector3 origin = Transform().WorldPosition();
  const Vector2 local{worldPoint.x - origin.x, worldPoint.y - origin.y};
  if (!_area.Contains(local)) return false;
  if (_shape == Shape::Rectangle) return true;
  const float halfWidth = _area.width / 2, halfHeight = _area.height / 2;
  // Guards the divisions below.
  if (halfWidth <= 0 || halfHeight <= 0) return false;
  const float dx = std::abs(local.x - (_area.x + halfWidth)) / halfWidth;
  const float dy = std::abs(local.y - (_area.y + halfHeight)) / halfHeight;
  // In a centred 2 by 1 area, (0.5, 0.25) gives 0.5 + 0.5: on the edge, inside.
  return dx + dy <= 1;
}

}  // namespace orbisk
