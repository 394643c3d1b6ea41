/*
 * Exposes the object's local x and y as template properties and keeps no copy of them, the
 * transform being the only store.
 */
#include "screens/minimap/minimap_corner.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void MiniMapCorner::Describe(engine::Members<MiniMapCorner>& members) {
  members.Property("x", &MiniMapCorner::X, &MiniMapCorner::SetX).Property("y", &MiniMapCorner::Y, &MiniMapCorner::SetY);
}

float MiniMapCorner::X() const { return Object().Transform().LocalPosition().x; }
float MiniMapCorner::Y() const { return Object().Transform().LocalPosition().y; }

void MiniMapCorner::SetX(float x) {
  auto& transform = Object().Transform();
  // Each setter reads the position back and replaces one coordinate, so x and y can be set in
  // either order and z stays.
  const Vector3 at = transform.LocalPosition();
  transform.SetLocalPosition({x, at.y, at.z});
}

void MiniMapCorner::SetY(float y) {
  auto& transform = Object().Transform();
  const Vector3 at = transform.LocalPosition();
  transform.SetLocalPosition({at.x, y, at.z});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MiniMapCorner)
