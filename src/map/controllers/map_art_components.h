// Three small components of the map's art that follow the camera or the quality settings: an interface element
// shifted with the zoom, the light rays brightening and dimming as the camera pans, and lists of actions run when
// effects, shadows or animations are switched on or off. The first two wait for the map's view when it is not up
// yet; each listens only while enabled.
#pragma once

#include <optional>
#include <vector>

#include "core/lifetime.h"
#include "core/vectors.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

namespace engine {
class WorldSprite;
}  // namespace engine
class ActionBehaviour;
class MapViewManager;

// The base of the two that follow the map's view: a lifetime under the game's while enabled, and the view's
// subscription made at once when the view is up, else when it loads.
class MapViewFollower : public engine::Component {
 public:
  // The view the follower listens to; by default the map root's.
  static MapViewManager* View();

 protected:
  MapViewFollower() = default;
  MapViewFollower(const MapViewFollower& other) : engine::Component(other) {}

  void OnEnabled() override;
  void OnDisabled() override;
  virtual void Subscribe(MapViewManager& view, const Lifetime& lifetime) = 0;

 private:
  std::optional<LifetimeDefinition> _lifetime;
};

// Moves its element by `offset` times the zoom's place between its limits (the reverse with `reverse`).
class ZoomDependencyOffset final : public MapViewFollower {
 public:
  static void Describe(engine::Members<ZoomDependencyOffset>& members);

  Vector2 offset{};
  bool reverse = false;

  void UpdateOffset(MapViewManager& view);

 protected:
  void OnCreated() override;
  void Subscribe(MapViewManager& view, const Lifetime& lifetime) override;

 private:
  Vector2 _position{};
};

// Tints its sprites grey between 0 and 0.2 with the camera's ground position, at full alpha: a ray's fade by the
// camera's distance is its opacity, which the tint leaves alone.
class CameraDependantOpacity final : public MapViewFollower {
 public:
  static void Describe(engine::Members<CameraDependantOpacity>& members);

  std::vector<engine::Handle<engine::WorldSprite>> sprites;
  float phase = 0;
  float multiplier = 1;

  // The grey of a ground position (x, 0, y).
  float ValueAt(Vector3 position) const;
  void Apply(Vector3 position);

 protected:
  void Subscribe(MapViewManager& view, const Lifetime& lifetime) override;
};

// Runs the actions of the settings as they are and as they change: animations, then effects, then shadows.
class GameQualityChangeBehaviour final : public engine::Component {
 public:
  static void Describe(engine::Members<GameQualityChangeBehaviour>& members);

  std::vector<engine::Handle<ActionBehaviour>> effectsOn, effectsOff, shadowsOn, shadowsOff, animationsOn,
      animationsOff;

  void Validate();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::optional<LifetimeDefinition> _lifetime;
};

}  // namespace orbisk
