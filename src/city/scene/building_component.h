// BuildingComponent: the root of every building view: its picture, its tap and the short flash that answers one.
// A tap is taken at most once per 1.5 game seconds and only while no window is open and the building type's city
// button is not locked; the click follows half a real second later, after the flash has begun.
#pragma once

#include <optional>
#include <string>

#include "assets/audio/audio_item_prop.h"
#include "core/signal.h"
#include "engine/input/event_handlers.h"
#include "engine/scene/handle.h"
#include "engine/world/world_sprite.h"
#include "protocol/messages.h"

namespace orbisk {

class ICityHost;

class BuildingComponent : public engine::WorldSprite, public engine::IPointerClickHandler {
 public:
  static void Describe(engine::Members<BuildingComponent>& members);

  static constexpr double kTapInterval = 1.5;
  static constexpr double kClickDelay = 0.5;

  BuildingComponent();
  BuildingComponent(const BuildingComponent& other);

  // How long the flash lasts, in seconds; the flash itself always takes half a second.
  float LightTime = 0.5f;
  // Set by the building that shows the view.
  BuildingType buildingType = BuildingType::EmptyBuilding;
  assets::AudioItemProp _clickItem;
  // Where the level flag sits; the object itself when not set.
  engine::Handle<engine::SceneObject> _levelIconPoint;

  void SubscribeOnClick(const Lifetime& lifetime, std::function<void()> handler);
  // Draw order among the city's buildings: views lower on the screen get higher orders and are drawn in front.
  int Order() const { return _order; }
  void SetOrder(int order);
  float YPosition() const;
  engine::Handle<engine::SceneObject> LevelIconPoint() const;
  // The building type's display name.
  std::string GetHintText() const;
  bool IsLighting() const { return _lightAnimate; }
  // The flash: 0 keeps the colours, 1 a white silhouette.
  float Light() const { return GetMaterial().Highlight(); }

  void OnPointerClick(engine::PointerEvent& event) override;

 protected:
  void OnEnabled() override;
  void OnUpdate() override;
  void OnDisabled() override;

 private:
  ICityHost* Host() const;
  engine::Routine DelayedClick();

  Signal<> _onClick{Lifetime::Eternal()};
  std::optional<double> _lastTime;
  bool _lightAnimate = false;
  float _startTime = 0;
  int _order = 0;
};

}  // namespace orbisk
