/*
 * Guides the player to train one unit type. The constructor derives everything from the unit id:
 * whether it is a beast, which building trains it, which cell to point at and whether it is
 * already queued. The handlers then follow the tabs from the building to the unit's train button,
 * ending the tour on a tab that doesn't fit.
 */
#include "tutorial/quests/quest_train.h"

#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/item_kind.h"
#include "protocol/messages.h"
#include "screens/army/combat_unit_info.h"
#include "screens/army/troops_tab.h"
#include "screens/city/construction_tab.h"
#include "screens/city/general_info_tab.h"
#include "state/client_city_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "tutorial/steps/tutorial_utils.h"
#include "ui/generic_window.h"

namespace orbisk {
namespace {

// An id whose kind lookup throws counts as no beast, so the tour falls back to the Barracks. An
// empty id never reaches the lookup.
bool IsBeast(const std::string& unit) {
  try {
    return !unit.empty() && ItemKindOf(unit) == ItemKind::Beasts;
  } catch (const std::exception&) {
    return false;
  }
}

// Matches by unit name and passes over null troops and troops without a type.
bool InQueue(const std::vector<Ref<Troop>>& queue, const std::string& unit) {
  for (const auto& troop : queue)
    if (troop && troop->CombatUnitType && troop->CombatUnitType->Name.Value() == unit) return true;
  return false;
}

}  // namespace

QuestTrain::QuestTrain(std::string unitId, const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : QuestTutorialStep(lifetime, routines), _unitId(std::move(unitId)) {
  _isBeasts = IsBeast(_unitId);
  buildingTarget = _isBeasts ? BuildingType::Menagerie : BuildingType::Barracks;
  if (!Game::HasState()) return;
  const auto& city = Game::State().City();
  // The highest building of the type is preferred; when the city has none, the tour points at a
  // cell where one could be built. Without game state the cell stays empty and no queue is read.
  if (auto highest = city.GetCellIdOfMaxLevelBuilding(buildingTarget)) {
    cell = highest->Id;
  } else if (Game::HasData()) {
    cell = city.GetCellforBuilding(Game::Data(), buildingTarget);
  }
  const auto& army = Game::State().UserArmy();
  _inProgress = InQueue(army.Training(), _unitId) || InQueue(army.BeastTraining(), _unitId);
}

void QuestTrain::Start() { StartAt(cell, _inProgress); }

void QuestTrain::OnTutorialAction(const std::any& action) {
  if (FinishOnOtherPlace(action, cell)) return;
  if (TutorialUtils::IsAnchor(action, TutorialAnchorKind::ButtonTrain)) Finish();
}

void QuestTrain::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (!TabOpening(kind, true)) return;
  if (auto* info = SourceAs<GeneralInfoTab>(source)) {
    if (info->GetBuildingType() != buildingTarget) {
      Finish();
      return;
    }
    if (auto* window = info->ParentWindow())
      ArrowUpAt(_isBeasts ? TabButtonOf<Menagerie_TroopsTab>(*window) : TabButtonOf<TroopsTab>(*window));
    return;
  }
  if (auto* troops = SourceAs<ArmyTroopsTab>(source)) {
    ArrowToRow(troops->_itemsContainer, _unitId);
    return;
  }
  if (auto* unit = SourceAs<CombatUnitInfo>(source)) {
    // The unit's page must carry this quest's id as its tutorial value; a page for another unit
    // ends the tour.
    if (!TutorialValues::Equal(unit->GetTutorialValue(), std::any(_unitId))) {
      Finish();
      return;
    }
    TutorialUtils::TryFindButton(unit->ObjectHandle(), TutorialAnchorKind::ButtonTrain, ArrowDirection::ToDown, false);
    return;
  }
  Finish();
}

}  // namespace orbisk
