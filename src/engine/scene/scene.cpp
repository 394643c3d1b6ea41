/*
 * Hands out a scene's roots as handles while the scene keeps owning them.
 */
#include "engine/scene/scene.h"

#include "engine/scene/scene_object.h"

namespace orbisk::engine {

Scene::Scene(engine::Stage& stage, std::string name, bool survivors)
    : _stage(stage), _name(std::move(name)), _survivors(survivors) {}

// Defined here, where SceneObject is complete, as destroying the unique_ptrs needs.
Scene::~Scene() = default;

std::vector<Handle<SceneObject>> Scene::Roots() const {
  std::vector<Handle<SceneObject>> roots;
  roots.reserve(_roots.size());
  for (const auto& root : _roots) roots.push_back(HandleOf(*root));
  return roots;
}

}  // namespace orbisk::engine
