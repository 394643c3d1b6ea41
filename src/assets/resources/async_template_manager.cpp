#include "assets/resources/async_template_manager.h"

#include "engine/scene/scene_object.h"

namespace orbisk::assets {

AsyncTemplateManager::AsyncTemplateManager(const Lifetime& lifetime, IResourcePathProvider& paths,
                                           AsyncBundleManager& bundles, engine::TemplateLibrary& library,
                                           engine::IRoutineProvider& routines)
    : _lifetime(lifetime),
      _paths(paths),
      _bundles(bundles),
      _library(library),
      _routines(routines),
      _holder(engine::SceneObject::Create("BundleTemplates")) {
  _holder->SetActive(false);
  // The templates outlive every scene, as the manager does: one made in the scene then shown went with it when the
  // scene was left, while its loaded pool, with nothing left to copy, stayed on.
  _holder->KeepAcrossLoads();
}

AsyncTemplateManager::~AsyncTemplateManager() {
  if (_holder) _holder->Destroy();
}

AsyncTemplate& AsyncTemplateManager::GetTemplate(const std::string& name) {
  auto& made = _templates[name];
  if (!made) {
    made = std::make_unique<AsyncTemplate>(_lifetime, _paths.Get(name), _bundles, _library, _routines, _holder);
  }
  return *made;
}

}  // namespace orbisk::assets
