/*
 * Builds the "Map" object and its named children once, as parents for the parts of the map view.
 * They outlast scene loads and go when the given lifetime ends.
 */
#include "map/view/map_transform_provider.h"

#include "engine/ui/canvas.h"

namespace orbisk {

MapTransformProvider::MapTransformProvider(const Lifetime& lifetime) {
  _root = engine::SceneObject::Create("Map");
  _root->KeepAcrossLoads();
  const auto child = [this](const char* name) { return engine::SceneObject::Create(name, _root); };
  _cells = child("Cells");
  _pool = child("Pool");
  _pool->SetActive(false);
  _marches = child("Marches");
  _marchLines = child("MarchLines");
  _decor = child("Decor");
  _bookmark = child("Bookmark");
  _backgrounds = child("Backgrounds");
  // Slightly lower than its siblings, which stay at their default height, so the backgrounds do
  // not share a plane with them.
  _backgrounds->Transform().SetLocalPosition({0, -0.01f, 0});
  _sky = child("Sky");
  _snow = child("Snow");
  _ray = child("Ray");
  _wind = child("Wind");
  _tornado = child("Tornado");
  _hallRegion = child("AllianceHallRegion");
  _elements = child("ElementsTransform");
  _shootback = child("Shootback");
  _guiPool = engine::SceneObject::CreateRect("GUIPool", _root);
  _guiPool->AddComponent<engine::ui::Canvas>()->SetEnabled(false);

  // Captures the handle by value rather than this, so the cleanup does not rely on the provider
  // still existing.
  lifetime.AddAction([root = _root] {
    if (root) root->Destroy();
  });
}

void MapTransformProvider::Move(engine::SceneObject& object, const engine::Handle<engine::SceneObject>& parent) {
  object.SetParent(parent);
}

}  // namespace orbisk
