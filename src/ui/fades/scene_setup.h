// Scene set-up pieces. ParticleStarter plays the particles of its object while enabled (the splash screen).
// SceneLoginLogoLoader hides the login scene's logo when created.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

namespace engine {
class ParticleEmitter;
}

class ParticleStarter : public engine::Component {
 public:
  static void Describe(engine::Members<ParticleStarter>& members);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Handle<engine::ParticleEmitter> _particles;
};

class SceneLoginLogoLoader : public engine::Component {
 public:
  static void Describe(engine::Members<SceneLoginLogoLoader>& members);

  engine::Handle<engine::SceneObject> logoImage;

 protected:
  void OnCreated() override;
};

}  // namespace orbisk
