/*
 * Keeps a list of buildings by place id and changes it in answer to the city state. Load fills it
 * from the cells; after that OnCellChanged turns a cell's new state into an added building, an
 * upgrade, an animation or a removal, and fires the matching signals. A building's view change
 * leads through ScheduleSort to Sort a frame later. The signals, the buildings and the pending
 * sort hang on one nested lifetime, whose end clears the buildings and then disposes of the
 * resources.
 */
#include "city/scene/city_root_buildings_manager.h"

#include <algorithm>

#include "city/scene/building_component.h"
#include "city/scene/city_building.h"
#include "city/scene/place_component.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "state/client_city_manager.h"

namespace orbisk {

CityRootBuildingsManager::CityRootBuildingsManager(
    const Lifetime& lifetime, std::vector<engine::Handle<PlaceComponent>> places, ClientCityManager& stateCity,
    engine::Handle<engine::SceneObject> container, engine::Handle<engine::SceneObject> poolContainer,
    engine::TemplateLibrary& templates, engine::IRoutineProvider& routines)
    : _lifetime(Lifetimes::Define(lifetime)),
      _places(std::move(places)),
      _stateCity(stateCity),
      _container(std::move(container)),
      _poolContainer(std::move(poolContainer)),
      _routines(routines),
      _resourceManager(templates, routines),
      _changed(_lifetime.Lifetime()),
      _started(_lifetime.Lifetime()),
      _destroyed(_lifetime.Lifetime()),
      _upgraded(_lifetime.Lifetime()),
      _added(_lifetime.Lifetime()),
      _removed(_lifetime.Lifetime()) {
  // Changes are heard from here on, even before Load. If one has already created a view, Load
  // replaces it through Add.
  _stateCity.ListenCityCellChange(
      _lifetime.Lifetime(), [this](const Ref<CityCellId>& id, const Ref<CityCell>& cell) { OnCellChanged(id, cell); });
  _lifetime.Lifetime().AddAction([this] {
    // The buildings' lifetimes are nested in this one and end with it; their views go back to the templates.
    auto buildings = std::move(_buildings);
    // The member list is already empty here, so a lookup made while a building ends finds nothing
    // instead of one half gone.
    buildings.clear();
    // The buildings were handed this resource manager, so it goes only after the last of them.
    _resourceManager.Dispose();
  });
}

// Ends the lifetime while the members still exist, because the action added in the constructor
// works on them.
CityRootBuildingsManager::~CityRootBuildingsManager() { _lifetime.Terminate(); }

// Fires last in a handled cell change, after the more specific signals. Load does not fire it.
void CityRootBuildingsManager::SubscibeOnChanged(const Lifetime& lifetime, std::function<void()> handler) {
  _changed.Subscribe(lifetime, std::move(handler));
}
void CityRootBuildingsManager::SubscribeOnBuildingStarted(const Lifetime& lifetime, std::function<void()> handler) {
  _started.Subscribe(lifetime, std::move(handler));
}
void CityRootBuildingsManager::SubscribeOnBuildingDestroyed(const Lifetime& lifetime, std::function<void()> handler) {
  _destroyed.Subscribe(lifetime, std::move(handler));
}
void CityRootBuildingsManager::SubscribeOnBuildingUpgraded(const Lifetime& lifetime, std::function<void()> handler) {
  _upgraded.Subscribe(lifetime, std::move(handler));
}
// Fires for loaded and replaced buildings as well as new ones, once the building is in the list
// and has been given its level.
void CityRootBuildingsManager::SubscribeOnAdded(const Lifetime& lifetime, std::function<void(CityBuilding&)> handler) {
  _added.Subscribe(lifetime, std::move(handler));
}
// The handler gets the place id when the building is already gone, so looking it up there returns
// null.
void CityRootBuildingsManager::SubscribeOnRemove(const Lifetime& lifetime, std::function<void(int)> handler) {
  _removed.Subscribe(lifetime, std::move(handler));
}

// The pointer survives growth of the list, since the entries own their buildings through
// unique_ptr, but not the replacement or removal of that building.
CityBuilding* CityRootBuildingsManager::GetBuildingByPlaceId(int placeId) const {
  auto it = std::ranges::find(_buildings, placeId, &std::pair<int, std::unique_ptr<CityBuilding>>::first);
  return it == _buildings.end() ? nullptr : it->second.get();
}

engine::Handle<BuildingComponent> CityRootBuildingsManager::GetBuildingComponent(int placeId) const {
  CityBuilding* building = GetBuildingByPlaceId(placeId);
  return building && building->Loaded() ? building->GetBuildingComponent() : engine::Handle<BuildingComponent>{};
}

engine::Handle<PlaceComponent> CityRootBuildingsManager::GetPlaceById(int placeId) const {
  for (const auto& place : _places) {
    if (place && place->PlaceID == placeId) return place;
  }
  return {};
}

std::vector<CityBuilding*> CityRootBuildingsManager::Buildings() const {
  std::vector<CityBuilding*> buildings;
  buildings.reserve(_buildings.size());
  for (const auto& [id, building] : _buildings) buildings.push_back(building.get());
  return buildings;
}

bool CityRootBuildingsManager::IsBuildingAlreadyExist(BuildingType type) const {
  return std::ranges::any_of(_buildings, [type](const auto& entry) { return entry.second->GetBuildingType() == type; });
}

// True for exactly one building of the type: none gives false, and so do two.
bool CityRootBuildingsManager::IsLastBuilding(BuildingType type) const {
  return std::ranges::count_if(_buildings,
                               [type](const auto& entry) { return entry.second->GetBuildingType() == type; }) == 1;
}

void CityRootBuildingsManager::Load() {
  for (const auto& place : _places) {
    if (!place) continue;
    int id = place->PlaceID;
    // The id becomes an index into the cells below, so one outside 0 to CellCount - 1 is skipped.
    if (id < 0 || id >= ClientCityManager::CellCount) continue;
    const Ref<CityCell>& cell = _stateCity.Cells()[static_cast<size_t>(id)];
    if (!cell) continue;
    place->SetState(cell->State);
    if (cell->Building) {
      place->SetCollider(false);
      Add(cell->Building->BuildingType, cell->Building->Level, place);
    }
  }
}

CityBuilding& CityRootBuildingsManager::Add(BuildingType type, int level, const engine::Handle<PlaceComponent>& place) {
  auto building = std::make_unique<CityBuilding>(_templateProvider, _resourceManager, type, place, _container,
                                                 _lifetime.Lifetime());
  CityBuilding& added = *building;
  // Subscribed before UpgradeToLevel is called below, so a view change during that call already
  // schedules a sort.
  building->SubscribeOnViewChanged(_lifetime.Lifetime(), [this] { ScheduleSort(); });
  int id = place->PlaceID;
  auto it = std::ranges::find(_buildings, id, &std::pair<int, std::unique_ptr<CityBuilding>>::first);
  if (it != _buildings.end()) {
    // The replaced view goes first, so that its end does not reopen the place after the new one took it.
    it->second.reset();
    it->second = std::move(building);
  } else {
    _buildings.emplace_back(id, std::move(building));
  }
  // The building is in the list by now, so code reached from this call or from the added signal
  // can find it by its place id.
  added.UpgradeToLevel(level);
  _added.Fire(added);
  return added;
}

// The entry leaves the list before the building is disposed of, and the signals fire after both. A
// place without a building returns early, so a repeated removal stays silent.
void CityRootBuildingsManager::Remove(int placeId) {
  auto it = std::ranges::find(_buildings, placeId, &std::pair<int, std::unique_ptr<CityBuilding>>::first);
  if (it == _buildings.end()) return;
  auto building = std::move(it->second);
  _buildings.erase(it);
  building->Dispose();
  building.reset();
  _removed.Fire(placeId);
  _destroyed.Fire();
}

void CityRootBuildingsManager::OnCellChanged(const Ref<CityCellId>& cellId, const Ref<CityCell>& cell) {
  if (!cellId || !cell) return;
  auto place = GetPlaceById(cellId->Id);
  if (!place) return;
  // Looked up before the switch, which chooses between changing a standing building and creating
  // one. The pointer must not be used after Remove or Add, as either can destroy the building.
  CityBuilding* building = GetBuildingByPlaceId(cellId->Id);
  place->SetState(cell->State);
  auto addFromCell = [&] {
    if (!cell->Building) return;
    place->placeState = PlaceState::Taken;
    Add(cell->Building->BuildingType, cell->Building->Level, place);
  };
  switch (cell->State) {
    case BuildingCellState::EmptyCell: Remove(cellId->Id); break;
    case BuildingCellState::Normal:
      if (!building) {
        addFromCell();
        // For a place with a level 3 building, a Normal cell at level 4 takes the other branch
        // instead, and the upgraded signal fires only if UpgradeToLevel returns true.
        _started.Fire();
      } else if (cell->Building && building->UpgradeToLevel(cell->Building->Level)) {
        _upgraded.Fire();
      }
      break;
    case BuildingCellState::Upgrading:
      if (building) {
        building->StartBuildAnimation();
      } else {
        addFromCell();
      }
      _started.Fire();
      break;
    case BuildingCellState::Deconstructing:
      if (building) building->StartBuildAnimation();
      break;
    default: break;
  }
  // Reached for states without a case of their own too, so listeners hear of each change to a
  // known place.
  _changed.Fire();
}

void CityRootBuildingsManager::ScheduleSort() {
  // A pass already waiting covers this change as well: five views changing in one frame start one
  // routine.
  if (_sortLifetime && !_sortLifetime->IsTerminated()) return;
  const auto& sorting = _sortLifetime.emplace(Lifetimes::Define(_lifetime.Lifetime()));
  // The manager comes in as a parameter and not as a capture: the lambda object is gone when this
  // method returns, while the coroutine is still waiting for the next frame.
  auto routine = [](CityRootBuildingsManager& self) -> engine::Routine {
    co_await engine::NextFrame{};
    self.Sort();
  };
  engine::RoutineHandle handle = _routines.StartRoutine(routine(*this));
  // Stops the routine if the manager's lifetime ends first, so that it does not wake up on a
  // destroyed manager.
  sorting.Lifetime().AddAction([handle] { handle.Stop(); });
}

void CityRootBuildingsManager::Sort() {
  // Cleared before the orders are set, so a view change from here on can schedule a new pass.
  if (auto sorting = std::exchange(_sortLifetime, std::nullopt)) sorting->Terminate();
  std::vector<engine::Handle<BuildingComponent>> views;
  for (const auto& [id, building] : _buildings) {
    // A building that is still loading has no view to order and is left out of this pass.
    if (building->Loaded() && building->GetBuildingComponent()) views.push_back(building->GetBuildingComponent());
  }
  // Views at heights 2, -1 and 0.5 get the orders 0, 2 and 1. Equal heights keep the order of the
  // list, so their order does not flip from pass to pass.
  std::ranges::stable_sort(views, [](const auto& a, const auto& b) { return a->YPosition() > b->YPosition(); });
  for (size_t i = 0; i < views.size(); ++i) views[i]->SetOrder(static_cast<int>(i));
}

}  // namespace orbisk
