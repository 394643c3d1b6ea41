/*
 * Wires the city scene to the game services it is given and answers questions about places and
 * buildings. OnCreated collects the places, then builds the buildings manager and, when the flags
 * are set up, the tooltip manager, all on one nested lifetime; OnStart loads the buildings.
 * OnLateUpdate moves the flags when the view has changed. Building lookups pass through to the
 * buildings manager and give an empty answer while there is none. Teardown ends the lifetime
 * before it drops the managers.
 */
#include "city/scene/city_root.h"

#include <algorithm>

#include "city/scene/building_component.h"
#include "city/scene/building_level_icon_component.h"
#include "city/scene/city_building.h"
#include "city/scene/city_building_tooltip_manager.h"
#include "city/scene/city_drag_panel.h"
#include "city/scene/city_root_buildings_manager.h"
#include "city/scene/city_viewport.h"
#include "city/scene/i_city_host.h"
#include "city/scene/place_component.h"
#include "core/errors.h"
#include "engine/motion/touch_camera.h"
#include "engine/scene/move_watch.h"
#include "engine/scene/scene_object.h"
#include "gamedata/i_game_data_storage.h"
#include "gamedata/requirement.h"
#include "gamedata/requirements_manager.h"
#include "state/client_city_manager.h"

namespace orbisk {

CityRoot::CityRoot(Services services) : _services(std::move(services)) {}

// The tooltip manager was given a reference to the buildings manager, so it has to go first.
CityRoot::~CityRoot() {
  if (_lifetime) _lifetime->Terminate();
  _tooltipManager.reset();
}

void CityRoot::OnCreated() {
  if (!_services.city || !_services.templates || !_services.routines) {
    throw InvalidOperationError("The city root needs the city state, the templates and the routines");
  }
  // The city does not pan or zoom under an open window.
  if (TouchCamera) {
    // The gate keeps the host pointer and not the root, so the host has to outlive it. Without a
    // host the gate stays open.
    TouchCamera->SetUpdateGate([host = _services.host] { return !host || !host->IsWindowOpen(); });
  }
  // With no lifetime given, the nested one hangs on the eternal lifetime, and it is the root's own
  // end that terminates it.
  _lifetime = Lifetimes::Define(_services.lifetime.IsEmpty() ? Lifetime::Eternal() : _services.lifetime);
  _poolContainer = engine::SceneObject::Create("Pool", ObjectHandle());
  if (Places) {
    for (const auto& place : Places->GetComponentsInChildren<PlaceComponent>()) _places.push_back(place);
  }
  // The manager takes its own copy of the place handles, so _places has to be filled before this;
  // later changes to it would not reach the manager.
  _buildingsManager =
      std::make_unique<CityRootBuildingsManager>(_lifetime->Lifetime(), _places, *_services.city, Buildings,
                                                 _poolContainer, *_services.templates, *_services.routines);
  // Refers to the sound member instead of copying it, so a sound set after this point is the one
  // played.
  auto play = [this](const assets::AudioItemProp& sound) {
    return [this, &sound] {
      if (_services.host) _services.host->PlaySound(sound);
    };
  };
  _buildingsManager->SubscribeOnBuildingStarted(_lifetime->Lifetime(), play(_buildingStarted));
  _buildingsManager->SubscribeOnBuildingUpgraded(_lifetime->Lifetime(), play(_buildingUpgraded));
  _buildingsManager->SubscribeOnBuildingDestroyed(_lifetime->Lifetime(), play(_buildingDestroyed));
  if (LevelFlags && LevelFlagTemplate) {
    _tooltipManager = std::make_unique<CityBuildingTooltipManager>(
        _lifetime->Lifetime(), *_buildingsManager, LevelFlags, LevelFlagTemplate, _poolContainer, Viewport,
        [this](BuildingType type, int level) { return IsNextLevelOpen(type, level); });
  }
}

void CityRoot::OnLateUpdate() {
  if (!_tooltipManager || !Viewport) return;
  const Vector3 position = Viewport->Position();
  const float size = Viewport->Size();
  // A window of a new shape moves every building on the screen as a move of the camera does.
  const Vector2 screen = Viewport->Camera().Viewport();
  // The camera's place and size change only as its object moves or the viewport sizes it, and the screen's shape
  // only with the screen: asleep until one of them does.
  engine::SleepUntilMoved(*this, Viewport->Object(), Calls::LateUpdate);
  // The stored size starts at -1, so the first pass with a real camera size falls through and
  // places the flags.
  if (size == _flagsCameraSize && position.x == _flagsCameraPosition.x && position.y == _flagsCameraPosition.y &&
      screen == _flagsScreen)
    return;
  _flagsCameraPosition = position;
  _flagsCameraSize = size;
  _flagsScreen = screen;
  _tooltipManager->UpdatePosition();
}

// For level 3 this needs a descriptor of level 4 and checks the requirements of level 4. Unmet
// requirements of other kinds leave the answer true; one unmet BuildingRequirement makes it false.
bool CityRoot::IsNextLevelOpen(BuildingType type, int level) const {
  if (!_services.data || !_services.requirements || !_services.now) return false;
  if (!_services.data->GetDescriptorForBuilding(type, level + 1)) return false;
  const ValidationResult result =
      _services.requirements->ValidateBuildingRequirements(type, level + 1, _services.now());
  if (result.AreRequirementsSatisfied()) return true;
  return std::ranges::none_of(result.FailedRequirements(), [](const RequirementPtr& requirement) {
    return dynamic_cast<const BuildingRequirement*>(requirement.get()) != nullptr;
  });
}

// Load fires the added signal for each building it creates, so handlers that are to hear of them
// have to be subscribed by now.
void CityRoot::OnStart() {
  if (_buildingsManager) _buildingsManager->Load();
}

// Once the managers are gone, the building lookups answer false, null or 0. The destructor ends
// the same lifetime again, so Terminate has to bear a second call.
void CityRoot::OnDestroyed() {
  if (_lifetime) _lifetime->Terminate();
  _tooltipManager.reset();
  _buildingsManager.reset();
}

void CityRoot::ResetInputData() {
  if (TouchCamera) TouchCamera->StopScrolling();
  if (DragPanel) DragPanel->ResetInput();
}

bool CityRoot::IsBuildingAlreadyExist(BuildingType type) const {
  return _buildingsManager && _buildingsManager->IsBuildingAlreadyExist(type);
}

bool CityRoot::IsLastBuilding(BuildingType type) const {
  return _buildingsManager && _buildingsManager->IsLastBuilding(type);
}

CityBuilding* CityRoot::GetBuilding(int placeId) const {
  return _buildingsManager ? _buildingsManager->GetBuildingByPlaceId(placeId) : nullptr;
}

engine::Handle<BuildingComponent> CityRoot::GetBuildingComponent(int placeId) const {
  return _buildingsManager ? _buildingsManager->GetBuildingComponent(placeId) : engine::Handle<BuildingComponent>{};
}

engine::Handle<PlaceComponent> CityRoot::GetPlaceComponent(int placeId) const {
  for (const auto& place : _places) {
    if (place && place->PlaceID == placeId) return place;
  }
  throw KeyNotFoundError("No city place has the id " + std::to_string(placeId));
}

// 0 is the answer both without a manager and before a place was set, as the manager starts from 0
// too.
int CityRoot::LastActivePlaceID() const { return _buildingsManager ? _buildingsManager->LastActivePlaceId() : 0; }

void CityRoot::SetLastPlaceInfo(int placeId, Vector3) {
  if (_buildingsManager) _buildingsManager->SetLastActivePlaceId(placeId);
}

Ref<CityCellId> CityRoot::GetFreeCellIdForBuild(BuildingType type) const {
  if (!_services.data || _places.empty()) return {};
  BuildingSlotKind slot = _services.data->GetSlotKind(type);
  // A copy without the empty handles: the sort dereferences its entries, and _places keeps its own
  // order.
  std::vector<engine::Handle<PlaceComponent>> places;
  for (const auto& place : _places) {
    if (place) places.push_back(place);
  }
  std::ranges::stable_sort(places, [](const auto& a, const auto& b) { return a->PlaceID > b->PlaceID; });
  // With places 3, 7 and 12, where 12 has a view and 7 does not fit, the search passes both and
  // returns 3.
  for (const auto& place : places) {
    if (place->PlaceID < 0) continue;
    if (GetBuildingComponent(place->PlaceID)) continue;
    if (place->Fits(type, slot)) {
      auto id = MakeRef<CityCellId>();
      id->Id = place->PlaceID;
      return id;
    }
  }
  return {};
}

}  // namespace orbisk
