/*
 * Keeps one lazily made result per path, all sharing an inactive holder object that is destroyed
 * with the manager.
 */
#include "assets/resources/resource_manager.h"

#include "engine/scene/scene_object.h"

namespace orbisk::assets {

ResourceManager::ResourceManager(engine::TemplateLibrary& library, engine::IRoutineProvider& routines)
    : _library(library), _routines(routines), _holder(engine::SceneObject::Create("ResourceTemplates")) {
  _holder->SetActive(false);
}

ResourceManager::~ResourceManager() {
  if (_holder) _holder->Destroy();
}

ResourceResult& ResourceManager::GetTemplate(const std::string& path) {
  auto& result = _results[path];
  if (!result) result = std::make_unique<ResourceResult>(path, _library, _routines, _holder);
  return *result;
}

void ResourceManager::Collect() {
  for (auto& [path, result] : _results) result->Collect();
}

// The entries stay in the map, so references given out by GetTemplate still point at the same
// results afterwards.
void ResourceManager::Dispose() {
  for (auto& [path, result] : _results) result->Dispose();
}

}  // namespace orbisk::assets
