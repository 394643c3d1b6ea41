/*
 * Keeps the city's building places in step with the campaign. The campaign state yields the ids of
 * the opened places; the scene's places are gathered once into a list and an id map, and later
 * calls open them singly or as a group. A group goes through the camera: the middle of its places
 * is computed, the camera is sent there, and the opening waits in the arrival callback.
 */
#include "city/tutorial/tutorial_city_controller.h"

#include <algorithm>

#include "city/scene/city_root.h"
#include "city/scene/city_viewport.h"
#include "city/scene/place_component.h"
#include "city/tutorial/tutorial_camera_tools.h"
#include "engine/motion/tweens.h"
#include "engine/scene/scene_object.h"
#include "engine/world/world_sprite.h"
#include "gamedata/city_manager.h"
#include "protocol/messages.h"
#include "state/action_timeline.h"

namespace orbisk {
namespace {

void AddOnce(std::vector<int>& places, const std::vector<std::int32_t>& more) {
  for (const int id : more) {
    // The linear search keeps the order of first appearance, which a set would lose: [3, 5] with
    // [5, 7] added becomes [3, 5, 7].
    if (std::ranges::find(places, id) == places.end()) places.push_back(id);
  }
}

void AddAct(std::vector<int>& places, const Ref<CampaignActState>& act, bool withQuests) {
  if (!act) return;
  if (act->Descriptor) AddOnce(places, act->Descriptor->BuildingPlaces);
  if (!withQuests) return;
  for (const auto& quest : act->ActiveQuests) {
    if (quest && quest->Descriptor) AddOnce(places, quest->Descriptor->BuildingPlaces);
  }
}

void SetSpotAlpha(const engine::Handle<engine::WorldSprite>& spot, float alpha) {
  if (spot) spot->EditMaterial().Set("tint", engine::Color{1, 1, 1, alpha});
}

}  // namespace

std::vector<int> CampaignTutorialUtils::GetVisiblePlacesInCity(const CampaignState& state) {
  std::vector<int> places;
  for (const auto& chapter : state.ClaimedChapters) {
    if (!chapter) continue;
    for (const auto& act : chapter->ClaimedActs) AddAct(places, act, true);
  }
  if (const auto& chapter = state.CurrentChapter) {
    for (const auto& act : chapter->ClaimedActs) AddAct(places, act, true);
    // The current act's quests are left out, so a place named by nothing but one of them is not in
    // the list yet.
    AddAct(places, chapter->CurrentAct, false);
  }
  return places;
}

TutorialCityController::TutorialCityController(Services services) : _services(std::move(services)) {}

TutorialCityController::~TutorialCityController() = default;

engine::Handle<TutorialCityController> TutorialCityController::GetInstance(CityRoot& root, Services services) {
  // Inactive objects are searched too; otherwise a controller on a switched-off object would be
  // missed and a second one made.
  if (auto found = root.GetComponentInChildren<TutorialCityController>(engine::Inactive::Include)) return found;
  auto object = engine::SceneObject::Create("TutorialCityController", root.ObjectHandle());
  auto controller = object->AddComponent<TutorialCityController>(std::move(services));
  object->Transform().SetWorldPosition({0, 0, 0});
  object->Transform().SetLocalScale({1, 1, 1});
  return controller;
}

std::vector<int> TutorialCityController::AvailablePlaces() const {
  const auto state = _services.Campaign ? _services.Campaign() : nullptr;
  // An unknown campaign gives an empty list, which OnCreated treats as no place opened.
  return state ? CampaignTutorialUtils::GetVisiblePlacesInCity(*state) : std::vector<int>{};
}

void TutorialCityController::OnCreated() {
  auto root = GetComponentInParent<CityRoot>();
  if (root && root->Places) {
    _allPlaces = root->Places->GetComponentsInChildren<PlaceComponent>(engine::Inactive::Include);
  }
  const auto visible = AvailablePlaces();
  // With 100 in the list the loop still fills the id map but leaves spots and colliders as the
  // scene has them.
  const bool all = std::ranges::find(visible, kAllPlaces) != visible.end();
  for (const auto& place : _allPlaces) {
    if (!place) continue;
    _places[place->PlaceID] = place;
    if (all) continue;
    // With only place 3 visible, place 3 keeps its spot, place 4 has its spot faded to 0, and both
    // lose their taps below.
    if (place->Spot() && std::ranges::find(visible, place->PlaceID) == visible.end()) SetSpotAlpha(place->Spot(), 0);
    // Only the places opened later take taps.
    place->SetCollider(false);
  }
}

engine::Handle<PlaceComponent> TutorialCityController::GetPlaceById(int id) const {
  const auto found = _places.find(id);
  return found == _places.end() ? engine::Handle<PlaceComponent>{} : found->second;
}

bool TutorialCityController::CellIsEmpty(int id) const {
  // The bounds are tested before the cell is read. An id outside the city, or no city at all,
  // counts as empty and so does not block an opening.
  if (!_services.City || id < 0 || id >= CityManager::CellCount) return true;
  const auto& cell = _services.City->GetCell(id);
  return !cell || cell->State == BuildingCellState::EmptyCell;
}

void TutorialCityController::ActivatePlace(int placeId, bool force) {
  if (!GetPlaceById(placeId)) return;
  // The test for an occupied cell is made here; AnimateActivationPlace opens the place without
  // looking at its cell.
  if (CellIsEmpty(placeId)) AnimateActivationPlace(placeId, force);
}

void TutorialCityController::AnimateActivationPlace(int placeId, bool force) {
  const auto place = GetPlaceById(placeId);
  if (!place) return;
  // Taps are switched on first, so the place already answers while its effect and fade are
  // running.
  place->SetCollider(true);
  const auto spot = place->Spot();
  if (force) {
    SetSpotAlpha(spot, 1);
    return;
  }
  const auto& owner = place->Existence();
  if (place->Object().ChildCount() > 0) {
    // This is the same child that PlaceComponent lights while a tap is pending.
    auto effect = place->Object().Child(0);
    effect->SetActive(true);
    auto end = [effect] {
      // The effect object may be gone when the delay ends, so its handle is tested again.
      if (effect) effect->SetActive(false);
    };
    if (_services.Timeline) {
      _services.Timeline->AddAction(owner, std::make_shared<const std::function<void()>>(end), kEffectSeconds);
    } else {
      engine::Tweens::DelayedCall(owner, kEffectSeconds, end);
    }
  }
  // The fade lasts 2 s and the effect 1.5 s, so the spot is still brightening for half a second
  // after the effect ends.
  if (spot) engine::Tweens::Value(owner, 0, 1, kFadeSeconds, [spot](float alpha) { SetSpotAlpha(spot, alpha); });
}

void TutorialCityController::ActivatePlaces(std::vector<int> targetPlaces, bool placesIsActive,
                                            std::function<void()> onFinishAction) {
  // The id 100 belongs to no real place, so it is replaced by the ids of the gathered places. The
  // camera then gets their true middle, and the other ids in the list no longer matter.
  if (std::ranges::find(targetPlaces, kAllPlaces) != targetPlaces.end()) {
    targetPlaces.clear();
    for (const auto& place : _allPlaces) {
      if (place) targetPlaces.push_back(place->PlaceID);
    }
    placesIsActive = true;
  }
  // The callback may run after the flight, so it holds a handle instead of `this`. If the
  // controller is gone by then, neither the opening nor `onFinishAction` runs.
  auto self = engine::HandleOf(*this);
  MoveCamera(GetAveragePlacesPosition(targetPlaces),
             [self, targetPlaces, placesIsActive, onFinishAction = std::move(onFinishAction)] {
               if (!self) return;
               for (const int id : targetPlaces) {
                 // The cell is read on arrival, so a place built on during the flight is left
                 // alone.
                 if (self->CellIsEmpty(id)) self->ActivatePlace(id, placesIsActive);
               }
               if (onFinishAction) onFinishAction();
             });
}

void TutorialCityController::SetFocusToBuilding(int place, std::function<void()> onFinishAction) {
  MoveCamera(GetAveragePlacesPosition({place}), [onFinishAction = std::move(onFinishAction)] {
    if (onFinishAction) onFinishAction();
  });
}

void TutorialCityController::MoveCamera(std::optional<Vector3> target, std::function<void()> onArrived) {
  auto root = GetComponentInParent<CityRoot>();
  if (!target || !root || !root->Viewport) {
    // With nowhere to fly or no camera, the callback runs at once, before the caller's own call
    // returns.
    onArrived();
    return;
  }
  _cameraTools = std::make_unique<TutorialCameraTools>(root->Viewport);
  _cameraTools->MoveToPosition(*target, std::move(onArrived));
}

std::optional<Vector3> TutorialCityController::GetAveragePlacesPosition(const std::vector<int>& targetPlaces) const {
  float x = 0;
  float y = 0;
  int count = 0;
  for (const int id : targetPlaces) {
    const auto place = GetPlaceById(id);
    // Unknown ids do not weigh on the mean: places at x = 2 and x = 6 with one unknown id give 8 /
    // 2 = 4.
    if (!place) continue;
    const Vector3 position = place->Transform().WorldPosition();
    x += position.x;
    y += position.y;
    ++count;
  }
  if (count == 0) return std::nullopt;
  return Vector3{x / static_cast<float>(count), y / static_cast<float>(count), 0};
}

}  // namespace orbisk
