// MarkRotator: sways a mark (a flag, a quest sign) about the vertical axis by `_Amp` degrees at `_Freq` radians a
// game second around the rotation it had at creation. A world sprite takes no rotation from its object, and a turn
// about the vertical axis does not show in the city's flat picture: a mark's own world sprite sways with it, turned
// by the same angle in its picture's plane.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/vector_math.h"

namespace orbisk {

namespace engine {
class WorldSprite;
}

class MarkRotator : public engine::Component {
 public:
  // The settings keep their established names; the compiler and the standard library use neither.
  // NOLINTBEGIN(bugprone-reserved-identifier)
  float _Freq = 2;
  float _Amp = 5;
  // NOLINTEND(bugprone-reserved-identifier)

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  engine::Quaternion _startRotation;
  engine::Handle<engine::WorldSprite> _sprite;
  float _spriteStart = 0;
};

}  // namespace orbisk
