// CityBuilding: the view of one building on its place. It shows the template of the building's level band, swaps
// it when the level moves into another band (the old view stays until the new one has arrived), and shows the
// building animation while the cell is being built, upgraded or demolished.
//
// States: no view; loading (a previous view may still show); shown, with or without the animation. Its lifetime is
// nested in the manager's; ending it (Dispose) ends the pending load, the view and the animation, and makes the
// place tappable again.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/lifetime.h"
#include "core/signal.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"

namespace orbisk {

namespace assets {
class ResourceManager;
class ResourceResult;
}  // namespace assets
namespace engine {
class SceneObject;
}
class BuildingComponent;
class CityBuildingTemplateProvider;
class PlaceComponent;

class CityBuilding {
 public:
  CityBuilding(const CityBuildingTemplateProvider& templates, assets::ResourceManager& resources, BuildingType type,
               engine::Handle<PlaceComponent> place, engine::Handle<engine::SceneObject> container,
               const Lifetime& lifetime);
  CityBuilding(const CityBuilding&) = delete;
  CityBuilding& operator=(const CityBuilding&) = delete;
  ~CityBuilding();

  BuildingType GetBuildingType() const { return _buildingType; }
  int PlaceId() const;
  const engine::Handle<PlaceComponent>& Place() const { return _place; }
  // -1 until the first level is set.
  int Level() const { return _level; }
  // A view is shown.
  bool Loaded() const;
  // Null while no view is shown.
  engine::Handle<BuildingComponent> GetBuildingComponent() const { return _buildingComponent; }
  bool IsBuildAnimationShown() const;

  // Stops the building animation; false when the level is the current one, else loads its view and fires level
  // changed.
  bool UpgradeToLevel(int level);
  // Wishes the animation; it shows once a view does.
  void StartBuildAnimation();
  void StopBuildAnimation();
  void StopLoading();
  void Dispose();

  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnLevelChanged(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnViewChanged(const Lifetime& lifetime, std::function<void()> handler);
  // A tap on the view: the building's information, and the tutorial told.
  void OnClick();

 private:
  void Load();
  void Unload();
  void ShowView(assets::ResourceResult& result);

  const CityBuildingTemplateProvider& _templateProvider;
  assets::ResourceManager& _resourceManager;
  BuildingType _buildingType;
  engine::Handle<PlaceComponent> _place;
  engine::Handle<engine::SceneObject> _container;
  Lifetime _lifetime;
  LifetimeDefinition _lifetimeDefinition;
  Signal<> _onLoaded, _onLevelChanged, _onViewChanged;
  int _level = -1;
  std::string _path;
  engine::Handle<engine::SceneObject> _buildTool;
  std::optional<LifetimeDefinition> _buildAnimtionLifetimeDefinition, _loadViewLifetimeDefinition,
      _viewLifetimeDefinition;
  bool _needShowBuildingAnimation = false;
  engine::Handle<BuildingComponent> _buildingComponent;
};

}  // namespace orbisk
