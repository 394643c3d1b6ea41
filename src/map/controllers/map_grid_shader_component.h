// MapGridShaderComponent: fades the map's grid renderer (the world sprite on its own object) in and out. The
// renderer is switched on only once a fade-in has reached MaxAlpha and off once a fade-out has reached 0; while a
// fade runs the component is enabled and steps every frame, then it switches itself off. MapViewGrid holds the grid's
// renderer for whoever draws it.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

namespace engine {
class WorldSprite;
}

class MapGridShaderComponent : public engine::Component {
 public:
  static void Describe(engine::Members<MapGridShaderComponent>& members);

  float FadeInTime = 1;
  float FadeOutTime = 1;
  float MaxAlpha = 0.5f;

  float Value() const noexcept { return _value; }
  // Clamped to [0, MaxAlpha], and written to the renderer as its tint (1, 1, 1, value).
  void SetValue(float value);
  bool IsFadeIn() const noexcept { return _isFadeIn; }
  void FadeIn();
  void FadeOut();

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  float _value = 0;
  bool _isFadeIn = false;
  engine::Handle<engine::WorldSprite> _renderer;
};

// The grid's renderer (the world sprite on the same object), looked up on first use.
class MapViewGrid : public engine::Component {
 public:
  static void Describe(engine::Members<MapViewGrid>&) {}

  const engine::Handle<engine::WorldSprite>& Renderer();

 private:
  engine::Handle<engine::WorldSprite> _renderer;
};

}  // namespace orbisk
