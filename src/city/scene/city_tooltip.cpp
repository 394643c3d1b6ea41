/*
 * Ties one pooled flag to one building and keeps it at that building's point on the screen. Load
 * takes the flag from the pool, Update refreshes its number, colour and visibility, and
 * UpdatePosition places it. Building events arrive through a lifetime nested in the caller's,
 * whose end also runs Unload.
 */
#include "city/scene/city_tooltip.h"

#include <vector>

#include "city/scene/building_component.h"
#include "city/scene/building_level_icon_component.h"
#include "city/scene/city_building.h"
#include "city/scene/city_viewport.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/keep_clear.h"
#include "ui/behaviours/world_cover.h"

namespace orbisk {

CityTooltip::CityTooltip(const Lifetime& lifetime, Pool& pool, CityBuilding& building,
                         engine::Handle<engine::SceneObject> container, engine::Handle<CityViewport> viewport,
                         NextLevelOpen nextLevelOpen)
    : _building(building),
      _container(std::move(container)),
      _templatePoolFactory(pool),
      _viewport(std::move(viewport)),
      _nextLevelOpen(std::move(nextLevelOpen)),
      _lifetimeDefinition(Lifetimes::Define(lifetime, "CityTooltip")) {
  const Lifetime& own = _lifetimeDefinition.Lifetime();
  own.AddAction([this] { Unload(); });
  _building.SubscribeOnLoaded(own, [this] { Update(); });
  _building.SubscribeOnLevelChanged(own, [this] { Update(); });
}

void CityTooltip::Load() {
  // A second call keeps the flag already taken. After the lifetime has ended none is taken, since
  // the action that gives it back has already run.
  if (_loaded || _lifetimeDefinition.Lifetime().IsTerminated()) return;
  _instance = _templatePoolFactory.Instantiate(_container);
  if (!_instance) return;
  _instance->Object().SetActive(true);
  auto& rect = _instance->Transform();
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({_instance->flagWidth, _instance->flagHeight});
  // Set before Update, because UpdatePosition returns early while it is false.
  _loaded = true;
  Update();
}

void CityTooltip::Update() {
  if (!_instance) return;
  UpdateRequirement();
  _instance->SetLevelNumber(_building.Level());
  _instance->Object().SetActive(_building.Level() > 0);
  UpdatePosition();
}

void CityTooltip::UpdatePosition() {
  if (!_loaded || !_instance || !_building.Loaded() || !_viewport) return;
  auto view = _building.GetBuildingComponent();
  if (!view) return;
  auto point = view->LevelIconPoint();
  if (!point) return;
  Vector3 world = point->Transform().WorldPosition();
  world.z = 0;
  const engine::Camera camera = _viewport->Camera();
  const auto screen = camera.WorldToScreen(world);
  if (!screen) return;
  const Vector2 size = camera.Viewport();
  if (size.x <= 0 || size.y <= 0) return;
  // Both anchors are the same fraction of the screen, so no canvas units are needed here: x = 480
  // on a screen 1920 wide gives 0.25.
  const Vector2 anchor{screen->x / size.x, screen->y / size.y};
  _instance->Transform().SetAnchors(anchor, anchor);
  _instance->Transform().SetAnchoredPosition(Aside({screen->x, screen->y}));
}

// A flag beside one of the HUD's panels over the city shows whole at its edge rather than under it.
Vector2 CityTooltip::Aside(Vector2 screen) const {
  const auto canvas = _instance->Object().GetComponentInParent<engine::ui::Canvas>();
  if (!canvas) return {};
  std::vector<Rect> covers;
  WorldCover::OnScreen(_instance->Object().Stage(), covers);
  if (covers.empty()) return {};
  const float perUnit = canvas->Scale().pixelsPerUnit;
  if (perUnit <= 0) return {};
  // The flag hangs from its point (its pivot is its top's middle).
  const Vector2 flag = _instance->Transform().Size() * perUnit;
  // Pixels with y upwards: a flag of 40 by 60 hanging from (500, 300) has its box's corner at
  // (480, 240).
  const Rect box{screen.x - flag.x / 2, screen.y - flag.y, flag.x, flag.y};
  // KeepClear works in pixels, while the anchored position is in canvas units.
  return engine::ui::KeepClear(box, covers) * (1 / perUnit);
}

void CityTooltip::UpdateRequirement() {
  if (!_instance) return;
  // Without a callback the state is false.
  _instance->SetFlagState(_nextLevelOpen && _nextLevelOpen(_building.GetBuildingType(), _building.Level()));
}

void CityTooltip::Dispose() { _lifetimeDefinition.Terminate(); }

void CityTooltip::Unload() {
  // A flag already being destroyed, or no longer counted as taken from the pool, must not be
  // released to it.
  if (_instance && !_instance->IsDestroyPending() && _templatePoolFactory.IsInstantiated(_instance)) {
    _instance->Object().SetActive(false);
    _templatePoolFactory.Release(_instance);
    _templatePoolFactory.Collect();
  }
  // Cleared in either case, so that later updates return at their first check.
  _instance = {};
  _loaded = false;
}

}  // namespace orbisk
