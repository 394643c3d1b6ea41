/*
 * Moves an IntroCamera along two curves over a set time. Play resets the time, takes the next
 * flight number from a counter shared by all paths and applies the start at once; OnUpdate adds
 * each frame's time and applies again until Progress reaches 1.
 */
#include "tutorial/intro/camera_path.h"

#include <algorithm>

#include "core/frame_clock.h"
#include "engine/motion/ease.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "tutorial/intro/bezier_curve.h"
#include "tutorial/intro/intro_camera.h"

namespace orbisk {

void CameraPath::Describe(engine::Members<CameraPath>& members) {
  members.Field("eyePath", &CameraPath::eyePath)
      .Field("focusPath", &CameraPath::focusPath)
      .Field("camera", &CameraPath::camera);
}

float CameraPath::Progress() const noexcept {
  // Negated so that a NaN duration also counts as finished, and the division below never sees
  // zero.
  if (!(_seconds > 0)) return 1;
  return std::clamp(_elapsed / _seconds, 0.0f, 1.0f);
}

void CameraPath::Play(float seconds) {
  _seconds = seconds;
  _elapsed = 0;
  _playing = true;
  _flight = ++_flights;
  Apply();
}

void CameraPath::OnUpdate() {
  if (!_playing) return;
  _elapsed += Stage().Clock().DeltaTime();
  Apply();
}

void CameraPath::Apply() {
  if (!camera) return;
  // Another path has taken the camera over.
  if (camera->flight > _flight) {
    // If A plays as flight 1 and B as 2, A's next update finds 2 > 1 and stops without moving the
    // camera.
    _playing = false;
    return;
  }
  camera->flight = _flight;
  const float u = engine::Evaluate(engine::Ease::InOutSine, Progress());
  if (eyePath) camera->SetEye(eyePath->PointAt(u));
  if (focusPath) camera->SetFocus(focusPath->PointAt(u));
  if (Progress() >= 1) _playing = false;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::CameraPath)
