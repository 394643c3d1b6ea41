// Single-purpose behaviours of templates.
//
//   AnimatorSpeedBehaviour  sets the speed of its animators whenever `speed` changed (the first frame applies it)
//   ObjectsVirtualParent    the children startIndex … startIndex + count − 1 of realParent are shown while it is
//                           enabled and hidden while it is not, as if they were its own
//   AnimationEventParticleStarter  plays or stops its particle emitter (Play, Stop: actions for animation events)
//   AllianceHelpListener    Animate only logs that it was called
//   RayCameraDepend         a ray's picture fades in with the camera's distance on the ground: clear within
//                           cameraMinDist, opaque from cameraMaxDist, and hidden while clear; the fade is the
//                           picture's opacity, so that what tints it keeps its own part of the colour
//   ReferenceKeeper         keeps what it is given (loaded pictures, say) alive for as long as it exists
//   FontStyleBank           named text styles (its FontStyle children) of the developer overlays
//   EnumToAnimationTemplateMap  the skeleton template of each monster kind (its EnumTemplate children), the kind
//                           matched whatever its letter case
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/members/members.h"
#include "engine/motion/animator.h"
#include "engine/motion/particle_emitter.h"
#include "engine/motion/skeleton.h"
#include "engine/motion/touch_camera.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/world/world_sprite.h"

namespace orbisk {

class AnimatorSpeedBehaviour : public engine::Component {
 public:
  static void Describe(engine::Members<AnimatorSpeedBehaviour>& members);
  std::vector<engine::Handle<engine::Animator>> animators;
  float speed = 1;

 protected:
  void OnUpdate() override;

 private:
  float _lastSpeed = 0;
};

class ObjectsVirtualParent : public engine::Component {
 public:
  static void Describe(engine::Members<ObjectsVirtualParent>& members);
  engine::Handle<engine::SceneObject> realParent;
  int32_t startIndex = 0, count = 0;

  const std::vector<engine::Handle<engine::SceneObject>>& VirtualChildren() const { return _virtualChildren; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::vector<engine::Handle<engine::SceneObject>> _virtualChildren;
};

class AnimationEventParticleStarter : public engine::Component {
 public:
  static void Describe(engine::Members<AnimationEventParticleStarter>& members);
  engine::Handle<engine::ParticleEmitter> particles;
  void Play();
  void Stop();
};

class AllianceHelpListener : public engine::Component {
 public:
  static void Describe(engine::Members<AllianceHelpListener>& members);
  void Animate();
};

class RayCameraDepend : public engine::Component {
 public:
  static void Describe(engine::Members<RayCameraDepend>& members);
  engine::Handle<engine::TouchCamera> camera;
  float cameraMinDist = 2, cameraMaxDist = 5;

  // The alpha for a distance on the ground.
  float AlphaAt(float distance) const;

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  engine::Handle<engine::WorldSprite> _renderer;
};

class ReferenceKeeper : public engine::Component {
 public:
  static void Describe(engine::Members<ReferenceKeeper>& members) { (void)members; }
  std::vector<std::shared_ptr<const void>> Objects;
};

class FontStyle : public engine::Component {
 public:
  static void Describe(engine::Members<FontStyle>& members);
  std::string name, font;
  int32_t size = 14;
  engine::Color color = engine::Color::White();
  bool bold = false;
};

class FontStyleBank : public engine::Component {
 public:
  static void Describe(engine::Members<FontStyleBank>& members) { (void)members; }
  // The style of that name among its children; empty when none has it.
  engine::Handle<FontStyle> Find(const std::string& name) const;
};

class EnumTemplate : public engine::Component {
 public:
  static void Describe(engine::Members<EnumTemplate>& members);
  engine::Handle<engine::Skeleton> SkeletalTemplate;
  std::string MonsterKind;
};

class EnumToAnimationTemplateMap : public engine::Component {
 public:
  static void Describe(engine::Members<EnumToAnimationTemplateMap>& members) { (void)members; }
  // The template of the first entry whose kind equals `kind` ignoring letter case; empty when none has it.
  engine::Handle<engine::Skeleton> GetAnimationTemplate(std::string_view kind) const;
};

}  // namespace orbisk
