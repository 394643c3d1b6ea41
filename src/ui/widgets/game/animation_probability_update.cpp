/*
 * Subscribes once, on creation, to the animator's state entries and draws a new random number at
 * each; without an animator nothing is subscribed.
 */
#include "ui/widgets/game/animation_probability_update.h"

#include "engine/templates/component_members.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void AnimationProbabilityUpdate::Describe(engine::Members<AnimationProbabilityUpdate>& members) {
  members.Field("animator", &AnimationProbabilityUpdate::animator);
}

void AnimationProbabilityUpdate::OnCreated() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!animator) return;
  animator->SubscribeStateEntered(Existence(), [this](const std::string&) {
    // The handler runs long after OnCreated, so the handle and the animator's readiness are tested
    // again.
    if (animator && animator->IsInitialized())
      animator->SetFloat("Probability", static_cast<float>(WidgetServices::Random().NextDouble()));
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AnimationProbabilityUpdate)
