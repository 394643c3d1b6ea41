/*
 * Runs the timed showing of the quest flag as a series of attempts. ValidateQuestFlag is the
 * single entry for outside events: it reads the sources afresh, then either folds a shown flag or
 * replaces the pending attempt with a new one. An attempt is a lifetime that carries the delay
 * routine and the listeners for the quest's kind of work, and those listeners lead back to
 * ValidateQuestFlag. SetShown reports to the subscribers, while HideFlag changes the state
 * silently.
 */
#include "screens/hud/town_top_quest_flag.h"

#include <algorithm>

#include "model/items/item_id_ex.h"
#include "protocol/city/item_id.h"
#include "state/client_city_manager.h"
#include "state/client_research_manager.h"
#include "state/user_army_manager.h"

namespace orbisk {

TownTopQuestFlag::TownTopQuestFlag(const Lifetime& lifetime, engine::Handle<engine::Component> panel, Sources sources)
    : _lifetime(lifetime), _onChanged(lifetime), _townTopUIPanel(std::move(panel)), _sources(std::move(sources)) {}

void TownTopQuestFlag::SubscribeOnChanged(const Lifetime& lifetime, std::function<void()> listener) {
  _onChanged.Subscribe(lifetime, std::move(listener));
}

bool TownTopQuestFlag::IsValidQuest(const QuestDescriptor* quest) const {
  return IsValidQuest(quest, _sources.research, _sources.army, _sources.city);
}

// A manager that is null counts as having no work running, so the quest stays valid.
bool TownTopQuestFlag::IsValidQuest(const QuestDescriptor* quest, const ClientResearchManager* research,
                                    const UserArmyManager* army, const CityManager* city) {
  if (!quest) return false;
  switch (quest->TriggerAction) {
    case QuestTrigger::ResearchTrigger: {
      const Ref<ResearchInfo> active = research ? research->ActiveResearch() : Ref<ResearchInfo>();
      const auto& tech = quest->TriggerTech;
      if (!active || !tech || !active->Research || active->State != ResearchState::ResearchUpgrading) return true;
      // The active research holds the level it is leaving, hence the + 1: a quest for level 5 is
      // busy while the same technology upgrades from level 4.
      return !(active->Research->ResearchId.Value() == tech->ResearchId.Value() &&
               tech->Level == active->Research->Level + 1);
    }
    case QuestTrigger::TrainTrigger: {
      if (quest->TriggerUnitId.empty()) return false;
      const CombatUnitKind kind = ItemKingEx::ToCombatUnitKind(ItemId(quest->TriggerUnitId).Kind());
      if (!army || army->Training().empty()) return true;
      const auto& queue = army->Training();
      // One incomplete entry makes the quest valid without looking further. This also lets the
      // next check read CombatUnitType without testing it again.
      if (std::ranges::any_of(queue, [](const Ref<Troop>& troop) { return !troop || !troop->CombatUnitType; })) {
        return true;
      }
      return !std::ranges::any_of(queue, [&](const Ref<Troop>& troop) {
        // A single entry has to cover the whole count: for a quest of 100 units, two entries of 60
        // do not make it busy, one of 100 does.
        return troop->CombatUnitType->Kind == kind && troop->Amount >= quest->TriggerCount;
      });
    }
    case QuestTrigger::BuildTrigger: {
      if (!quest->TriggerBuilding) return false;
      if (!city) return true;
      const auto& wanted = *quest->TriggerBuilding;
      return !std::ranges::any_of(city->Cells(), [&](const Ref<CityCell>& cell) {
        // As with research, the cell keeps its old level during the upgrade, so a quest for level
        // 8 matches a building at level 7.
        return cell && cell->Building && cell->State == BuildingCellState::Upgrading &&
               cell->Building->BuildingType == wanted.BuildingType && cell->Building->Level + 1 == wanted.Level;
      });
    }
  }
  return false;
}

void TownTopQuestFlag::ValidateQuestFlag() {
  const Ref<QuestDescriptor> quest = _sources.recommendedQuest ? _sources.recommendedQuest() : nullptr;
  const bool controllerActive = _sources.controllerActive && _sources.controllerActive();
  if (_showQuestFlag) {
    if (!quest || controllerActive || !IsValidQuest(quest.Get())) {
      // The attempt ends before the flag folds, so its routine cannot change the flag afterwards.
      TerminateQuestFlagLifetime();
      SetShown(false);
    }
    // A shown flag that is still valid is left alone, so further checks do not lengthen its 15
    // seconds.
    return;
  }
  const bool valid = IsValidQuest(quest.Get());
  // While the flag is folded, each check drops the pending attempt and the wait starts again: a
  // second check after 2 seconds puts the showing at 5 seconds from the first.
  TerminateQuestFlagLifetime();
  if (!valid || controllerActive) return;
  _questFlagLifetime.emplace(Lifetimes::Define(_lifetime, "QuestFlag"));
  if (!_townTopUIPanel || !_townTopUIPanel->IsActiveAndEnabled()) return;
  const Lifetime& attempt = _questFlagLifetime->Lifetime();
  auto routine = _townTopUIPanel->StartRoutine(DelayShowQuestFlag(), attempt);
  ListenForBusyGoal(*quest, attempt);
  attempt.AddAction([panel = _townTopUIPanel, routine] {
    if (panel) panel->StopRoutine(routine);
  });
}

// Listens only to the manager whose work can make this quest busy. The listeners belong to the
// attempt, not to its routine, so they stay after the flag has folded by itself, until the attempt
// is ended.
void TownTopQuestFlag::ListenForBusyGoal(const QuestDescriptor& quest, const Lifetime& attempt) {
  auto revalidate = [this] { ValidateQuestFlag(); };
  switch (quest.TriggerAction) {
    case QuestTrigger::ResearchTrigger:
      if (_sources.research)
        _sources.research->ListenResearchesChange(attempt, [revalidate](const auto&) { revalidate(); });
      break;
    case QuestTrigger::TrainTrigger:
      if (_sources.army) _sources.army->ListenArmyChange(attempt, [revalidate](const auto&) { revalidate(); });
      break;
    case QuestTrigger::BuildTrigger:
      if (_sources.city) {
        _sources.city->ListenCityCellChange(attempt, [revalidate](const auto&, const auto&) { revalidate(); });
      }
      break;
  }
}

void TownTopQuestFlag::HideFlag() {
  TerminateQuestFlagLifetime();
  _showQuestFlag = false;
}

void TownTopQuestFlag::TerminateQuestFlagLifetime() {
  if (!_questFlagLifetime) return;
  // The attempt is moved out and the member cleared before Terminate, so a call that comes back
  // here from a termination action finds nothing left to end.
  auto attempt = std::move(*_questFlagLifetime);
  _questFlagLifetime.reset();
  attempt.Terminate();
}

engine::Routine TownTopQuestFlag::DelayShowQuestFlag() {
  co_await engine::WaitSeconds{kShowDelaySeconds};
  SetShown(true);
  co_await engine::WaitSeconds{kShownSeconds};
  SetShown(false);
}

void TownTopQuestFlag::SetShown(bool shown) {
  _showQuestFlag = shown;
  _onChanged.Fire();
}

}  // namespace orbisk
