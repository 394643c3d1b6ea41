/*
 * Initialize gathers the grid's distinct materials and hooks three view signals. The fade signals
 * only set the direction; the late update then steps the value and writes it to the materials.
 */
#include "map/controllers/map_view_grid_look_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/stage.h"
#include "engine/world/world_sprite.h"
#include "map/view/map_view_template.h"

namespace orbisk {

void MapViewGridLookController::Fade::SetValue(float value) { _value = std::clamp(value, 0.0f, MaxAlpha); }

void MapViewGridLookController::Fade::Update(float deltaTime) {
  _changed = false;
  const float old = _value;
  if (_isFadeIn) {
    // Already at the target: _changed stays false from above, so the handler writes nothing.
    if (std::abs(_value - MaxAlpha) <= 0.000001f) {
      Enabled = false;
      return;
    }
    // The times are seconds per whole unit of alpha, so with the defaults a 16 ms frame adds 0.8,
    // cut to 0.5 at once, while fading out from 0.5 takes half a second.
    _value += deltaTime / FadeInTime;
  } else {
    if (std::abs(_value) <= 0.000001f) {
      Enabled = false;
      return;
    }
    _value -= deltaTime / FadeOutTime;
  }
  _value = std::clamp(_value, 0.0f, MaxAlpha);
  _changed = std::abs(_value - old) > std::numeric_limits<float>::denorm_min();
}

void MapViewGridLookController::Fade::UpdateMaterial(engine::WorldSprite& material) const {
  material.EditMaterial().Set(GridAlphaKey, _value);
}

void MapViewGridLookController::Initialize() {
  _fade = Fade{};
  _shaderMaterials.clear();
  for (const auto& material : View().GridMaterials()) {
    // Materials can repeat in the view's list; keeping one handle of each avoids writing the same
    // value twice.
    if (std::ranges::find(_shaderMaterials, material) == _shaderMaterials.end()) _shaderMaterials.push_back(material);
  }
  View().SubscribeOnFadeIn(LifeTime(), [this] { _fade.FadeIn(); });
  View().SubscribeOnFadeOut(LifeTime(), [this] { _fade.FadeOut(); });
  View().SubscribeOnLateUpdate(LifeTime(), [this] {
    _fade.Update(View().Stage().Clock().DeltaTime());
    if (!_fade.Changed()) return;
    for (const auto& material : _shaderMaterials) {
      if (material) _fade.UpdateMaterial(*material);
    }
  });
}

}  // namespace orbisk
