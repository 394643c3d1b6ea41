// Act 3: the act's building quests, one at a time: the place or the Farm each needs, the build menu's and the info
// tab's buttons, the free speed-up.
#include <algorithm>

#include "city/scene/place_component.h"
#include "city/tutorial/tutorial_city_controller.h"
#include "gamedata/game_data_storage.h"
#include "screens/city/construction_tab.h"
#include "screens/city/general_info_tab.h"
#include "state/player_state.h"
#include "tutorial/campaign/campaign_tutorial_acts.h"
#include "tutorial/campaign/campaign_tutorial_context.h"
#include "tutorial/steps/tutorial_utils.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

// With targets Farm level 1 and Academy level 3, newOnly gives just Farm, and without it both are
// listed. Targets must not be null.
std::vector<BuildingType> TypesOf(const std::vector<Ref<BuildingWithLevel>>& targets, bool newOnly) {
  std::vector<BuildingType> types;
  for (const auto& target : targets)
    if (!newOnly || target->Level == 1) types.push_back(target->BuildingType);
  return types;
}

}  // namespace

CampaignTutorialAct_03::CampaignTutorialAct_03(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                                               const CampaignTutorialContext& context)
    : CampaignTutorialStep(lifetime, context) {
  SetAct(act);
  if (act && act->Descriptor) _places = act->Descriptor->BuildingPlaces;
  CheckProgress();
  State().City().ListenCityCellChange(
      StepLifetime(), [this](const Ref<CityCellId>&, const Ref<CityCell>& cell) { OnCellChanged(cell); });
}

PopupPosition CampaignTutorialAct_03::mainPopupPosition() const {
  return IsPC() ? PopupPosition::Bottom : PopupPosition::Upper;
}

void CampaignTutorialAct_03::OnActUpdated(const Ref<CampaignActState>& act) {
  SetAct(act);
  if (IsComplete()) HidePopups();
}

// The base handles the update first, so the search for the next quest runs after it.
void CampaignTutorialAct_03::OnQuestUpdated(const Ref<CampaignQuestState>& quest) {
  CampaignTutorialStep::OnQuestUpdated(quest);
  SetActiveNextQuest();
}

// Takes the first started quest in the act's own order, skipping null entries; null when none is
// started.
Ref<CampaignQuestState> CampaignTutorialAct_03::NextQuest() const {
  const auto& act = Act();
  if (!act) return nullptr;
  const auto found = std::ranges::find_if(act->ActiveQuests, [](const Ref<CampaignQuestState>& quest) {
    return quest && quest->Status == CampaignItemStatus::CI_Started;
  });
  return found != act->ActiveQuests.end() ? *found : nullptr;
}

void CampaignTutorialAct_03::SetActiveNextQuest() {
  // May become null when no quest is started; both calls below then return without showing
  // anything.
  _currentQuest = NextQuest();
  ProcessCurrentQuest();
  ProcessCity();
}

void CampaignTutorialAct_03::OnTutorialAction(const std::any& action) {
  // The quest's own report follows the press of its button.
  if (TutorialUtils::IsAnchor(action, TutorialAnchorKind::ButtonCampaignQuestAction)) return;
  HideArrow();
  // An action that carries a quest makes that quest the current one, whatever NextQuest would
  // pick. The old arrow is hidden before this, as ProcessCurrentQuest may raise a new one.
  if (const auto* quest = std::any_cast<Ref<CampaignQuestState>>(&action)) {
    _currentQuest = *quest;
    ProcessCurrentQuest();
  }
}

void CampaignTutorialAct_03::ProcessCurrentQuest() {
  if (!_currentQuest || !_currentQuest->Descriptor || !_currentQuest->Descriptor->Building) return;
  const auto city = City();
  if (!city) return;
  const BuildingType type = _currentQuest->Descriptor->Building->BuildingType;
  std::optional<int> target;
  // A Farm quest leads to a Farm already standing, the first below level 2: with Farms of levels
  // 3, 1 and 1 the second is taken. If there is none, no place is activated. Other types light the
  // act's places and ask for a cell for the building.
  if (type == BuildingType::Farm) {
    for (const auto& entry : State().City().GetAllBuildingWithCells()) {
      if (entry && entry->CellId && entry->Cell && entry->Cell->Building &&
          entry->Cell->Building->BuildingType == BuildingType::Farm && entry->Cell->Building->Level < 2) {
        target = entry->CellId->Id;
        break;
      }
    }
  } else {
    HighLightPlaces();
    if (const GameDataStorage* data = Context().Data ? Context().Data() : nullptr)
      target = State().City().GetCellforBuilding(*data, type);
  }
  if (!target) return;
  const int place = *target;
  // The flag is false on the first activation and true once a callback has completed. The place is
  // captured by value because the current quest may have changed by the time the callback runs,
  // and the lifetime is tested before this is used.
  city->ActivatePlaces({place}, _placesIsInited, [this, alive = StepLifetime(), place] {
    if (alive.IsTerminated()) return;
    const auto city = City();
    PointAtPlace(city ? city->GetPlaceById(place) : engine::Handle<PlaceComponent>());
    _placesIsInited = true;
  });
}

void CampaignTutorialAct_03::HighLightPlaces() {
  const auto city = City();
  if (!city) return;
  for (const int place : _places) city->ActivatePlace(place, false);
}

void CampaignTutorialAct_03::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (kind == UIActionKind::TopWindowClosed && !IsComplete()) {
    // Returns only if the go-to was found; otherwise the closing goes through the usual dispatch
    // below.
    if (const auto quest = _currentQuest ? _currentQuest : NextQuest(); quest && PointAtTheGoToInTheTab(quest)) return;
  }
  const bool tab = DispatchUIAction(kind, source, true, true, [this] {
    // Picks a quest only when none is held, so one the player chose by its button is kept.
    if (!_currentQuest) SetActiveNextQuest();
    ProcessCity();
  });
  if (!tab) return;
  if (auto* menu = dynamic_cast<ConstructionTab*>(source.Get())) {
    // The build menu gets level 1 targets only, as higher levels are reached by upgrading a
    // standing building; the info tab below takes targets of every level.
    ProcessConstructionTab(*menu, TypesOf(GetTargetsBuildBuildings(), true), BuildingType::EmptyBuilding);
  } else if (auto* info = dynamic_cast<GeneralInfoTab*>(source.Get())) {
    ProcessGeneralInfoTab(*info, TypesOf(GetTargetsBuildBuildings(), false));
  }
}

void CampaignTutorialAct_03::ProcessCity() {
  if (HasActiveController() || IsComplete() || !_currentQuest) return;
  // A busy building queue comes before the quest's words: the hint then goes to the free speed-up.
  if (!State().City().CheckQueueIsEmpty()) {
    FindFreeButton();
    return;
  }
  // Either a Ref or null comes out of the conditional as a temporary, which the const reference
  // keeps alive to the end of the function.
  const auto& building = _currentQuest->Descriptor ? _currentQuest->Descriptor->Building : nullptr;
  const bool farm = building && building->BuildingType == BuildingType::Farm;
  ShowSmall(farm ? "CampaignTut13_Text" : "CampaignTut6_Text", mainPopupPosition());
}

// Any cell's change clears the arrow and popups, even a null cell. The rest applies only with an
// info tab open: a cell back to Normal closes all screens, so the player returns to the city,
// while one that turns Upgrading has the arrow sent to the free speed-up. Other states add
// nothing.
void CampaignTutorialAct_03::OnCellChanged(const Ref<CityCell>& cell) {
  HideArrow();
  HidePopups();
  if (!cell) return;
  const auto tab = CurrentTab();
  if (!dynamic_cast<GeneralInfoTab*>(tab.Get())) return;
  if (cell->State == BuildingCellState::Normal) {
    if (UIManager* ui = Ui()) ui->CloseAll();
  } else if (cell->State == BuildingCellState::Upgrading) {
    FindButtonInRoutine(tab->ObjectHandle(), {}, TutorialAnchorKind::ButtonBoostFree, ArrowDirection::ToUp, false);
  }
}

void CampaignTutorialAct_03::Finish() {
  SendProgress(3);
  CampaignTutorialStep::Finish();
}

}  // namespace orbisk
