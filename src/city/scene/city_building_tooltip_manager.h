// CityBuildingTooltipManager: one level flag per building view of the buildings manager, on the city's overlay.
// Flags come and go with the buildings, follow them when the camera moves (UpdatePosition, called by the root), and
// are all recoloured when any building is upgraded.
#pragma once

#include <map>
#include <memory>

#include "city/scene/city_tooltip.h"
#include "core/lifetime.h"

namespace orbisk {

class CityRootBuildingsManager;

class CityBuildingTooltipManager {
 public:
  CityBuildingTooltipManager(const Lifetime& lifetime, CityRootBuildingsManager& buildings,
                             engine::Handle<engine::SceneObject> levelFlagContainer,
                             engine::Handle<BuildingLevelIconComponent> flagTemplate,
                             engine::Handle<engine::SceneObject> poolContainer, engine::Handle<CityViewport> viewport,
                             CityTooltip::NextLevelOpen nextLevelOpen);
  CityBuildingTooltipManager(const CityBuildingTooltipManager&) = delete;
  CityBuildingTooltipManager& operator=(const CityBuildingTooltipManager&) = delete;
  ~CityBuildingTooltipManager();

  void Add(CityBuilding& building);
  void UpdatePosition();
  // The flag of a place; null when it has none.
  CityTooltip* Find(int placeId) const;

 private:
  void Remove(int placeId);
  void UpdateRequirements();

  engine::Handle<engine::SceneObject> _levelFlagContainer, _poolContainer;
  std::map<int, std::unique_ptr<CityTooltip>> _map;
  CityTooltip::Pool _templatePoolFactory;
  LifetimeDefinition _lifetimeDefinition;
  CityRootBuildingsManager& _buildingsManager;
  engine::Handle<CityViewport> _viewport;
  CityTooltip::NextLevelOpen _nextLevelOpen;
};

}  // namespace orbisk
