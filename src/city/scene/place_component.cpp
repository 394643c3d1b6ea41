/*
 * Answers a tap on a city plate in two stages: the click handler filters the tap and gives
 * immediate feedback, then a routine finishes the work after a delay. The city may change in
 * between, so the routine looks up the root and its host again and checks the place's state before
 * it opens anything.
 */
#include "city/scene/place_component.h"

#include "city/scene/city_collider.h"
#include "city/scene/city_root.h"
#include "city/scene/city_sprite.h"
#include "city/scene/i_city_host.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void PlaceComponent::Describe(engine::Members<PlaceComponent>& members) {
  members.Property("exactBuilding", &PlaceComponent::_exactBuilding)
      .Property("placeState", &PlaceComponent::placeState)
      .Property("placeType", &PlaceComponent::placeType)
      .Property("placeId", &PlaceComponent::PlaceID)
      .Field("spot", &PlaceComponent::spotComponent);
}

bool PlaceComponent::Fits(BuildingType type, BuildingSlotKind slot) const {
  // The slot values run one ahead of PlaceType: InTown (0) matches slot 1 and OutTown (1) matches
  // slot 2. The exact building fits whatever its slot.
  return _exactBuilding == type || static_cast<int>(placeType) + 1 == static_cast<int>(slot);
}

bool PlaceComponent::Collider() const {
  auto collider = GetComponent<CityCollider>();
  return collider && collider->Enabled();
}

void PlaceComponent::SetCollider(bool enabled) {
  if (auto collider = GetComponent<CityCollider>()) collider->SetEnabled(enabled);
}

bool PlaceComponent::IsHighlighted() const { return Object().ChildCount() > 0 && Object().Child(0)->ActiveSelf(); }

void PlaceComponent::SetHighlight(bool shown) {
  if (Object().ChildCount() > 0) Object().Child(0)->SetActive(shown);
}

void PlaceComponent::OnPointerClick(engine::PointerEvent&) {
  auto root = GetComponentInParent<CityRoot>();
  ICityHost* host = root ? root->Host() : nullptr;
  if (!host || host->IsWindowOpen()) return;
  double now = Stage().Clock().Time();
  // The first tap of the game is taken however early it comes.
  if (_lastTime && now - *_lastTime < kTapInterval) return;
  // Only an accepted tap moves the time. After a tap at 0 s, one at 1.0 s is dropped and one at
  // 1.6 s counts, because it is measured from 0 s.
  _lastTime = now;
  host->PlaySound(_clickItem);
  if (_state == BuildingCellState::EmptyCell) SetHighlight(true);
  StartRoutine(PlateAction());
}

engine::Routine PlaceComponent::PlateAction() {
  co_await engine::WaitSeconds{kActionDelay};
  // The highlight goes off before the checks, so that no early exit leaves it lit.
  SetHighlight(false);
  if (placeState != PlaceState::Open) co_return;
  auto root = GetComponentInParent<CityRoot>();
  ICityHost* host = root ? root->Host() : nullptr;
  if (!host || host->IsConstructionTabCurrent()) co_return;
  host->NotifyTutorialAction(engine::HandleOf(*this));
  host->OpenConstruction(PlaceID);
  root->SetLastPlaceInfo(PlaceID, Transform().WorldPosition());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PlaceComponent)
