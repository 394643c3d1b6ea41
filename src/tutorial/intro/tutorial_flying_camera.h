// TutorialFlyingCamera: flies its object along a curve for ten seconds, turned towards a target: at each frame the
// object stands at the curve's point for the time flown over the flying time, and looks at the target. It stops
// after ten seconds whatever the flying time; a shorter flying time waits at the curve's end for the rest.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

class BezierCurve;

class TutorialFlyingCamera : public engine::Component {
 public:
  static void Describe(engine::Members<TutorialFlyingCamera>& members);
  static constexpr float kFlightSeconds = 10;

  engine::Handle<BezierCurve> _flyingWay;
  engine::Handle<engine::SceneObject> _target;
  float _flyingTime = 10;

  float Time() const noexcept { return _time; }
  bool Flying() const noexcept { return _time <= kFlightSeconds; }

 protected:
  void OnUpdate() override;

 private:
  void LookAtTarget();

  float _time = 0;
};

}  // namespace orbisk
