#include "city/scene/city_collider.h"

#include "engine/scene/transform.h"

namespace orbisk {

bool CityCollider::Contains(Vector2 worldPoint) const {
  Vector3 origin = Transform().WorldPosition();
  return _area.Contains({worldPoint.x - origin.x, worldPoint.y - origin.y});
}

}  // namespace orbisk
