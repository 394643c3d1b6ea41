// CityRoot: the root of the city scene. It owns what belongs to the city view: the places laid out under `Places`,
// the building views under `Buildings` (through the buildings manager), the camera viewport and the drag panel.
// Taps on the city enter the game here: a tap on an empty place opens the construction list, a tap on a building
// its information.
//
// What it needs from the game comes in `Services`, set before its object is first active; the manager and the
// subscriptions live on a lifetime nested in the one given there, so a restart ends them too.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "assets/audio/audio_item_prop.h"
#include "core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"

namespace orbisk {

namespace engine {
class IRoutineProvider;
class SceneObject;
class TemplateLibrary;
class TouchCamera;
}  // namespace engine
class BuildingComponent;
class CityBuilding;
class CityDragPanel;
class CityRootBuildingsManager;
class CityViewport;
class ClientCityManager;
class ICityHost;
class IGameDataStorage;
class PlaceComponent;

class CityRoot : public engine::Component {
 public:
  struct Services {
    Lifetime lifetime;
    ClientCityManager* city = nullptr;
    const IGameDataStorage* data = nullptr;
    engine::TemplateLibrary* templates = nullptr;
    engine::IRoutineProvider* routines = nullptr;
    ICityHost* host = nullptr;
  };

  explicit CityRoot(Services services);
  ~CityRoot() override;

  engine::Handle<engine::SceneObject> Places;
  engine::Handle<engine::SceneObject> Buildings;
  engine::Handle<CityViewport> Viewport;
  engine::Handle<CityDragPanel> DragPanel;
  engine::Handle<engine::TouchCamera> TouchCamera;
  assets::AudioItemProp _buildingStarted, _buildingDestroyed;

  ICityHost* Host() const { return _services.host; }
  // Null before the root's object was first active.
  CityRootBuildingsManager* BuildingsManager() const { return _buildingsManager.get(); }

  // Stops the touch camera's glide and forgets the drag panel's pointers; the UI calls it when the HUD shows again.
  void ResetInputData();
  bool IsBuildingAlreadyExist(BuildingType type) const;
  bool IsLastBuilding(BuildingType type) const;
  CityBuilding* GetBuilding(int placeId) const;
  engine::Handle<BuildingComponent> GetBuildingComponent(int placeId) const;
  // KeyNotFoundError for an id that no place has.
  engine::Handle<PlaceComponent> GetPlaceComponent(int placeId) const;
  int LastActivePlaceID() const;
  // The position is not kept.
  void SetLastPlaceInfo(int placeId, Vector3 placePosition);
  // From the largest place id down, the first place without a building view that is reserved for the type or whose
  // slot the type fits; null when none.
  Ref<CityCellId> GetFreeCellIdForBuild(BuildingType type) const;

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  Services _services;
  std::optional<LifetimeDefinition> _lifetime;
  std::unique_ptr<CityRootBuildingsManager> _buildingsManager;
  std::vector<engine::Handle<PlaceComponent>> _places;
  engine::Handle<engine::SceneObject> _poolContainer;
};

}  // namespace orbisk
