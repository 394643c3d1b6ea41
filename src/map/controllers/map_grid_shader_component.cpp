/*
 * Steps the grid sprite's alpha towards MaxAlpha or 0, with the component's enabled flag marking a
 * fade in progress. FadeIn and FadeOut set the direction and enable it; OnUpdate moves the value
 * through SetValue and disables it at the end.
 */
#include "map/controllers/map_grid_shader_component.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/world/world_sprite.h"

namespace orbisk {

void MapGridShaderComponent::Describe(engine::Members<MapGridShaderComponent>& members) {
  members.Property("FadeInTime", &MapGridShaderComponent::FadeInTime)
      .Property("FadeOutTime", &MapGridShaderComponent::FadeOutTime)
      .Property("MaxAlpha", &MapGridShaderComponent::MaxAlpha);
}

void MapGridShaderComponent::OnCreated() {
  _value = 0;
  _renderer = GetComponent<engine::WorldSprite>();
}

const engine::Handle<engine::WorldSprite>& MapViewGrid::Renderer() {
  // An empty handle is looked up again at each call.
  if (!_renderer) _renderer = GetComponent<engine::WorldSprite>();
  return _renderer;
}

void MapGridShaderComponent::SetValue(float value) {
  // MaxAlpha must not be negative, as clamp needs its bounds in order.
  _value = std::clamp(value, 0.0f, MaxAlpha);
  if (_renderer) _renderer->EditMaterial().Set("tint", engine::Color{1, 1, 1, _value});
}

// Keeps the current value, so a fade turned round midway goes on from there.
void MapGridShaderComponent::FadeIn() {
  _isFadeIn = true;
  SetEnabled(true);
}

void MapGridShaderComponent::FadeOut() {
  _isFadeIn = false;
  SetEnabled(true);
}

void MapGridShaderComponent::OnUpdate() {
  const float delta = Stage().Clock().DeltaTime();
  if (_isFadeIn) {
    if (std::abs(_value - MaxAlpha) > 0.000001f) {
      // FadeInTime is the time for a whole step of 1: with MaxAlpha 0.5 the fade takes half of it.
      // The clamp stops the value at MaxAlpha, and the next update ends the fade.
      SetValue(_value + delta / FadeInTime);
    } else {
      SetEnabled(false);
      if (_renderer) _renderer->SetEnabled(true);
    }
  } else if (std::abs(_value) > 0.000001f) {
    SetValue(_value - delta / FadeOutTime);
  } else {
    // A fade ends within a hair of 0, which counts as 0, so that the renderer does not stay on unseen.
    SetValue(0);
    SetEnabled(false);
    if (_value <= 0 && _renderer) _renderer->SetEnabled(false);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapGridShaderComponent)
ORBISK_REGISTER_COMPONENT(orbisk::MapViewGrid)
