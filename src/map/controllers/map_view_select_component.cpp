/*
 * Runs one fade by clock time: Animate records start and end and enables the updates, Step works
 * out the intensity, and Write copies point and intensity to the sprites.
 */
#include "map/controllers/map_view_select_component.h"

#include <cmath>
#include <numbers>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "engine/world/world_sprite.h"

namespace orbisk {

void MapViewSelectComponent::SetMaterials(std::vector<engine::Handle<engine::WorldSprite>> materials) {
  _sharedMaterial = std::move(materials);
  _w = 0;
  // New sprites get intensity 0 at once, since no update follows while the component is disabled.
  Write();
  SetEnabled(false);
}

void MapViewSelectComponent::Animate(Vector3 point, float duration) {
  _point = point;
  _startTime = Stage().Clock().Time();
  _finishTime = _startTime + duration;
  SetEnabled(true);
  Step();
}

void MapViewSelectComponent::Step() {
  const double now = Stage().Clock().Time();
  // Tested before the division below, so a duration of zero ends the fade at once.
  if (_finishTime - now <= 0) {
    SetEnabled(false);
    _w = 0;
  } else {
    // Half a sine wave: with a duration of 0.2 and a peak of 1, the intensity is about 0.71 after
    // 0.05 and 1 after 0.1.
    _w = static_cast<float>(std::sin(std::numbers::pi * (now - _startTime) / (_finishTime - _startTime)) * _maxAlpha);
  }
  Write();
}

void MapViewSelectComponent::Write() {
  for (const auto& sprite : _sharedMaterial) {
    if (!sprite) continue;
    auto& transform = sprite->Object().Transform();
    // Each sprite keeps its own height; only x and z follow the point.
    transform.SetLocalPosition({_point.x, transform.LocalPosition().y, _point.z});
    sprite->EditMaterial().Set(ShaderAlphaKey, _w);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapViewSelectComponent)
