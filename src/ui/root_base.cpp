/*
 * Switches a scene's child roots on and off together and unloads the scene that holds the root.
 */
#include "ui/root_base.h"

#include <typeinfo>

#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void RootBase::Describe(engine::Members<RootBase>& members) {
  members.Field("hud", &RootBase::hud).Field("mainCamera", &RootBase::mainCamera);
}

void RootBase::Switch(bool active) {
  // typeid gives the object's run-time class, so this holds for a plain RootBase and fails for any
  // subclass.
  if (typeid(*this) == typeid(RootBase)) Object().SetActive(active);
  for (const auto& root : _roots) {
    if (root) root->SetActive(active);
  }
}

void RootBase::AddChild(const engine::Handle<engine::SceneObject>& object) {
  if (object) _roots.push_back(object);
}

void RootBase::Unload() {
  // The children are switched off while the scene is still loaded.
  Deactivate();
  Stage().UnloadScene(Object().Scene());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::RootBase)
