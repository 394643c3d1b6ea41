// Small effects of the city's life, each on the object it moves or colours:
//
// - SineRGBMultiplier: the picture's colour pulses with the game time and the city camera's place, late in each
//   frame: (rest + add) times v, v = amp × (sin(phase + freq × 0.2 × t × π + 0.4 × cx) + cos(… + 0.4 × cy)).
// - ChestColorMixer: the chest's colour drifts through `Colors`, one cycle in 40 s: the two colours of the moment and
//   their ratio (Current) go to its material as "_Color_01", "_Color_02" and "_Ratio", whose Mix shader blends them.
// - FlagAutoOrient: a flag keeps its world rotation at `Rotation` whatever its parent does.
// - SwordAnimationRandomizerCompponent: sets the animator's trigger "active" every 2 to 5 seconds, at random.
// - UnitComponent: the tap sound of a unit's template.
#pragma once

#include <memory>
#include <vector>

#include "assets/audio/audio_item_prop.h"
#include "core/random.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

class CityViewport;
namespace engine {
class Animator;
class Material;
class WorldSprite;
}  // namespace engine

class SineRGBMultiplier final : public engine::Component {
 public:
  float _cameraPhase = 0, _amp = 0.5f, _freq = 1;
  engine::Color _addColor{0, 0, 0, 0};
  engine::Handle<CityViewport> viewport;

  // The multiplier at a game time and camera place.
  float Factor(double time, float cameraX, float cameraY) const;
  engine::Color RestColor() const { return _restColor; }

 protected:
  void OnCreated() override;
  void OnLateUpdate() override;

 private:
  engine::Color _restColor = engine::Color::White();
  engine::Handle<engine::WorldSprite> _image;
};

class ChestColorMixer final : public engine::Component {
 public:
  // The material it colours; when none is given, that of the world sprite on its object.
  engine::Material* Material = nullptr;
  std::vector<engine::Color> Colors{{0.725f, 0.725f, 0.839f, 1}, {0.937f, 0.937f, 0.953f, 1},
                                    {0.678f, 0.894f, 0.357f, 1}, {0.561f, 0.816f, 0.957f, 1},
                                    {0.859f, 0.502f, 0.961f, 1}, {0.886f, 0.808f, 0.18f, 1},
                                    {0.725f, 0.725f, 0.839f, 1}};

  struct Mix {
    engine::Color first, second;
    float ratio = 0;
  };
  // The colours and ratio at a game time.
  Mix At(double time) const;
  const Mix& Current() const { return _mix; }

 protected:
  void OnUpdate() override;

 private:
  Mix _mix;
  // The world sprite on its object, found once and again only after it has gone.
  engine::Handle<engine::WorldSprite> _sprite;
};

// Holds its object at a world rotation (Euler angles) whatever its parent's turn. It sleeps until its placement
// changes, as it does when something above it turns, or until it is given another rotation.
class FlagAutoOrient final : public engine::Component {
 public:
  Vector3 Rotation() const noexcept { return _rotation; }
  void SetRotation(Vector3 rotation) noexcept {
    _rotation = rotation;
    WakeCalls();
  }

 protected:
  void OnUpdate() override;

 private:
  Vector3 _rotation{};
};

class SwordAnimationRandomizerCompponent final : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;
  float passedTime = 2;
  std::shared_ptr<IRandom> random = std::make_shared<Random>();

 protected:
  void OnUpdate() override;
};

class UnitComponent final : public engine::Component {
 public:
  assets::AudioItemProp _clickItem;
};

}  // namespace orbisk
