// CityRootBuildingsManager: the building views of the city, one per place, kept in step with the city state. A
// cell change swaps, adds or removes the view of its place and says so through its signals; many view changes in
// one frame cost one draw-order pass in the next.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "assets/resources/resource_manager.h"
#include "city/scene/city_building_template_provider.h"
#include "core/lifetime.h"
#include "core/signal.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"

namespace orbisk {

namespace engine {
class IRoutineProvider;
class SceneObject;
class TemplateLibrary;
}  // namespace engine
class BuildingComponent;
class CityBuilding;
class ClientCityManager;
class PlaceComponent;

class CityRootBuildingsManager {
 public:
  CityRootBuildingsManager(const Lifetime& lifetime, std::vector<engine::Handle<PlaceComponent>> places,
                           ClientCityManager& stateCity, engine::Handle<engine::SceneObject> container,
                           engine::Handle<engine::SceneObject> poolContainer, engine::TemplateLibrary& templates,
                           engine::IRoutineProvider& routines);
  ~CityRootBuildingsManager();
  CityRootBuildingsManager(const CityRootBuildingsManager&) = delete;
  CityRootBuildingsManager& operator=(const CityRootBuildingsManager&) = delete;

  // Creates the views of the current city state.
  void Load();

  void SubscibeOnChanged(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnBuildingStarted(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnBuildingDestroyed(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnBuildingUpgraded(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnAdded(const Lifetime& lifetime, std::function<void(CityBuilding&)> handler);
  void SubscribeOnRemove(const Lifetime& lifetime, std::function<void(int placeId)> handler);

  // Null when none.
  CityBuilding* GetBuildingByPlaceId(int placeId) const;
  // Null when none or not loaded yet.
  engine::Handle<BuildingComponent> GetBuildingComponent(int placeId) const;
  engine::Handle<PlaceComponent> GetPlaceById(int placeId) const;
  const std::vector<engine::Handle<PlaceComponent>>& Places() const { return _places; }
  // A building under construction at level 0 counts.
  bool IsBuildingAlreadyExist(BuildingType type) const;
  bool IsLastBuilding(BuildingType type) const;
  std::vector<CityBuilding*> Buildings() const;
  int LastActivePlaceId() const { return _lastActivePlaceId; }
  void SetLastActivePlaceId(int placeId) { _lastActivePlaceId = placeId; }

 private:
  void OnCellChanged(const Ref<CityCellId>& cellId, const Ref<CityCell>& cell);
  CityBuilding& Add(BuildingType type, int level, const engine::Handle<PlaceComponent>& place);
  void Remove(int placeId);
  void ScheduleSort();
  void Sort();

  LifetimeDefinition _lifetime;
  std::vector<engine::Handle<PlaceComponent>> _places;
  ClientCityManager& _stateCity;
  engine::Handle<engine::SceneObject> _container;
  engine::Handle<engine::SceneObject> _poolContainer;
  engine::IRoutineProvider& _routines;
  CityBuildingTemplateProvider _templateProvider;
  assets::ResourceManager _resourceManager;
  Signal<> _changed, _started, _destroyed, _upgraded;
  Signal<CityBuilding&> _added;
  Signal<int> _removed;
  // By place id, in the order added; an entry replaced keeps its place.
  std::vector<std::pair<int, std::unique_ptr<CityBuilding>>> _buildings;
  std::optional<LifetimeDefinition> _sortLifetime;
  int _lastActivePlaceId = 0;
};

}  // namespace orbisk
