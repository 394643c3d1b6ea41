/*
 * Swaps a march figure for a ship while it stands on lake water. Enabled lakes list themselves in
 * one shared vector; on each update the figure tests its ground position against that list,
 * compares the result with that of the previous update, and turns the differences into Enter and
 * Exit calls. Those calls keep a count, so overlapping lakes still give one ship.
 */
#include "map/controllers/map_view_march_ship_component.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"

namespace orbisk {

namespace {

std::vector<MapLakeCollider*>& Lakes() {
  static std::vector<MapLakeCollider*> lakes;
  return lakes;
}

Vector2 GroundOf(const engine::Component& component) {
  const Vector3 at = component.Transform().WorldPosition();
  return {at.x, at.z};
}

}  // namespace

void MapLakeCollider::Describe(engine::Members<MapLakeCollider>& members) {
  members.Property("width", &MapLakeCollider::width).Property("height", &MapLakeCollider::height);
}

// Divides the offset from the centre by the half axes, so the water is where the squares add up to
// less than 1. With width 4 and height 2, a point 1 to the side gives 0.25 and is inside; one 2 to
// the side gives exactly 1 and is outside.
bool MapLakeCollider::Contains(Vector2 groundPoint) const {
  // A lake without extent holds no point, and the divisions below need sizes above zero.
  if (width <= 0 || height <= 0) return false;
  const Vector2 centre = GroundOf(*this);
  const float dx = (groundPoint.x - centre.x) / (width / 2);
  const float dy = (groundPoint.y - centre.y) / (height / 2);
  return dx * dx + dy * dy < 1;
}

const std::vector<MapLakeCollider*>& MapLakeCollider::Active() { return Lakes(); }

void MapLakeCollider::OnEnabled() { Lakes().push_back(this); }

void MapLakeCollider::OnDisabled() { std::erase(Lakes(), this); }

void MapViewMarchShipComponent::Describe(engine::Members<MapViewMarchShipComponent>& members) {
  members.Property("_ship", &MapViewMarchShipComponent::_ship).Field("_target", &MapViewMarchShipComponent::_target);
}

void MapViewMarchShipComponent::OnUpdate() {
  // Each lake entered since the last frame counts once in, each one left once out.
  const Vector2 at = GroundOf(*this);
  std::vector<const MapLakeCollider*> inside;
  for (const auto* lake : MapLakeCollider::Active()) {
    if (lake->Contains(at)) inside.push_back(lake);
  }
  // Entries are counted before exits: a figure that passes from one lake straight into another
  // goes 1, 2, 1 and keeps its ship. The other order would reach 0 and rebuild it.
  for (const auto* lake : inside) {
    if (std::ranges::find(_inside, lake) == _inside.end()) Enter();
  }
  // The old pointers are compared, not followed, so a lake disabled since the last update simply
  // counts as left.
  for (const auto* lake : _inside) {
    if (std::ranges::find(inside, lake) == inside.end()) Exit();
  }
  _inside = std::move(inside);
}

void MapViewMarchShipComponent::OnDisabled() {
  _inside.clear();
  _entered = 0;
  Hide();
}

void MapViewMarchShipComponent::Enter() {
  if (_entered == 0) Show();
  ++_entered;
}

void MapViewMarchShipComponent::Exit() {
  // An Exit without an Enter before it brings the count to -1; it is put back to 0 so that the
  // next Enter shows the ship.
  if (--_entered > 0) return;
  _entered = 0;
  Hide();
}

void MapViewMarchShipComponent::Show() {
  if (_shipInstance) return;
  if (_target) _target->SetActive(false);
  _shipInstance = Object().Stage().InstantiateBuiltIn(_ship);
  if (_shipInstance) _shipInstance->SetParent(Object().Self());
}

void MapViewMarchShipComponent::Hide() {
  if (!_shipInstance) return;
  _shipInstance->Destroy();
  _shipInstance = {};
  if (_target) _target->SetActive(true);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapLakeCollider)
ORBISK_REGISTER_COMPONENT(orbisk::MapViewMarchShipComponent)
