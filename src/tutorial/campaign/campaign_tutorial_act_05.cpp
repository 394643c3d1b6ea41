// Acts 5 and 6: the act's building on its places: the places shown, the build menu's entry, the info tab's build
// button, the free speed-up.
#include "city/scene/place_component.h"
#include "city/tutorial/tutorial_city_controller.h"
#include "game/i_state_switcher.h"
#include "screens/city/construction_tab.h"
#include "screens/city/general_info_tab.h"
#include "state/player_state.h"
#include "tutorial/campaign/campaign_tutorial_acts.h"
#include "tutorial/campaign/campaign_tutorial_context.h"

namespace orbisk {

CampaignTutorialPlacesAct::CampaignTutorialPlacesAct(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                                                     const CampaignTutorialContext& context, int number,
                                                     std::string popup, bool highlightsUnderWay)
    : CampaignTutorialStep(lifetime, context),
      _number(number),
      _popup(std::move(popup)),
      _highlightsUnderWay(highlightsUnderWay) {
  SetAct(act);
  if (act && act->Descriptor) _places = act->Descriptor->BuildingPlaces;
  // Hides the words once a changed cell holds the act's building. Target gives EmptyBuilding for
  // an act without one, and the second test keeps such an act from matching cells of that type.
  State().City().ListenCityCellChange(StepLifetime(), [this](const Ref<CityCellId>&, const Ref<CityCell>& cell) {
    if (cell && cell->Building && cell->Building->BuildingType == Target() && Target() != BuildingType::EmptyBuilding)
      HidePopups();
  });
  if (IStateSwitcher* states = Context().States ? Context().States() : nullptr)
    states->ListenStateChanged(StepLifetime(), [this] { OnStateChanged(); });
}

// Leaving the city clears the arrow and words, and coming back builds them anew through
// ProcessCity. A finished act is left alone both ways.
void CampaignTutorialPlacesAct::OnStateChanged() {
  IStateSwitcher* states = Context().States ? Context().States() : nullptr;
  if (!states || IsComplete()) return;
  if (states->CurrentState() == GameState::City) {
    ProcessCity();
    return;
  }
  HideArrow();
  HidePopups();
}

BuildingType CampaignTutorialPlacesAct::Target() const {
  const auto& act = Act();
  return act && act->Descriptor && act->Descriptor->Building ? act->Descriptor->Building->BuildingType
                                                             : BuildingType::EmptyBuilding;
}

// The city itself can complete the act: once it has the building at the wanted level this is true,
// even if the act's own state has not yet been updated.
bool CampaignTutorialPlacesAct::IsComplete() const {
  if (CampaignTutorialStep::IsComplete()) return true;
  const auto& act = Act();
  const auto& building = act && act->Descriptor ? act->Descriptor->Building : nullptr;
  return building && HasBuildingOfLevel(building->BuildingType, building->Level);
}

// Looks for the building one level below the target: level 2 for a target of 3, and level 0 for a
// target of 1.
bool CampaignTutorialPlacesAct::InProgress() const {
  const auto& act = Act();
  const auto& building = act && act->Descriptor ? act->Descriptor->Building : nullptr;
  return building && HasBuildingOfLevel(building->BuildingType, building->Level - 1);
}

void CampaignTutorialPlacesAct::OnActUpdated(const Ref<CampaignActState>& act) {
  SetAct(act);
  if (!IsComplete() && !InProgress()) return;
  // The flag picks what goes once the building is under way or done: the arrow alone, with the
  // words left standing, or the words alone.
  if (_highlightsUnderWay) {
    HideArrow();
  } else {
    HidePopups();
  }
}

void CampaignTutorialPlacesAct::OnTutorialAction(const std::any&) { HideArrow(); }

void CampaignTutorialPlacesAct::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  // Stops here only when the go-to was found and pointed at; otherwise the closing is dispatched
  // like other actions.
  if (kind == UIActionKind::TopWindowClosed && !IsComplete() && !InProgress() && PointAtTheGoToInTheTab()) return;
  if (!DispatchUIAction(kind, source, true, true, [this] { ProcessCity(); })) return;
  if (auto* menu = dynamic_cast<ConstructionTab*>(source.Get())) {
    std::vector<BuildingType> types;
    // Only level 1 targets are new buildings that the build menu can offer.
    for (const auto& target : GetTargetsBuildBuildings())
      if (target->Level == 1) types.push_back(target->BuildingType);
    ProcessConstructionTab(*menu, types, BuildingType::EmptyBuilding);
  } else if (auto* info = dynamic_cast<GeneralInfoTab*>(source.Get())) {
    ProcessGeneralInfoTab(*info, Target());
  }
}

void CampaignTutorialPlacesAct::ProcessCity() {
  if (IsComplete()) return;
  // A screen closed over the kingdom map leaves the city's words and places for the way back (OnStateChanged).
  if (IStateSwitcher* states = Context().States ? Context().States() : nullptr;
      states && states->CurrentState() != GameState::City)
    return;
  // A busy queue takes precedence, whichever building fills it: the arrow seeks the free speed-up
  // and no places are lit.
  if (!State().City().CheckQueueIsEmpty()) {
    FindFreeButton();
    return;
  }
  if (!InProgress()) ShowSmall(_popup, PopupPosition::Upper);
  // The empty check also guards the callback below, which takes _places.front() without a test of
  // its own.
  if (_places.empty() || (!_highlightsUnderWay && InProgress())) return;
  const auto city = City();
  if (!city) return;
  // With _highlightsUnderWay set, the places are activated even while the act is in progress, but
  // the callback then returns before pointing, so they get no arrow. The lifetime is tested first
  // because the callback may outlast the step.
  city->ActivatePlaces(_places, false, [this, alive = StepLifetime()] {
    if (alive.IsTerminated() || InProgress() || IsComplete()) return;
    const auto city = City();
    PointAtPlace(city ? city->GetPlaceById(_places.front()) : engine::Handle<PlaceComponent>());
  });
}

void CampaignTutorialPlacesAct::Finish() {
  // The act's number is reported before the base class finishes the step.
  SendProgress(_number);
  CampaignTutorialStep::Finish();
}

}  // namespace orbisk
