// Act 9: the act's and its quests' new buildings, one place at a time, with the Kingdom button kept inactive.
#include "city/scene/place_component.h"
#include "city/tutorial/tutorial_city_controller.h"
#include "gamedata/game_data_storage.h"
#include "screens/city/construction_tab.h"
#include "screens/city/general_info_tab.h"
#include "state/city_buttons_manager.h"
#include "state/player_state.h"
#include "tutorial/campaign/campaign_tutorial_acts.h"
#include "tutorial/campaign/campaign_tutorial_context.h"

namespace orbisk {

void LockKingdomButton(PlayerState& state, const Ref<CampaignActState>& act, CampaignItemStatus release) {
  if (act && act->Status != release)
    state.CityButtonsManager().SetButtonState(ButtonKind::BottomKingdom, CityButtonState::Inactive);
}

void CampaignTutorialStep::KeepKingdomButtonLocked(CampaignItemStatus release) {
  // The city's buttons rebuild their table on every act change, the status changes of the act under way included,
  // and a rebuild that comes after the step's lock would lift it: the lock is laid again on each rebuild.
  State().CityButtonsManager().SubscribeOnStateCaptured(
      StepLifetime(), [this, release] { LockKingdomButton(State(), Act(), release); });
  LockKingdomButton(State(), Act(), release);
}

CampaignTutorialAct_09::CampaignTutorialAct_09(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                                               const CampaignTutorialContext& context)
    : CampaignTutorialStep(lifetime, context) {
  SetAct(act);
  KeepKingdomButtonLocked(CampaignItemStatus::CI_Claimed);
  if (const auto city = City(); city && act && act->Descriptor)
    city->ActivatePlaces(act->Descriptor->BuildingPlaces, true, {});
  State().City().ListenCityCellChange(StepLifetime(), [this](const Ref<CityCellId>&, const Ref<CityCell>& cell) {
    if (!cell || !cell->Building || cell->Building->Level <= 0) return;
    // Only a building still to be built has a free place; one that a quest wants higher is raised by hand, and a
    // free place pointed at for it would open a construction list with nothing to pick.
    if (const auto next = NextNewBuilding()) HighlightPlaceFor(*next);
    ProcessCity();
  });
}

std::vector<BuildingType> CampaignTutorialAct_09::NewBuildings() const {
  std::vector<BuildingType> types;
  for (const auto& target : GetTargetsBuildBuildings())
    if (target->Level == 1) types.push_back(target->BuildingType);
  return types;
}

std::optional<BuildingType> CampaignTutorialAct_09::NextNewBuilding() const {
  for (const BuildingType type : NewBuildings())
    if (State().City().GetAllStateBuildingsByType(type).empty()) return type;
  return std::nullopt;
}

Ref<CampaignQuestState> CampaignTutorialAct_09::QuestFor(std::optional<BuildingType> type) const {
  const auto& act = Act();
  if (!type || !act) return nullptr;
  for (const auto& quest : act->ActiveQuests) {
    if (quest && quest->Status == CampaignItemStatus::CI_Started && quest->Descriptor && quest->Descriptor->Building &&
        quest->Descriptor->Building->BuildingType == *type)
      return quest;
  }
  return nullptr;
}

void CampaignTutorialAct_09::OnActUpdated(const Ref<CampaignActState>& act) {
  SetAct(act);
  LockKingdomButton(State(), act, CampaignItemStatus::CI_Claimed);
  if (IsComplete()) HidePopups();
}

void CampaignTutorialAct_09::OnQuestUpdated(const Ref<CampaignQuestState>& quest) {
  CampaignTutorialStep::OnQuestUpdated(quest);
  if (IsComplete()) HidePopups();
}

void CampaignTutorialAct_09::OnTutorialAction(const std::any& action) {
  HideArrow();
  const auto* quest = std::any_cast<Ref<CampaignQuestState>>(&action);
  if (!quest || !*quest || !(*quest)->Descriptor || !(*quest)->Descriptor->Building) return;
  const BuildingType type = (*quest)->Descriptor->Building->BuildingType;
  if (State().City().GetAllStateBuildingsByType(type).empty()) {
    HighlightPlaceFor(type);
    return;
  }
  // A quest that wants a standing building higher: the camera goes to the highest of its kind, the one closest to the
  // level asked for, and the arrow points at it, where the player taps to raise it.
  ShowBuilding(type);
}

void CampaignTutorialAct_09::HighlightPlaceFor(BuildingType type) {
  const GameDataStorage* data = Context().Data ? Context().Data() : nullptr;
  const auto city = City();
  if (!data || !city) return;
  const std::optional<int> cell = State().City().GetCellforBuilding(*data, type);
  if (!cell) return;
  const int place = *cell;
  city->ActivatePlaces({place}, false, [this, alive = StepLifetime(), place] {
    if (alive.IsTerminated()) return;
    const auto city = City();
    if (!city) return;
    city->AnimateActivationPlace(place, false);
    if (const auto found = city->GetPlaceById(place))
      ShowArrow(found->ObjectHandle(), {}, ArrowDirection::ToDown, false);
  });
}

void CampaignTutorialAct_09::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  // In the campaign's tab only the go-to of a quest whose building is still missing leads somewhere.
  if (kind == UIActionKind::TopWindowClosed && !IsComplete()) {
    if (const auto quest = QuestFor(NextNewBuilding()); quest && PointAtTheGoToInTheTab(quest)) return;
  }
  if (!DispatchUIAction(kind, source, true, true, [this] { ProcessCity(); })) return;
  if (auto* menu = dynamic_cast<ConstructionTab*>(source.Get())) {
    ProcessConstructionTab(*menu, NewBuildings(), BuildingType::EmptyBuilding);
  } else if (auto* info = dynamic_cast<GeneralInfoTab*>(source.Get())) {
    auto types = NewBuildings();
    if (RaisedHere(*info)) types.push_back(info->GetBuildingType());
    ProcessGeneralInfoTab(*info, types);
  }
}

bool CampaignTutorialAct_09::RaisedHere(const GeneralInfoTab& info) const {
  const BuildingType type = info.GetBuildingType();
  bool wanted = false;
  for (const auto& target : GetTargetsBuildBuildings())
    if (target->BuildingType == type && target->Level > 1) wanted = true;
  if (!wanted || !info.CellId()) return false;
  const Ref<CityCellId> highest = State().City().GetCellIdOfMaxLevelBuilding(type);
  return highest && *highest == *info.CellId();
}

void CampaignTutorialAct_09::ProcessCity() {
  if (HasActiveController()) return;
  if (IsComplete()) {
    HidePopups();
    return;
  }
  // A building under way has its speed-up pointed at, without the act's words, which would lie over the arrow (on a
  // phone both stand under the HUD's top bar).
  if (!State().City().CheckQueueIsEmpty()) {
    HidePopups();
    FindFreeButton();
    return;
  }
  ShowSmall("CampaignTut12_Text", PopupPosition::Upper);
}

void CampaignTutorialAct_09::Finish() {
  SendProgress(9);
  CampaignTutorialStep::Finish();
}

}  // namespace orbisk
