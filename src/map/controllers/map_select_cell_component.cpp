/*
 * Drives one pulse of a sprite's opacity: Animate stores the time span and enables the component,
 * and Step writes a half sine on each update until it disables itself.
 */
#include "map/controllers/map_select_cell_component.h"

#include <cmath>
#include <numbers>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/world/world_sprite.h"

namespace orbisk {

void MapSelectCellComponent::OnCreated() {
  if (!renderer) renderer = GetComponent<engine::WorldSprite>();
  if (!renderer) renderer = GetComponentInChildren<engine::WorldSprite>(engine::Inactive::Include);
  Write(0);
  SetEnabled(false);
}

float MapSelectCellComponent::Alpha() const {
  return renderer ? std::get<float>(renderer->GetMaterial().Get(ShaderAlphaKey)) : 0.0f;
}

void MapSelectCellComponent::Write(float alpha) {
  if (renderer) renderer->EditMaterial().Set(ShaderAlphaKey, alpha);
}

void MapSelectCellComponent::Animate(float duration) {
  _startTime = Stage().Clock().Time();
  _finishTime = _startTime + duration;
  SetEnabled(true);
  Step();
}

void MapSelectCellComponent::Step() {
  const double now = Stage().Clock().Time();
  // Testing the end first also keeps a zero duration from reaching the division below.
  if (_finishTime - now <= 0) {
    SetEnabled(false);
    Write(0);
    return;
  }
  // Halfway through, t is 0.5 and the sine peaks at _maxAlpha; a quarter through, it gives about
  // 0.71 of it.
  const double t = (now - _startTime) / (_finishTime - _startTime);
  Write(static_cast<float>(std::sin(t * std::numbers::pi) * _maxAlpha));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapSelectCellComponent)
