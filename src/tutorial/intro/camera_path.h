// CameraPath: plays one flight of the intro's camera: over the given time the eye runs along `eyePath` and the
// point looked at along `focusPath` (the focus stays where it is without one), easing in and out. Playing again
// starts over; a path that is played while another runs takes the camera over from then on.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

class BezierCurve;
class IntroCamera;

class CameraPath : public engine::Component {
 public:
  static void Describe(engine::Members<CameraPath>& members);

  engine::Handle<BezierCurve> eyePath;
  engine::Handle<BezierCurve> focusPath;
  engine::Handle<IntroCamera> camera;

  // A time of zero or less puts the camera at the end at once.
  void Play(float seconds);
  void Stop() noexcept { _playing = false; }
  bool Playing() const noexcept { return _playing; }
  // 0..1 through the flight.
  float Progress() const noexcept;

 protected:
  void OnUpdate() override;

 private:
  void Apply();

  float _seconds = 0;
  float _elapsed = 0;
  bool _playing = false;
  // Each flight's number; the camera follows the latest one.
  static inline int _flights = 0;
  int _flight = 0;
};

}  // namespace orbisk
