#include "map/view/map_scene.h"

#include "engine/scene/scene_object.h"

namespace orbisk {

engine::Handle<MapRoot> MapScene::Build(MapRoot::Services services) {
  auto object = engine::SceneObject::Create("KingdomRoot");
  object->SetActive(false);
  auto root = object->AddComponent<MapRoot>(std::move(services));
  object->SetActive(true);
  return root;
}

}  // namespace orbisk
