// MapTransformProvider: the scene parents of everything the map draws, under one root "Map" kept across scene
// loads. Idle pooled instances wait under the inactive "Pool" and idle labels under "GUIPool" (a rectangle with a
// disabled canvas): hiding is re-parenting there, never deactivating the instance itself. The hierarchy lives until
// the game context's lifetime ends.
#pragma once

#include "core/lifetime.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace orbisk {

class MapTransformProvider {
 public:
  // Builds the hierarchy now; it is destroyed when `lifetime` (the game context's) ends.
  explicit MapTransformProvider(const Lifetime& lifetime);
  void Dispose() {}

  const engine::Handle<engine::SceneObject>& RootTransform() const noexcept { return _root; }
  const engine::Handle<engine::SceneObject>& CellTransform() const noexcept { return _cells; }
  const engine::Handle<engine::SceneObject>& PoolTransform() const noexcept { return _pool; }
  const engine::Handle<engine::SceneObject>& MarchTransform() const noexcept { return _marches; }
  const engine::Handle<engine::SceneObject>& MarchLineTransform() const noexcept { return _marchLines; }
  const engine::Handle<engine::SceneObject>& DecorTransform() const noexcept { return _decor; }
  const engine::Handle<engine::SceneObject>& BookmarkTransform() const noexcept { return _bookmark; }
  const engine::Handle<engine::SceneObject>& BackgruoundsTransform() const noexcept { return _backgrounds; }
  const engine::Handle<engine::SceneObject>& SkyTransform() const noexcept { return _sky; }
  const engine::Handle<engine::SceneObject>& SnowTransform() const noexcept { return _snow; }
  const engine::Handle<engine::SceneObject>& RayTransform() const noexcept { return _ray; }
  const engine::Handle<engine::SceneObject>& WindTransform() const noexcept { return _wind; }
  const engine::Handle<engine::SceneObject>& TornadoTransform() const noexcept { return _tornado; }
  const engine::Handle<engine::SceneObject>& AllianceHallRegionTransform() const noexcept { return _hallRegion; }
  const engine::Handle<engine::SceneObject>& ElementsTransform() const noexcept { return _elements; }
  const engine::Handle<engine::SceneObject>& ShootBackTransform() const noexcept { return _shootback; }
  const engine::Handle<engine::SceneObject>& GuiPoolTransform() const noexcept { return _guiPool; }

  void AddToRoot(engine::SceneObject& object) const { Move(object, _root); }
  void AddToCell(engine::SceneObject& object) const { Move(object, _cells); }
  void AddToMarch(engine::SceneObject& object) const { Move(object, _marches); }
  void AddToMarchLine(engine::SceneObject& object) const { Move(object, _marchLines); }
  void AddToPool(engine::SceneObject& object) const { Move(object, _pool); }
  void AddToGuiPool(engine::SceneObject& object) const { Move(object, _guiPool); }

 private:
  static void Move(engine::SceneObject& object, const engine::Handle<engine::SceneObject>& parent);

  engine::Handle<engine::SceneObject> _root, _cells, _pool, _marches, _marchLines, _decor, _bookmark, _backgrounds,
      _sky, _snow, _ray, _wind, _tornado, _hallRegion, _elements, _shootback, _guiPool;
};

}  // namespace orbisk
