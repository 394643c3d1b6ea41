/*
 * Drives the map view manager from the root's callbacks: creation makes it, enabling schedules its
 * load, disabling unloads it, and destruction ends the lifetime it runs under.
 */
#include "map/view/map_root.h"

#include <algorithm>

#include "engine/scene/routine.h"
#include "map/view/map_view_manager.h"

namespace orbisk {

namespace {

engine::Routine LoadAfterTwoFrames(MapViewManager& manager) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  manager.Load();
}

std::vector<MapRoot*>& Listed() {
  static std::vector<MapRoot*> roots;  // the main thread's
  return roots;
}

}  // namespace

MapRoot::MapRoot(Services services) : _services(std::move(services)) {}

MapRoot::~MapRoot() {
  if (_listed) std::erase(Listed(), this);
  if (_lifetime) _lifetime->Terminate();
}

const std::vector<MapRoot*>& MapRoot::WithViews() { return Listed(); }

void MapRoot::OnCreated() {
  _lifetime.emplace(Lifetimes::Define(_services.lifetime, "mapRoot"));
  _manager = std::make_unique<MapViewManager>(_lifetime->Lifetime(), _services.view);
  // The flag keeps a second call from listing the root twice, and spares the destructor a search
  // for a root that was never listed.
  if (!_listed) {
    _listed = true;
    Listed().push_back(this);
  }
}

void MapRoot::OnEnabled() {
  if (_manager) StartRoutine(LoadAfterTwoFrames(*_manager));
}

void MapRoot::OnDisabled() {
  // The root can go inactive before the two frames have passed, when there is nothing to unload
  // yet.
  if (_manager && _manager->Loaded()) _manager->Unload();
}

void MapRoot::OnDestroyed() {
  if (_lifetime) _lifetime->Terminate();
}

}  // namespace orbisk
