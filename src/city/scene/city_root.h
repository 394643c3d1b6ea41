// CityRoot: the root of the city scene. It owns what belongs to the city view: the places laid out under `Places`,
// the building views under `Buildings` (through the buildings manager), the camera viewport and the drag panel.
// Taps on the city enter the game here: a tap on an empty place opens the construction list, a tap on a building
// its information.
//
// What it needs from the game comes in `Services`, set before its object is first active; the manager and the
// subscriptions live on a lifetime nested in the one given there, so a restart ends them too.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "assets/audio/audio_item_prop.h"
#include "core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "gamedata/local_ticks.h"
#include "protocol/messages.h"
#include "ui/root_base.h"

namespace orbisk {

namespace engine {
class IRoutineProvider;
class SceneObject;
class TemplateLibrary;
class TouchCamera;
}  // namespace engine
class BuildingComponent;
class BuildingLevelIconComponent;
class CityBuilding;
class CityBuildingTooltipManager;
class CityDragPanel;
class CityRootBuildingsManager;
class CityViewport;
class ClientCityManager;
class ICityHost;
class IGameDataStorage;
class PlaceComponent;
class RequirementsManager;

class CityRoot : public RootBase {
 public:
  struct Services {
    Lifetime lifetime;
    ClientCityManager* city = nullptr;
    const IGameDataStorage* data = nullptr;
    engine::TemplateLibrary* templates = nullptr;
    engine::IRoutineProvider* routines = nullptr;
    ICityHost* host = nullptr;
    // Whether the scene shows the buildings' level flags (an overlay canvas with a text per building), and what the
    // flags judge the next levels by; without the requirements every flag stays blue.
    bool levelFlags = false;
    const RequirementsManager* requirements = nullptr;
    std::function<LocalTicks()> now;
  };

  explicit CityRoot(Services services);
  ~CityRoot() override;

  engine::Handle<engine::SceneObject> Places;
  engine::Handle<engine::SceneObject> Buildings;
  engine::Handle<CityViewport> Viewport;
  engine::Handle<CityDragPanel> DragPanel;
  engine::Handle<engine::TouchCamera> TouchCamera;
  // The overlay's rectangle that the level flags are anchored in, and the flag they are cloned from; without them
  // the city shows no flags.
  engine::Handle<engine::SceneObject> LevelFlags;
  engine::Handle<BuildingLevelIconComponent> LevelFlagTemplate;
  assets::AudioItemProp _buildingStarted, _buildingUpgraded, _buildingDestroyed;

  ICityHost* Host() const { return _services.host; }
  // Null before the root's object was first active.
  CityRootBuildingsManager* BuildingsManager() const { return _buildingsManager.get(); }
  // Null without the flags' overlay.
  CityBuildingTooltipManager* TooltipManager() const { return _tooltipManager.get(); }
  // Whether a building's next level could be started as far as the other buildings go: below its last level, and
  // either every requirement met or none of the unmet ones another building.
  bool IsNextLevelOpen(BuildingType type, int level) const;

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
  void OnLateUpdate() override;

 private:
  Services _services;
  std::optional<LifetimeDefinition> _lifetime;
  std::unique_ptr<CityRootBuildingsManager> _buildingsManager;
  std::unique_ptr<CityBuildingTooltipManager> _tooltipManager;
  // The camera's place and size when the flags were last placed.
  Vector3 _flagsCameraPosition{};
  float _flagsCameraSize = -1;
  Vector2 _flagsScreen;
  std::vector<engine::Handle<PlaceComponent>> _places;
  engine::Handle<engine::SceneObject> _poolContainer;
};

}  // namespace orbisk
