// MarkRotator: sways a mark (a flag, a quest sign) about the vertical axis by `_Amp` degrees at `_Freq` radians a
// game second around the rotation it had at creation.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/vector_math.h"

namespace orbisk {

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
};

}  // namespace orbisk
