// TutorialCityController: the city scene's keeper of the building places for the campaign. Places the campaign has
// not opened yet show faded, and no place takes taps until it is opened; each act opens new places with a short
// effect while the camera flies there. Outside the tutorial a new building opens its place the same way and turns
// the camera to it. One per city root, made under it on first use; it reads the places once, when it is made.
//
// A list of places in which none is known gives no position to fly to: the camera stays and the finish runs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/ref.h"
#include "core/vectors.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "protocol/forward.h"

namespace orbisk {

class ActionTimeline;
class CityManager;
class CityRoot;
class PlaceComponent;
class TutorialCameraTools;

namespace CampaignTutorialUtils {
// The city places the campaign has opened, each once, in order of first appearance: the places of every claimed
// act of the claimed chapters and of their active quests, then the same for the current chapter's claimed acts,
// then the current act's own places. The id 100 stands for every place. It lives on the city's floor, beside the
// only one that asks for it.
std::vector<int> GetVisiblePlacesInCity(const CampaignState& state);
}  // namespace CampaignTutorialUtils

class TutorialCityController : public engine::Component {
 public:
  static constexpr int kAllPlaces = 100;
  static constexpr float kEffectSeconds = 1.5f;
  static constexpr float kFadeSeconds = 2;

  struct Services {
    // The campaign's state; none before it is known.
    std::function<Ref<CampaignState>()> Campaign;
    const CityManager* City = nullptr;
    // Runs the end of the activation effect; without it the effect ends with the fade's tween.
    ActionTimeline* Timeline = nullptr;
  };

  explicit TutorialCityController(Services services);
  ~TutorialCityController() override;

  // The root's controller, made under it on first use at world position zero and scale one.
  static engine::Handle<TutorialCityController> GetInstance(CityRoot& root, Services services);

  std::vector<int> AvailablePlaces() const;
  // Empty for an id that no place has.
  engine::Handle<PlaceComponent> GetPlaceById(int id) const;
  // Opens a known place whose city cell is missing or empty.
  void ActivatePlace(int placeId, bool force);
  // Opens a known place: its taps on; unforced with its effect for 1.5 s and its spot fading in over 2 s, forced at
  // once.
  void AnimateActivationPlace(int placeId, bool force);
  // Flies to the places' middle, then opens the empty ones; 100 in the list means every place, opened at once.
  void ActivatePlaces(std::vector<int> targetPlaces, bool placesIsActive, std::function<void()> onFinishAction);
  void SetFocusToBuilding(int place, std::function<void()> onFinishAction);
  // The mean world position of the known places of the list; none when the list names no known place.
  std::optional<Vector3> GetAveragePlacesPosition(const std::vector<int>& targetPlaces) const;

 protected:
  void OnCreated() override;

 private:
  bool CellIsEmpty(int id) const;
  void MoveCamera(std::optional<Vector3> target, std::function<void()> onArrived);

  Services _services;
  std::map<int, engine::Handle<PlaceComponent>> _places;
  std::vector<engine::Handle<PlaceComponent>> _allPlaces;
  std::unique_ptr<TutorialCameraTools> _cameraTools;
};

}  // namespace orbisk
