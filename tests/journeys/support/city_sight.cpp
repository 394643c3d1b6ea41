#include "journeys/support/city_sight.h"

#include "city/scene/building_component.h"
#include "city/scene/city_building.h"
#include "city/scene/city_collider.h"
#include "city/scene/city_root.h"
#include "city/scene/city_viewport.h"
#include "city/scene/place_component.h"
#include "engine/input/pointer_event.h"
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
  const Vector3 camera = city->Viewport->Position();
  city->Viewport->SetPosition({world.x, world.y, camera.z});
  player.Frame();
  const auto screen = city->Viewport->Camera().WorldToScreen({world.x, world.y, 0});
  if (!screen) {
    ADD_FAILURE() << "TapPlace(" << placeId << "): the place is not on the screen";
    return;
  }
  // The program lays no pointer surface over the city yet: the tap goes in where the city's own surface hands it
  // on, at the collider under the point.
  engine::PointerEvent event;
  event.pointerId = 0;
  event.position = event.pressPosition = {screen->x, screen->y};
  event.eligibleForClick = true;
  event.clickCount = 1;
  // A building's view carries no tap target of its own yet, and the plate under it is taken: the tap goes to the
  // building's handler, as a hit on it would.
  if (auto building = city->GetBuildingComponent(placeId)) {
    building->OnPointerClick(event);
    player.Frame();
    return;
  }
  city->Viewport->SendClickEvent(event);
  player.Frame();
}

std::optional<PlaceSight> SeesBuildingAt(Player& player, int placeId) {
  auto city = City(player);
  if (!city) return std::nullopt;
  const CityBuilding* building = city->GetBuilding(placeId);
  if (!building) return std::nullopt;
  return PlaceSight{building->GetBuildingType(), building->Level(), building->IsBuildAnimationShown()};
}

}  // namespace orbisk::journeys
