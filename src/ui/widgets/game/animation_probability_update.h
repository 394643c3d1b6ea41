// AnimationProbabilityUpdate: beside an animator, each time the animator enters a state it sets the float
// "Probability" to a random number of [0, 1), so that the state's transitions can branch on chance.
#pragma once

#include "engine/members/members.h"
#include "engine/motion/animator.h"
#include "engine/scene/component.h"

namespace orbisk {

class AnimationProbabilityUpdate : public engine::Component {
 public:
  static void Describe(engine::Members<AnimationProbabilityUpdate>& members);
  // The animator on its own object when empty.
  engine::Handle<engine::Animator> animator;

 protected:
  void OnCreated() override;
};

}  // namespace orbisk
