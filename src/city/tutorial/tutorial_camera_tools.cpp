/*
 * Moves the city camera with two tweens that run side by side, one for the position and one for
 * the zoom, both bound to the camera's lifetime.
 */
#include "city/tutorial/tutorial_camera_tools.h"

#include <algorithm>

#include "city/scene/city_viewport.h"
#include "engine/motion/tweens.h"

namespace orbisk {

TutorialCameraTools::TutorialCameraTools(engine::Handle<CityViewport> camera) : _touchCamera(std::move(camera)) {}

void TutorialCameraTools::MoveToPosition(Vector3 target, std::function<void()> onFinish) {
  // Without a camera nothing starts, and `onFinish` does not run.
  if (!_touchCamera) return;
  const Lifetime& owner = _touchCamera->Existence();
  const Vector3 from = _touchCamera->Position();
  const float fromZoom = _touchCamera->Size();
  // A camera whose largest size is 8 ends at 8; one that allows 14 ends at 10.
  const float toZoom = std::min(kZoom, _touchCamera->MaxSize());
  auto camera = _touchCamera;
  // The steps hold the camera, not these tools: a later move replaces the tools while this one still runs.
  engine::Tweens::Value(owner, 0, 1, kMoveSeconds, [camera, from, target](float t) {
    // Start and target are fixed when the move begins, so t = 0.5 asks for their midpoint wherever
    // the camera is by then.
    if (camera) camera->SetPosition(from + (target - from) * t);
  }).OnComplete(owner, [onFinish = std::move(onFinish)] {
    if (onFinish) onFinish();
  });
  engine::Tweens::Value(owner, fromZoom, toZoom, kMoveSeconds, [camera](float zoom) {
    if (camera) camera->SetSize(zoom);
  });
}

void TutorialCameraTools::SetCameraPosition(Vector3 position) {
  if (_touchCamera) _touchCamera->SetPosition(position);
}

void TutorialCameraTools::OnOrtoSizeChange(float value) {
  if (_touchCamera) _touchCamera->SetSize(value);
}

}  // namespace orbisk
