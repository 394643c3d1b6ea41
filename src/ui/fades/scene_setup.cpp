/*
 * Two small components: one ties its object's particle emitter to being enabled, the other
 * switches a linked object off on creation.
 */
#include "ui/fades/scene_setup.h"

#include "engine/motion/particle_emitter.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void ParticleStarter::Describe(engine::Members<ParticleStarter>& members) { (void)members; }

// Looked up once; without an emitter the handle stays empty and enabling or disabling does
// nothing.
void ParticleStarter::OnCreated() { _particles = GetComponent<engine::ParticleEmitter>(); }

void ParticleStarter::OnEnabled() {
  if (_particles) _particles->Play();
}

void ParticleStarter::OnDisabled() {
  if (_particles) _particles->Stop();
}

void SceneLoginLogoLoader::Describe(engine::Members<SceneLoginLogoLoader>& members) {
  members.Field("logoImage", &SceneLoginLogoLoader::logoImage);
}

void SceneLoginLogoLoader::OnCreated() {
  if (logoImage) logoImage->SetActive(false);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ParticleStarter)
ORBISK_REGISTER_COMPONENT(orbisk::SceneLoginLogoLoader)
