#include "journeys/support/city_sight.h"

#include "city/scene/building_component.h"
#include "city/scene/city_building.h"
#include "city/scene/city_drag_panel.h"
#include "city/scene/city_root.h"
#include "city/scene/city_viewport.h"
#include "city/scene/place_component.h"
#include "engine/input/event_system.h"
#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"

namespace orbisk::journeys {
namespace {

engine::Handle<CityRoot> City(Player& player) {
  return player.Stage().FindObjectOfType<CityRoot>(engine::Inactive::Include);
}

}  // namespace

void TapPlace(Player& player, int placeId) {
  auto city = City(player);
  if (!city || !city->Viewport) {
    ADD_FAILURE() << "TapPlace(" << placeId << "): no city";
    return;
  }
  // A standing building answers once its view has loaded.
  for (int frame = 0; frame < 90 && city->GetBuilding(placeId) && !city->GetBuildingComponent(placeId); ++frame)
    player.Frame();
  const auto place = city->GetPlaceComponent(placeId);
  const Vector3 world = place->Transform().WorldPosition();
  // A building is tapped on its house, above the plate it stands on.
  const Vector2 target{world.x, world.y + (city->GetBuildingComponent(placeId) ? 1.0f : 0.0f)};
  // The camera brings the place to the middle of the screen; where the town's edge stops it and the HUD lies over
  // the place, it comes closer, as a player would zoom in.
  std::optional<Vector2> screen;
  for (bool closer : {false, true}) {
    if (closer) city->Viewport->SetSize(city->Viewport->MinSize());
    city->Viewport->SetPosition({target.x, target.y, city->Viewport->Position().z});
    player.Frame();
    const auto point = city->Viewport->Camera().WorldToScreen({target.x, target.y, 0});
    if (!point) continue;
    screen = Vector2{point->x, point->y};
    const auto hits = engine::EventSystem::Of(player.Stage()).RaycastAll(*screen);
    if (!hits.empty() && hits.front().object == city->DragPanel->ObjectHandle()) break;
  }
  if (!screen) {
    ADD_FAILURE() << "TapPlace(" << placeId << "): the place is not on the screen";
    return;
  }
  // A real tap: through the interface, which lets it by, to the city's pointer surface.
  engine::InputInjector(player.Stage()).Tap(*screen);
  player.Frame();
}

std::optional<PlaceSight> SeesBuildingAt(Player& player, int placeId) {
  auto city = City(player);
  if (!city) return std::nullopt;
  const CityBuilding* building = city->GetBuilding(placeId);
  if (!building) return std::nullopt;
  PlaceSight sight{
      .type = building->GetBuildingType(), .level = building->Level(), .hammer = building->IsBuildAnimationShown()};
  if (const auto view = building->GetBuildingComponent()) {
    sight.view = view->Object().Name();
    sight.picture = view->SpriteName();
  }
  return sight;
}

}  // namespace orbisk::journeys
