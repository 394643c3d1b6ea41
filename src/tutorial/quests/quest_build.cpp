/*
 * Turns a building quest into a cell of the city to point at, then moves the arrow as the player
 * opens screens. The constructor settles the cell and the in-progress flag once, and Start passes
 * both to StartAt. The same cell is what OnTutorialAction hands to FinishOnOtherPlace to judge
 * later taps.
 */
#include "tutorial/quests/quest_build.h"

#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "protocol/messages.h"
#include "screens/city/construction_tab.h"
#include "screens/city/general_info_tab.h"
#include "state/client_city_manager.h"
#include "state/player_state.h"
#include "tutorial/steps/tutorial_utils.h"

namespace orbisk {

// Candidates are tried from the most specific to the least. For a wanted level 5, a cell Upgrading
// from level 4 wins, then a building at level 4 or lower, then a free cell, then GetCellId's
// answer. Only the first case reports progress.
QuestBuildTarget ChooseBuildTarget(const BuildingWithLevel& building) {
  if (!Game::HasState()) return {};
  const auto& city = Game::State().City();
  const auto all = city.GetAllBuildingWithCells();
  // Takes the first match in the city's own order, not the best one. Entries lacking a cell,
  // building or id are skipped first, so the predicates may read cell.Building unchecked.
  auto first = [&](auto&& wanted) -> std::optional<int> {
    for (const auto& entry : all) {
      if (!entry || !entry->Cell || !entry->Cell->Building || !entry->CellId) continue;
      if (entry->Cell->Building->BuildingType == building.BuildingType && wanted(*entry->Cell))
        return entry->CellId->Id;
    }
    return std::nullopt;
  };
  if (auto rising = first([&](const CityCell& cell) {
        return cell.State == BuildingCellState::Upgrading && cell.Building->Level == building.Level - 1;
      })) {
    return {rising, true};
  }
  if (building.Level > 1)
    if (auto lower = first([&](const CityCell& cell) { return cell.Building->Level < building.Level; }))
      return {lower, false};
  if (Game::HasData())
    if (auto free = city.GetCellforBuilding(Game::Data(), building.BuildingType)) return {free, false};
  return {city.GetCellId(building.BuildingType), false};
}

QuestBuild::QuestBuild(Ref<BuildingWithLevel> building, const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : QuestTutorialStep(lifetime, routines), _building(std::move(building)) {
  // Without a building the cell stays empty and OnUIAction does nothing.
  if (!_building) return;
  const auto target = ChooseBuildTarget(*_building);
  cell = target.cell;
  _inProgress = target.inProgress;
}

void QuestBuild::Start() { StartAt(cell, _inProgress); }

void QuestBuild::OnTutorialAction(const std::any& action) {
  if (FinishOnOtherPlace(action, cell)) return;
  if (TutorialUtils::IsAnchor(action, TutorialAnchorKind::ButtonBuild) ||
      TutorialUtils::IsAnchor(action, TutorialAnchorKind::ButtonBuildForGold)) {
    Finish();
  }
}

void QuestBuild::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (!TabOpening(kind, false)) return;
  if (!_building) return;
  if (auto* menu = SourceAs<ConstructionTab>(source)) {
    ArrowToRow(menu->ItemsContainer(), _building->BuildingType, true);
    return;
  }
  auto* info = SourceAs<GeneralInfoTab>(source);
  if (!info || info->GetBuildingType() != _building->BuildingType) return;
  if (info->GetContentType() == ContentType::Upgrade && info->GetWindowState() == WindowState::Upgrading) {
    ShowProgressPopup();
    return;
  }
  // With no build button on the tab there is nothing left to point at, so the tour ends.
  if (!TutorialUtils::TryFindButton(info->ObjectHandle(), TutorialAnchorKind::ButtonBuild, ArrowDirection::ToUp, false))
    Finish();
}

}  // namespace orbisk
