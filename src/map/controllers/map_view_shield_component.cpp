/*
 * Sends both animations through Trigger, which keeps one routine handle, while SetTriggerWhenReady
 * does the work on the animator.
 */
#include "map/controllers/map_view_shield_component.h"

#include "engine/motion/animator.h"
#include "engine/templates/component_members.h"

namespace orbisk {

namespace {

// Both parameters are taken by value, because the routine outlives the call that starts it.
engine::Routine SetTriggerWhenReady(engine::Handle<engine::Animator> animator, std::string trigger) {
  if (!animator) co_return;
  while (animator && !animator->IsInitialized()) co_await engine::EndOfFrame{};
  // The animator may have gone during the wait, so the handle is tested again.
  if (!animator) co_return;
  // A trigger stays set until a transition uses it; clearing all three keeps an older one from
  // firing after the new one.
  for (const char* name : {MapViewShieldComponent::DisappearTrigger, MapViewShieldComponent::IdleTrigger,
                           MapViewShieldComponent::AppearTrigger}) {
    animator->ResetTrigger(name);
  }
  animator->SetTrigger(trigger);
}

}  // namespace

void MapViewShieldComponent::OnCreated() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void MapViewShieldComponent::Appear() { Trigger(AppearTrigger); }
void MapViewShieldComponent::Disappear() { Trigger(DisappearTrigger); }

void MapViewShieldComponent::Trigger(std::string trigger) {
  // A request made while the component is inactive is dropped, not kept for later.
  if (!animator || !IsActiveAndEnabled()) return;
  StopRoutine(_routine);
  _routine = StartRoutine(SetTriggerWhenReady(animator, std::move(trigger)));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapViewShieldComponent)
