// Acts 1 and 2: the act's building on the first of its places, then its free speed-up.
#include "city/scene/place_component.h"
#include "city/tutorial/tutorial_city_controller.h"
#include "game/i_state_switcher.h"
#include "screens/campaign/campaign_screens.h"
#include "screens/city/construction_tab.h"
#include "screens/city/general_info_tab.h"
#include "state/player_state.h"
#include "tutorial/campaign/campaign_tutorial_acts.h"
#include "tutorial/campaign/campaign_tutorial_context.h"
#include "tutorial/campaign/campaign_tutorial_utils.h"

namespace orbisk {

// CheckProgress comes last because it reads _building. An act that is null or has no descriptor
// leaves the building and places unset, and the step then counts as not in progress.
CampaignTutorialBuildAct::CampaignTutorialBuildAct(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                                                   const CampaignTutorialContext& context, int number, bool explains)
    : CampaignTutorialStep(lifetime, context), _number(number), _explains(explains) {
  SetAct(act);
  if (act && act->Descriptor) {
    _building = act->Descriptor->Building;
    _places = act->Descriptor->BuildingPlaces;
  }
  CheckProgress();
}

// Refreshes _buildTimer, the one thing InProgress knows of the construction. It runs in the
// constructor and on city cell changes, so between those the timer is as last seen.
void CampaignTutorialBuildAct::CheckProgress() {
  const TimerManager* timers = Context().Timers ? Context().Timers() : nullptr;
  if (_building && timers) {
    CampaignTutorialUtils::BuildingInUpgradeMode(State().City(), *timers, *_building, _buildTimer);
  } else {
    _buildTimer = nullptr;
  }
}

// Completion wins over a timer still held from the last check.
bool CampaignTutorialBuildAct::InProgress() const { return _buildTimer && !IsComplete(); }

void CampaignTutorialBuildAct::Start() {
  // Bound to the step's lifetime because the handler captures this.
  State().City().ListenCityCellChange(StepLifetime(), [this](const Ref<CityCellId>&, const Ref<CityCell>&) {
    CheckProgress();
    if (_explains) Show5Popup();
  });
  if (IStateSwitcher* states = Context().States ? Context().States() : nullptr)
    states->ListenStateChanged(StepLifetime(), [this] { OnStateChanged(); });
}

// With no state switcher at hand the player counts as being in the city, so hints are not held
// back.
bool CampaignTutorialBuildAct::InTheCity() const {
  IStateSwitcher* states = Context().States ? Context().States() : nullptr;
  return !states || states->CurrentState() == GameState::City;
}

// The act's words speak of the city and its campaign button: the kingdom map, which shows neither, goes without them
// and the city shows them again.
void CampaignTutorialBuildAct::OnStateChanged() {
  if (InTheCity()) {
    // An open screen keeps its own hints; the city's are brought back only when no controller is
    // active.
    if (!HasActiveController()) ProcessCity();
    return;
  }
  HidePopups();
}

void CampaignTutorialBuildAct::Show5Popup() {
  // On a phone the foot of the screen holds the quest line, the chat's strip and the bottom bar: the words stand above.
  if (IsComplete() && !HasActiveController() && InTheCity())
    ShowSmall("CampaignTut5_Text", IsPC() ? PopupPosition::Bottom : PopupPosition::Upper);
}

void CampaignTutorialBuildAct::OnActUpdated(const Ref<CampaignActState>& act) {
  SetAct(act);
  if (_explains) Show5Popup();
}

void CampaignTutorialBuildAct::OnTutorialAction(const std::any& action) {
  // Act 1 leaves the arrow where it is when the big popup closes.
  if (_explains && Overlays().IsBigPopup(action)) return;
  HideArrow();
}

void CampaignTutorialBuildAct::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  // Handled before the dispatch: the go-to is pointed at only while the building has yet to be
  // started, and neither a running nor a finished act gets an arrow here.
  if (kind == UIActionKind::TopWindowClosed) {
    if (!IsComplete() && !InProgress()) PointAtTheGoToInTheTab();
    return;
  }
  if (!DispatchUIAction(kind, source, _explains, true, [this] { ProcessCity(); })) return;
  // EmptyBuilding stands in when the act names no building, so the tab handlers below still get a
  // type.
  const BuildingType type = _building ? _building->BuildingType : BuildingType::EmptyBuilding;
  if (auto* tab = dynamic_cast<CampaignActTab*>(source.Get()); tab && _explains) {
    TryFindButton(tab->ObjectHandle(), {}, TutorialAnchorKind::ButtonCampaignAction, ArrowDirection::ToUp, false);
  } else if (auto* info = dynamic_cast<GeneralInfoTab*>(source.Get())) {
    ProcessGeneralInfoTab(*info, type);
  } else if (auto* menu = dynamic_cast<ConstructionTab*>(source.Get())) {
    ProcessConstructionTab(*menu, type);
  }
}

void CampaignTutorialBuildAct::ProcessCity() {
  // Completion is tested first, then a running construction; only an act not yet begun has its
  // places lit.
  if (IsComplete()) {
    if (_explains) Show5Popup();
  } else if (InProgress()) {
    FindFreeButton();
  } else {
    ProcessHighLightBuildings();
  }
}

void CampaignTutorialBuildAct::ProcessHighLightBuildings() {
  if (InProgress() || IsComplete()) return;
  const auto city = City();
  if (!city) return;
  if (_explains && !_placesIsInited) ShowSmall("CampaignTut3_Text", PopupPosition::Upper);
  // The callback may run after the step has ended, so it holds its own copy of the lifetime and
  // tests it first: the short-circuit keeps it from touching this once the step is gone. Progress
  // and the city are read again, since both may have changed since the request.
  city->ActivatePlaces(_places, false, [this, alive = StepLifetime()] {
    if (alive.IsTerminated() || InProgress() || IsComplete() || _places.empty()) return;
    const auto city = City();
    PointAtPlace(city ? city->GetPlaceById(_places.front()) : engine::Handle<PlaceComponent>());
    // Set only once the callback has got this far, so the popup above is shown on each pass until
    // then and not afterwards.
    if (_explains) _placesIsInited = true;
  });
}

void CampaignTutorialBuildAct::Finish() {
  SendProgress(_number);
  CampaignTutorialStep::Finish();
}

}  // namespace orbisk
