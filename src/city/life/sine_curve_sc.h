// SineCurveSC: drifts an object along `MoveAxis` at `Speed` while it swings along `CurveAxis` on a sine of game
// time: birds, clouds, boats.
#pragma once

#include "core/vectors.h"
#include "engine/scene/component.h"

namespace orbisk {

class SineCurveSC : public engine::Component {
 public:
  float Speed = 0.5f;
  float Frequency = 20;
  float Amplitude = 0.5f;
  Vector3 CurveAxis{0, 1, 0};
  Vector3 MoveAxis{1, 0, 0};
  float Phase = 0;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Vector3 pos;
};

}  // namespace orbisk
