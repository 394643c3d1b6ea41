/*
 * Shows the first troop of a training queue with its amount, icon and timer, for beasts or for the
 * other kinds depending on one flag fixed at construction. The bound getters read the queues from
 * the player state on every call and cache nothing. ActivateCore therefore only has to restart the
 * timer widget and rebind whenever a timer or the army changes.
 */
#include "screens/army/training_tab.h"

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "screens/army/army_buildings.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Self = ArmyTrainingTab;

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_timer", &Self::_timer)
      .Property("HasTrainings", &Self::HasTrainings)
      .Property("Count", &Self::Count)
      .Property("Skin", &Self::Skin)
      .Action("Open", static_cast<void (Self::*)()>(&Self::Open));
}

void Self::Open() {
  ArmyBuildings::OpenTabFor(State(), *this, _beasts ? BuildingType::Menagerie : BuildingType::Barracks);
}

bool Self::HasTrainings() const {
  const auto& army = State().UserArmy();
  if (_beasts) return !army.BeastTraining().empty();
  const auto& queue = army.Training();
  if (queue.empty()) return false;
  // One beast entry in this queue makes the whole tab report no training; null entries are passed
  // over.
  for (const auto& troop : queue)
    if (troop && troop->CombatUnitType && troop->CombatUnitType->Kind == CombatUnitKind::Beasts) return false;
  return true;
}

Ref<Troop> Self::FirstInTraining() const {
  if (!HasTrainings()) return nullptr;
  const auto& army = State().UserArmy();
  // Entries with amount 0 are skipped, so this can be null although HasTrainings is true; Count
  // then shows "0" and Skin gives no sprite.
  for (const auto& troop : _beasts ? army.BeastTraining() : army.Training())
    if (troop && troop->Amount != 0) return troop;
  return nullptr;
}

std::string Self::Count() const {
  const auto first = FirstInTraining();
  return Format(LocalizationTerms::Get("in_training"),
                first ? DataFormatEx::ToResourceString(first->Amount, false) : std::string("0"));
}

IconPreloader::Sprite Self::Skin() const {
  const auto first = FirstInTraining();
  if (!first || !first->CombatUnitType) return nullptr;
  return WidgetServices::Icons().LoadIcon(*first->CombatUnitType, true);
}

void Self::SetUpTimer() {
  if (_timer && HasTrainings()) _timer->Initialize(Kind());
}

void Self::ActivateCore(const std::any&) {
  SetUpTimer();
  Game::Timers().ListenTimerChange(Activation(), [this](const TimerId& id, TimerManager::TimerAction action) {
    // Plain updates are dropped first, so the tab rebinds only for other actions on a timer of its
    // own kind.
    if (action == TimerManager::TimerAction::Updated) return;
    const auto timer = Game::Timers().GetTimerInfo(id);
    if (!timer || timer->TimerKind != Kind()) return;
    SetUpTimer();
    RebindAll();
  });
  // Count and Skin depend on the queues and not on the timer, so an army change has to rebind them
  // too.
  State().UserArmy().ListenArmyChange(Activation(), [this](const Ref<CityArmyChangedNotification>&) {
    SetUpTimer();
    RebindAll();
  });
  MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

// The shared base has only protected constructors, so it registers its members alone, and the two
// derived tabs are the components.
ORBISK_REGISTER_MEMBERS(orbisk::ArmyTrainingTab)
ORBISK_REGISTER_COMPONENT(orbisk::TrainingTab)
ORBISK_REGISTER_COMPONENT(orbisk::Menagerie_TrainingTab)
