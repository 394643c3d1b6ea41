// MapViewShieldComponent: plays the shield's appearing and disappearing through its animator. A trigger waits,
// frame by frame, until the animator has initialized; a later call replaces one still waiting.
#pragma once

#include <string>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace orbisk {

namespace engine {
class Animator;
}

class MapViewShieldComponent : public engine::Component {
 public:
  static void Describe(engine::Members<MapViewShieldComponent>&) {}
  static constexpr const char* AppearTrigger = "Appear";
  static constexpr const char* DisappearTrigger = "Disappear";
  static constexpr const char* IdleTrigger = "Idle";

  void Appear();
  void Disappear();

  engine::Handle<engine::Animator> animator;

 protected:
  void OnCreated() override;

 private:
  void Trigger(std::string trigger);

  engine::RoutineHandle _routine;
};

}  // namespace orbisk
