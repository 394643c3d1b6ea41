#include "map/view/map_root.h"

#include <algorithm>

#include "engine/scene/routine.h"
#include "engine/scene/stage.h"
#include "map/view/map_view_manager.h"

namespace orbisk {

namespace {

engine::Routine LoadAfterTwoFrames(MapViewManager& manager) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  manager.Load();
}

struct RootsWithViews {
  std::vector<MapRoot*> roots;
};

}  // namespace

MapRoot::MapRoot(Services services) : _services(std::move(services)) {}

MapRoot::~MapRoot() {
  if (_listedOn) std::erase(_listedOn->Local<RootsWithViews>().roots, this);
  if (_lifetime) _lifetime->Terminate();
}

const std::vector<MapRoot*>& MapRoot::WithViews(engine::Stage& stage) { return stage.Local<RootsWithViews>().roots; }

void MapRoot::OnCreated() {
  _lifetime.emplace(Lifetimes::Define(_services.lifetime, "mapRoot"));
  _manager = std::make_unique<MapViewManager>(_lifetime->Lifetime(), _services.view);
  if (!_listedOn) {
    _listedOn = &Stage();
    _listedOn->Local<RootsWithViews>().roots.push_back(this);
  }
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
