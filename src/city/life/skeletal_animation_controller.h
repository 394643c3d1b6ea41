// SkeletalAnimationController: plays a list of a skeleton's animations in turn when it starts and whenever it is
// enabled: each pair `RepeatCount` times with its delay, or, with a count below 1, looped from then on (what follows
// it is never queued). The skeletal template of each kind of monster is EnumToAnimationTemplateMap's
// (ui/behaviours/small_behaviours.h).
//
// SplashScreenScript: the camera over a splash picture drifts with the device's tilt, within its limits. Without a
// sensor nothing moves; while it moves it asks for the next frame, so a device at rest lets the loop sleep.
#pragma once

#include <string>
#include <vector>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

namespace engine {
class Skeleton;
}

struct AnimationBindingPair {
  std::string AnimationName;
  int RepeatCount = 1;
  int Delay = 0;
};

class SkeletalAnimationController final : public engine::Component {
 public:
  engine::Handle<engine::Skeleton> _skeleton;
  std::vector<AnimationBindingPair> _animationList;

  void PlayTrackList();

 protected:
  void OnCreated() override;
  void OnStart() override { PlayTrackList(); }
  void OnEnabled() override;

 private:
  bool _started = false;
};

class SplashScreenScript final : public engine::Component {
 public:
  static void Describe(engine::Members<SplashScreenScript>& members);

  engine::Handle<engine::SceneObject> Camera;
  float XAxeLimit = 0.5f, YAxeLimit = 0.5f, Speed = 1;

 protected:
  void OnUpdate() override;
};

}  // namespace orbisk
