/*
 * Gathers small components that do not depend on each other. AnimatorSpeedBehaviour and
 * RayCameraDepend work on each update and compare with the previous value before writing speed or
 * opacity. ObjectsVirtualParent passes its own enabling and disabling on to a range of another
 * object's children. FontStyleBank and EnumToAnimationTemplateMap search their object's tree,
 * inactive entries included, and return an empty handle when nothing matches.
 */
#include "ui/behaviours/small_behaviours.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/log.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"

namespace orbisk {

void AnimatorSpeedBehaviour::Describe(engine::Members<AnimatorSpeedBehaviour>& members) {
  members.Property("speed", &AnimatorSpeedBehaviour::speed);
}

void AnimatorSpeedBehaviour::OnUpdate() {
  if (speed == _lastSpeed) return;
  // Remembered before the loop, so the animators are written once for each change and not on every
  // update.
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
  // The children are picked at the first enabling that finds some and then kept, so the same
  // objects are switched from then on even if their order under realParent changes.
  if (_virtualChildren.empty() && realParent) {
    for (int32_t i = startIndex; i < startIndex + count; ++i) {
      // Indexes outside the parent are skipped: startIndex 2 and count 4 on a parent with 5
      // children take 2, 3 and 4.
      if (i >= 0 && static_cast<size_t>(i) < realParent->ChildCount())
        _virtualChildren.push_back(realParent->Child(static_cast<size_t>(i)));
    }
  }
  for (const auto& child : _virtualChildren) {
    if (child) child->SetActive(true);
  }
}

// Works from the stored list, so the objects follow this component's state while staying under
// their real parent.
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

void RayCameraDepend::Describe(engine::Members<RayCameraDepend>& members) {
  members.Field("camera", &RayCameraDepend::camera)
      .Property("cameraMinDist", &RayCameraDepend::cameraMinDist)
      .Property("cameraMaxDist", &RayCameraDepend::cameraMaxDist);
}

void RayCameraDepend::OnCreated() {
  // Inactive objects are searched too, so a ray that starts out hidden is still found.
  _renderer = GetComponentInChildren<engine::WorldSprite>(engine::Inactive::Include);
}

float RayCameraDepend::AlphaAt(float distance) const {
  // Equal limits would divide by zero and reversed ones would turn the fade round, so both become
  // a hard step just past cameraMinDist.
  if (cameraMaxDist <= cameraMinDist) return distance > cameraMinDist ? 1.0f : 0.0f;
  // With limits 10 and 30, a distance of 15 gives 0.25; anything nearer than 10 gives 0 and
  // anything beyond 30 gives 1.
  return (std::clamp(distance, cameraMinDist, cameraMaxDist) - cameraMinDist) / (cameraMaxDist - cameraMinDist);
}

void RayCameraDepend::OnUpdate() {
  // Searches again while no sprite is known, so one added after creation is picked up at a later
  // update.
  if (!_renderer) OnCreated();
  if (!camera || !_renderer) return;
  const Vector3 own = Transform().WorldPosition(), eye = camera->Position();
  // Only the distance along x and z counts: offsets of 3 and 4 give 5, however high the camera
  // stands.
  const float alpha = AlphaAt(std::hypot(own.x - eye.x, own.z - eye.z));
  // The fade is the picture's opacity, which the material multiplies into its tint: the tint stays the light that
  // the map's pan gives the ray, written as the camera moves, after this. An unchanged fade leaves the picture
  // unmarked for the world's list.
  if (_renderer->GetMaterial().Opacity() != alpha) _renderer->EditMaterial().Set("opacity", alpha);
  // A fully faded ray is switched off rather than drawn at zero opacity, and comes back as soon as
  // alpha rises above 0.
  _renderer->SetEnabled(alpha > 0);
}

void FontStyle::Describe(engine::Members<FontStyle>& members) {
  members.Property("name", &FontStyle::name)
      .Property("font", &FontStyle::font)
      .Property("size", &FontStyle::size)
      .Property("bold", &FontStyle::bold);
  ColorSetting(members, "color", &FontStyle::color);
}

engine::Handle<FontStyle> FontStyleBank::Find(const std::string& name) const {
  for (const auto& style : Object().GetComponentsInChildren<FontStyle>(engine::Inactive::Include)) {
    // The match is exact, case included, unlike the one in GetAnimationTemplate; of several styles
    // with one name the first found wins.
    if (style->name == name) return style;
  }
  return {};
}

void EnumTemplate::Describe(engine::Members<EnumTemplate>& members) {
  members.Field("SkeletalTemplate", &EnumTemplate::SkeletalTemplate)
      .Property("MonsterKind", &EnumTemplate::MonsterKind);
}

engine::Handle<engine::Skeleton> EnumToAnimationTemplateMap::GetAnimationTemplate(std::string_view kind) const {
  // Compares without regard to case, and the lengths must agree: Wolf matches wolf but not wolfs.
  // The casts matter because tolower is undefined for negative values, which a plain char can
  // hold.
  const auto same = [kind](const std::string& name) {
    return std::ranges::equal(name, kind, [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  for (const auto& entry : Object().GetComponentsInChildren<EnumTemplate>(engine::Inactive::Include)) {
    // The first matching entry ends the search even if its SkeletalTemplate is empty, so a later
    // duplicate is not tried.
    if (same(entry->MonsterKind)) return entry->SkeletalTemplate;
  }
  return {};
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AnimatorSpeedBehaviour)
ORBISK_REGISTER_COMPONENT(orbisk::ObjectsVirtualParent)
ORBISK_REGISTER_COMPONENT(orbisk::AnimationEventParticleStarter)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceHelpListener)
ORBISK_REGISTER_COMPONENT(orbisk::RayCameraDepend)
ORBISK_REGISTER_COMPONENT(orbisk::ReferenceKeeper)
ORBISK_REGISTER_COMPONENT(orbisk::FontStyle)
ORBISK_REGISTER_COMPONENT(orbisk::FontStyleBank)
ORBISK_REGISTER_COMPONENT(orbisk::EnumTemplate)
ORBISK_REGISTER_COMPONENT(orbisk::EnumToAnimationTemplateMap)
