#include "map/view/map_root.h"

#include "engine/scene/routine.h"
#include "map/view/map_view_manager.h"

namespace orbisk {

namespace {

engine::Routine LoadAfterTwoFrames(MapViewManager& manager) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  manager.Load();
}

}  // namespace

MapRoot::MapRoot(Services services) : _services(std::move(services)) {}

MapRoot::~MapRoot() {
  if (_lifetime) _lifetime->Terminate();
}

void MapRoot::OnCreated() {
  _lifetime.emplace(Lifetimes::Define(_services.lifetime, "mapRoot"));
  _manager = std::make_unique<MapViewManager>(_lifetime->Lifetime(), _services.view);
}

void MapRoot::OnEnabled() {
  if (_manager) StartRoutine(LoadAfterTwoFrames(*_manager));
}

void MapRoot::OnDisabled() {
  if (_manager && _manager->Loaded()) _manager->Unload();
}

void MapRoot::OnDestroyed() {
  if (_lifetime) _lifetime->Terminate();
}

}  // namespace orbisk
