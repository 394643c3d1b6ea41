/*
 * Turns a tree's heading into one of four shadow names and counter-rotates the shadow object.
 * OnUpdate stops early while the whole-degree angle is unchanged, and Apply stops while the chosen
 * name is.
 */
#include "map/controllers/map_tree_shadow_component.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/vector_math.h"
#include "engine/templates/component_members.h"
#include "engine/world/world_sprite.h"

namespace orbisk {

std::string_view MapTreeShadowComponent::RotationFor(int degrees) {
  // Only narrow bands count: 359, 0 and 1 give the first name, 89 to 91 the second and 179 to 181
  // the third.
  if (degrees < 2 || degrees > 358) return Rotations[0];
  if (degrees >= 89 && degrees <= 91) return Rotations[1];
  if (degrees >= 179 && degrees <= 181) return Rotations[2];
  return Rotations[3];
}

int MapTreeShadowComponent::VerticalAngle(const engine::SceneObject& object) {
  const Vector3 forward = object.Transform().LocalRotation().Rotate({0, 0, 1});
  double degrees = std::atan2(forward.x, forward.z) * 180.0 / 3.14159265358979323846;
  // A forward of (-1, 0, 0) gives -90, which becomes 270.
  if (degrees < 0) degrees += 360;
  // A turn a hair under a whole degree reads as that degree, as the stored angles are whole.
  const int whole = static_cast<int>(std::floor(degrees + 1e-3));
  // The small addition can reach 360, as 359.9995 does, and that must read as 0.
  return whole % 360;
}

int MapTreeShadowComponent::Value(std::string_view rotation) const { return rotation == _current ? 1 : 0; }

void MapTreeShadowComponent::OnUpdate() {
  const int rotation = VerticalAngle(Object());
  // The initial INT_MAX matches no angle, so the first frame gets through.
  if (rotation == _lastRotation) return;
  _lastRotation = rotation;
  Apply(rotation);
}

void MapTreeShadowComponent::Apply(int rotation) {
  const std::string_view chosen = RotationFor(rotation);
  if (chosen == _current) return;
  _current = chosen;
  if (ShadowTransform) {
    ShadowTransform->Transform().SetLocalRotation(engine::Quaternion::Euler({0, static_cast<float>(-rotation), 0}));
  }
  if (!_active && Shadow) {
    Shadow->Object().SetActive(true);
    _active = true;
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapTreeShadowComponent)
