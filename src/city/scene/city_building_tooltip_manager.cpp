/*
 * Keeps a map from place id to level flag, driven by the buildings manager's signals: an added
 * building gets a flag, a removed one loses it, and an upgrade refreshes the requirement of every
 * flag. A flag loads at once when its building already shows a view, else on the building's next
 * loaded signal. The subscriptions and the flags hang on one lifetime nested in the caller's.
 */
#include "city/scene/city_building_tooltip_manager.h"

#include "city/scene/building_level_icon_component.h"
#include "city/scene/city_building.h"
#include "city/scene/city_root_buildings_manager.h"

namespace orbisk {

CityBuildingTooltipManager::CityBuildingTooltipManager(const Lifetime& lifetime, CityRootBuildingsManager& buildings,
                                                       engine::Handle<engine::SceneObject> levelFlagContainer,
                                                       engine::Handle<BuildingLevelIconComponent> flagTemplate,
                                                       engine::Handle<engine::SceneObject> poolContainer,
                                                       engine::Handle<CityViewport> viewport,
                                                       CityTooltip::NextLevelOpen nextLevelOpen)
    : _levelFlagContainer(std::move(levelFlagContainer)),
      _poolContainer(std::move(poolContainer)),
      _templatePoolFactory(std::move(flagTemplate)),
      _lifetimeDefinition(Lifetimes::Define(lifetime, "CityBuildingTooltipManager")),
      _buildingsManager(buildings),
      _viewport(std::move(viewport)),
      _nextLevelOpen(std::move(nextLevelOpen)) {
  const Lifetime& own = _lifetimeDefinition.Lifetime();
  // The parent lifetime may end before this object is destroyed; the flags go at that moment and
  // not only in the destructor.
  own.AddAction([this] { _map.clear(); });
  _buildingsManager.SubscribeOnAdded(own, [this](CityBuilding& building) { Add(building); });
  _buildingsManager.SubscribeOnRemove(own, [this](int placeId) { Remove(placeId); });
  _buildingsManager.SubscribeOnBuildingUpgraded(own, [this] { UpdateRequirements(); });
}

// Terminating here runs the clearing action while _map still exists.
CityBuildingTooltipManager::~CityBuildingTooltipManager() { _lifetimeDefinition.Terminate(); }

void CityBuildingTooltipManager::Add(CityBuilding& building) {
  const int placeId = building.PlaceId();
  // emplace keeps an existing entry, so without this erase a second view of the place would have
  // its new flag destroyed and the reference below left dangling.
  _map.erase(placeId);
  auto tooltip = std::make_unique<CityTooltip>(_lifetimeDefinition.Lifetime(), _templatePoolFactory, building,
                                               _levelFlagContainer, _viewport, _nextLevelOpen);
  // Taken before the pointer is moved into the map; the move leaves the flag itself where it is.
  CityTooltip& flag = *tooltip;
  _map.emplace(placeId, std::move(tooltip));
  if (building.Loaded()) {
    flag.Load();
    return;
  }
  // The wait ends with the flag, which a second view of the same place replaces.
  auto once = std::make_shared<LifetimeDefinition>(Lifetimes::Define(flag.OwnLifetime(), "FirstLoad"));
  // The handler shares ownership of its own subscription's definition so that it can end it. It
  // does so before loading, and a later loaded signal does not load the flag again.
  building.SubscribeOnLoaded(once->Lifetime(), [once, &flag] {
    once->Terminate();
    flag.Load();
  });
}

void CityBuildingTooltipManager::Remove(int placeId) {
  // A place without a flag is ignored.
  if (auto found = _map.find(placeId); found != _map.end()) {
    found->second->Dispose();
    _map.erase(found);
  }
}

void CityBuildingTooltipManager::UpdatePosition() {
  for (const auto& [placeId, flag] : _map) flag->UpdatePosition();
}

void CityBuildingTooltipManager::UpdateRequirements() {
  for (const auto& [placeId, flag] : _map) flag->UpdateRequirement();
}

CityTooltip* CityBuildingTooltipManager::Find(int placeId) const {
  auto found = _map.find(placeId);
  return found == _map.end() ? nullptr : found->second.get();
}

}  // namespace orbisk
