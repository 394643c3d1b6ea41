// CityTooltip: the level flag of one building, on the city's overlay. It shows once the building has a view and a
// level above 0, follows the building's flag point on the screen, and turns red while the next level could be
// started as far as the other buildings go. Ending its lifetime (Dispose, or the manager's end) gives its flag
// back to the pool.
#pragma once

#include <functional>
#include <optional>

#include "city/scene/building_level_icon_component.h"
#include "core/lifetime.h"
#include "core/vectors.h"
#include "engine/scene/handle.h"
#include "engine/templates/template_pool_factory.h"
#include "protocol/messages.h"

namespace orbisk {

class BuildingLevelIconComponent;
class CityBuilding;
class CityViewport;

class CityTooltip {
 public:
  // Whether the next level of a building could be started as far as the other buildings go.
  using NextLevelOpen = std::function<bool(BuildingType type, int level)>;
  using Pool = engine::TemplatePoolFactory<BuildingLevelIconComponent>;

  CityTooltip(const Lifetime& lifetime, Pool& pool, CityBuilding& building,
              engine::Handle<engine::SceneObject> container, engine::Handle<CityViewport> viewport,
              NextLevelOpen nextLevelOpen);
  CityTooltip(const CityTooltip&) = delete;
  CityTooltip& operator=(const CityTooltip&) = delete;
  // A flag that goes away unsubscribes and gives its flag back, as Dispose does.
  ~CityTooltip() { Dispose(); }

  void Load();
  void Update();
  void UpdatePosition();
  void UpdateRequirement();
  void Dispose();

  bool Loaded() const noexcept { return _loaded; }
  // Ends with Dispose or with the flag.
  const Lifetime& OwnLifetime() const noexcept { return _lifetimeDefinition.Lifetime(); }
  const engine::Handle<BuildingLevelIconComponent>& Instance() const noexcept { return _instance; }

 private:
  void Unload();
  // How far the flag moves, from its point shown at `screen` (pixels), to keep clear of the HUD's panels.
  Vector2 Aside(Vector2 screen) const;

  CityBuilding& _building;
  engine::Handle<engine::SceneObject> _container;
  Pool& _templatePoolFactory;
  engine::Handle<CityViewport> _viewport;
  NextLevelOpen _nextLevelOpen;
  engine::Handle<BuildingLevelIconComponent> _instance;
  LifetimeDefinition _lifetimeDefinition;
  bool _loaded = false;
};

}  // namespace orbisk
