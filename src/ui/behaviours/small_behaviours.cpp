#include "ui/behaviours/small_behaviours.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void AnimatorSpeedBehaviour::Describe(engine::Members<AnimatorSpeedBehaviour>& members) {
  members.Property("speed", &AnimatorSpeedBehaviour::speed);
}

void AnimatorSpeedBehaviour::OnUpdate() {
  if (speed == _lastSpeed) return;
  _lastSpeed = speed;
  for (const auto& animator : animators) {
    if (animator) animator->SetSpeed(speed);
  }
}

void ObjectsVirtualParent::Describe(engine::Members<ObjectsVirtualParent>& members) {
  members.Field("realParent", &ObjectsVirtualParent::realParent)
      .Property("startIndex", &ObjectsVirtualParent::startIndex)
      .Property("count", &ObjectsVirtualParent::count);
}

void ObjectsVirtualParent::OnEnabled() {
  if (_virtualChildren.empty() && realParent) {
    for (int32_t i = startIndex; i < startIndex + count; ++i) {
      if (i >= 0 && static_cast<size_t>(i) < realParent->ChildCount())
        _virtualChildren.push_back(realParent->Child(static_cast<size_t>(i)));
    }
  }
  for (const auto& child : _virtualChildren) {
    if (child) child->SetActive(true);
  }
}

void ObjectsVirtualParent::OnDisabled() {
  for (const auto& child : _virtualChildren) {
    if (child) child->SetActive(false);
  }
}

void AnimationEventParticleStarter::Describe(engine::Members<AnimationEventParticleStarter>& members) {
  members.Field("particles", &AnimationEventParticleStarter::particles)
      .Action("Play", &AnimationEventParticleStarter::Play)
      .Action("Stop", &AnimationEventParticleStarter::Stop);
}

void AnimationEventParticleStarter::Play() {
  if (particles) particles->Play();
}

void AnimationEventParticleStarter::Stop() {
  if (particles) particles->Stop();
}

void AllianceHelpListener::Describe(engine::Members<AllianceHelpListener>& members) {
  members.Action("Animate", &AllianceHelpListener::Animate);
}

void AllianceHelpListener::Animate() { Log::Warning("########### HELP", this); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AnimatorSpeedBehaviour)
ORBISK_REGISTER_COMPONENT(orbisk::ObjectsVirtualParent)
ORBISK_REGISTER_COMPONENT(orbisk::AnimationEventParticleStarter)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceHelpListener)
