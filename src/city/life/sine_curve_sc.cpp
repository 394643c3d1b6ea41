/*
 * Advances a base position by frame time and places the object at that base plus a swing, so the
 * swing never builds up in it.
 */
#include "city/life/sine_curve_sc.h"

#include <cmath>

#include "engine/scene/stage.h"
#include "engine/scene/transform.h"

namespace orbisk {

void SineCurveSC::OnStart() { pos = Transform().LocalPosition(); }

void SineCurveSC::OnUpdate() {
  const auto& clock = Stage().Clock();
  pos = pos + MoveAxis * (clock.DeltaTime() * Speed);
  float swing = std::sin(static_cast<float>(clock.Time()) * Frequency + Phase) * Amplitude;
  Transform().SetLocalPosition(pos + CurveAxis * swing);
}

}  // namespace orbisk
