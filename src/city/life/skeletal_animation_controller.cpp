/*
 * Queues a skeleton's animation list, and separately drifts a splash camera by the accelerometer.
 * The list is played by the start and by later enablings, with a flag telling the first enabling
 * apart; the camera is moved frame by frame.
 */
#include "city/life/skeletal_animation_controller.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "engine/input/accelerometer.h"
#include "engine/motion/skeleton.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void SkeletalAnimationController::OnCreated() {
  if (!_skeleton) _skeleton = GetComponent<engine::Skeleton>();
}

void SkeletalAnimationController::OnEnabled() {
  // The first enabling comes before the start, which plays the list itself.
  if (_started) PlayTrackList();
  _started = true;
}

void SkeletalAnimationController::PlayTrackList() {
  if (_animationList.empty() || !_skeleton) return;
  // Additions join a queue, so without this a replay would follow what is left of the previous
  // one.
  _skeleton->ClearTracks();
  try {
    for (const auto& pair : _animationList) {
      const auto delay = static_cast<float>(pair.Delay);
      if (pair.RepeatCount < 1) {
        _skeleton->AddAnimation(pair.AnimationName, true, delay);
        return;
      }
      for (int run = 0; run < pair.RepeatCount; ++run) _skeleton->AddAnimation(pair.AnimationName, false, delay);
    }
  } catch (const KeyNotFoundError& error) {
    // A name that is not found ends the queueing there: the pairs before it stay queued, those
    // after it are not added.
    Log::Error(error.what(), this);
  }
}

void SplashScreenScript::Describe(engine::Members<SplashScreenScript>& members) {
  members.Field("Camera", &SplashScreenScript::Camera)
      .Property("XAxeLimit", &SplashScreenScript::XAxeLimit)
      .Property("YAxeLimit", &SplashScreenScript::YAxeLimit)
      .Property("Speed", &SplashScreenScript::Speed);
}

void SplashScreenScript::OnUpdate() {
  const auto reading = engine::Accelerometer::Read();
  if (!Camera || !reading) return;
  Vector3 v{reading->x, -reading->y, 0};
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // Caps the speed but keeps the direction: (1.2, 1.6) has length 2 and becomes (0.6, 0.8).
  // Smaller tilts stay as they are and drift slower.
  if (length > 1) v = {v.x / length, v.y / length, 0};
  const float dt = Stage().Clock().DeltaTime();
  auto& transform = Camera->Transform();
  const Vector3 before = transform.LocalPosition();
  Vector3 after{before.x + v.x * dt * Speed, before.y + v.y * dt * Speed, before.z};
  // Each axis is held on its own, so a camera stopped at one limit can still slide along the
  // other.
  if (std::abs(after.x) > XAxeLimit) after.x = before.x;
  if (std::abs(after.y) > YAxeLimit) after.y = before.y;
  // Returning before the wake request is what lets the loop sleep.
  if (after.x == before.x && after.y == before.y) return;
  transform.SetLocalPosition(after);
  Stage().WakeIn(0);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::SplashScreenScript)
