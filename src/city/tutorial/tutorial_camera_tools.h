// TutorialCameraTools: flies the city camera to a point for the tutorial and for a new building: the position and
// the zoom move together over one second, the position kept inside the town at every step, the zoom towards the
// nearer of 10 and the camera's largest. A move started while another runs moves the same camera; both callbacks
// run.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "core/vectors.h"
#include "engine/scene/handle.h"

namespace orbisk {

class CityViewport;

class TutorialCameraTools {
 public:
  static constexpr float kMoveSeconds = 1;
  static constexpr float kZoom = 10;

  explicit TutorialCameraTools(engine::Handle<CityViewport> camera);

  // `onFinish` runs when the camera has arrived, unless the camera is gone by then.
  void MoveToPosition(Vector3 target, std::function<void()> onFinish);
  // Clamped to the town.
  void SetCameraPosition(Vector3 position);
  void OnOrtoSizeChange(float value);

 private:
  engine::Handle<CityViewport> _touchCamera;
};

}  // namespace orbisk
