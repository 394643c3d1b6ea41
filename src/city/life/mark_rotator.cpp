#include "city/life/mark_rotator.h"

#include <cmath>

#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/world/world_sprite.h"

namespace orbisk {

void MarkRotator::OnCreated() {
  _startRotation = Transform().LocalRotation();
  _sprite = GetComponent<engine::WorldSprite>();
  if (_sprite) _spriteStart = _sprite->Rotation();
}

void MarkRotator::OnUpdate() {
  float angle = _Amp * std::sin(static_cast<float>(Stage().Clock().Time()) * _Freq);
  // Euler angles apply y last, so adding to y is a turn about the vertical axis before the start rotation.
  Transform().SetLocalRotation(engine::Quaternion::AngleAxis(angle, {0, 1, 0}) * _startRotation);
  if (_sprite) _sprite->SetRotation(_spriteStart + angle);
}

}  // namespace orbisk
