/*
 * Supplies the values and taps of the town's chests, events, VIP status, boosters and satellites.
 * Values are read from the player's state when a binding asks; Listen subscribes to the managers
 * behind them and raises the names of the properties a change touches, so that they are read
 * again. The part itself keeps the chests' animation states and the index of the event on view. A
 * chest opens in two steps: the tap sets Opening, and a routine decides after a delay whether the
 * opening still goes ahead.
 */
#include "screens/hud/town_top_chests_part.h"

#include <algorithm>

#include "core/time_between.h"
#include "core/wall_clock.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/items/bank_offer_ex.h"
#include "protocol/city/item_id.h"
#include "screens/hud/hud_game.h"
#include "services/analytics/analytics.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// With no time source yet, gives a default value instead of asking the game for one.
LocalTicks Now() { return Game::HasTimeSource() ? Game::TimeSource().Now() : LocalTicks{}; }

}  // namespace

void TownTopChestsPart::Describe(engine::Members<TownTopChestsPart>& members) {
  using Self = TownTopChestsPart;
  // The names given here are the ones that Raising and RaisePropertyChanged use below, so a
  // property renamed here must be renamed there too.
  members.Base<HudPart>()
      .Property("ShowEventsTimer", &Self::ShowEventsTimer)
      .ForCode()
      .Property("DailyChestTimer", &Self::DailyChestTimer)
      .Property("DailyChestTimerIsVisible", [](const Self& s) { return !s.DailyChestTimer().empty(); })
      .ForCode()
      .Property("DailyChestIsVisible", [](const Self&) { return true; })
      .ForCode()
      .Property("DailyChestState", [](const Self& s) { return const_cast<Self&>(s).DailyChestState(); })
      .ForCode()
      .Property("DailyChestCanClame", [](const Self&) { return false; })
      .ForCode()
      .Property("ShowDailyBonus", &Self::ShowDailyBonus)
      .ForCode()
      .Property("ShowMaintenanceChest", &Self::ShowMaintenanceChest)
      .ForCode()
      .Property("MaintenanceChestState", &Self::MaintenanceChestState)
      .ForCode()
      .Property("TimerEventsText", &Self::TimerEventsText)
      .ForCode()
      .Property("EventIcon", &Self::EventIcon)
      .ForCode()
      .Property("ShowVipTimer", &Self::ShowVipTimer)
      .ForCode()
      .Property("VipTimer", &Self::VipTimer)
      .ForCode()
      .Property("CountSiegedSatellites", [](const Self& s) { return Count(s.CountSiegedSatellitesNumber()); })
      .ForCode()
      .Property("ShowCountSiegedSatellites", [](const Self& s) { return s.CountSiegedSatellitesNumber() > 0; })
      .ForCode()
      .Property("CountSatelliteEvents", [](const Self& s) { return Count(s.CountSatelliteEventsNumber()); })
      .ForCode()
      .Property("ShowCountSatelliteEvents", [](const Self& s) { return s.CountSatelliteEventsNumber() > 0; })
      .ForCode()
      .Property("BoostCount", [](const Self& s) { return Count(s.BoostCountNumber()); })
      .ForCode()
      .Property("ShowBoostCount", [](const Self& s) { return s.BoostCountNumber() > 0; })
      .ForCode()
      .Property("BoostTimer", &Self::BoostTimer)
      .ForCode()
      .Property("ShowBoostTimer", [](const Self& s) { return !s.BoostTimer().empty(); })
      .ForCode()
      .Property("BoostIcon", &Self::BoostIcon)
      .ForCode()
      .Action("OpenDailyBonus", &Self::OpenDailyBonus)
      .ForCode()
      .Action("OpenEvents", &Self::OpenEvents)
      .Action("OpenBoostersShop", &Self::OpenBoostersShop)
      .ForCode()
      .Action("OpenSurvey", &Self::OpenSurvey)
      .Property("HaveSurvey", [](const Self&) { return Game::HasState() && Game::State().HaveSurvey(); })
      .Action("OpenDailyChest", &Self::OpenDailyChest)
      .Action("OpenMaintenanceChest", &Self::OpenMaintenanceChest)
      .ForCode()
      .Action("OpenSatellites", &Self::OpenSatellites)
      .ForCode();
}

void TownTopChestsPart::Listen(PlayerState& state, const Lifetime& part) {
  using Self = TownTopChestsPart;
  // There may be no chest state yet; that counts as nothing to claim.
  const bool canClaim = state.ChestManager().ChestState() && state.ChestManager().ChestState()->CanClaim;
  // Both fields are set together, so that an opening called off later has a valid state to return
  // to.
  _chestState = _chestStateBeforeOpen = canClaim ? DailyChestAnimationState::Idle : DailyChestAnimationState::None;
  state.ChestManager().ListenScoutChestChange(part, On<Self>(*this, [](Self& p) { p.OnLokiChestChanged(); }));
  state.ChestManager().ListenDailyBonusChange(part, Raising({"ShowDailyBonus"}));
  state.ChestManager().ListenMeintenanceChest(Raising({"ShowMaintenanceChest", "MaintenanceChestState"}));
  state.VipStatusManager().ListenVipStatusChange(part, Raising({"ShowVipTimer"}));
  state.EventsCalendar().ListenEventsCalendarChanged(part, Raising({"ShowEventsTimer"}));
  state.EventsCalendar().SubscribeOnManagerInitedAction(part, Raising({"EventIcon", "TimerEventsText"}));
  if (UIManager* screens = HudGame::Screens()) {
    // After a successful opening OpenMaintenanceChestRoutine leaves the state at Opening, which
    // blocks further taps; a screen that opens puts it back to Idle here.
    screens->OnOpen().Subscribe(part, On<Self>(*this, [](Self& p) { p.ResetMaintenanceChest(); }));
    // Has DailyChestState read again, which may turn the chest back to Idle.
    screens->OnClose().Subscribe(part, On<Self>(*this, [](Self& p) { p.RaisePropertyChanged("DailyChestState"); }));
  }
  auto satellites = Raising(
      {"CountSiegedSatellites", "CountSatelliteEvents", "ShowCountSiegedSatellites", "ShowCountSatelliteEvents"});
  state.SatelliteManager().SubscribeOnSatelliteLosted(part, satellites);
  state.SatelliteManager().SubscribeOnSatelliteChanged(part, satellites);
  state.SatelliteManager().SubscribeOnSatelliteAdded(part, satellites);
  // The handle is a parameter and not a capture: a coroutine copies its parameters into its own
  // frame, while captures would vanish with the temporary lambda. The loop has no end of its own
  // and relies on the `part` lifetime.
  StartRoutine(
      [](engine::Handle<TownTopChestsPart> self) -> engine::Routine {
        while (true) {
          co_await engine::WaitSeconds{kEventIconSeconds};
          // The component may have gone during the wait, so the handle is tested after each one.
          if (self) self->UpdateEventIconIndex();
        }
      }(engine::HandleOf(*this)),
      part);
}

void TownTopChestsPart::OnLokiChestChanged() {
  const bool canClaim = State().GachaChestManager().CanClaimChest();
  _chestState = _chestStateBeforeOpen = canClaim ? DailyChestAnimationState::Idle : DailyChestAnimationState::None;
  RebindAll();
}

void TownTopChestsPart::ResetMaintenanceChest() {
  _maintenancechestState = DailyChestAnimationState::Idle;
  RaisePropertyChanged("MaintenanceChestState");
}

std::string TownTopChestsPart::DailyChestTimer() const { return State().ChestManager().ChestTimer(); }

// This getter also changes state, which is why it is not const and Describe casts the constness
// away.
DailyChestAnimationState TownTopChestsPart::DailyChestState() {
  const auto& chest = State().ChestManager().ChestState();
  const bool canClaim = chest && chest->CanClaim;
  // A claimable chest in the city becomes Idle, except while it is Opening. Without that exception
  // the RebindAll in OpenDailyChest would undo the Opening just set, and a second tap would start
  // a second routine.
  if (HudGame::CurrentState() == GameState::City && canClaim && _chestState != DailyChestAnimationState::Opening) {
    _chestState = _chestStateBeforeOpen = DailyChestAnimationState::Idle;
  }
  return _chestState;
}

bool TownTopChestsPart::ShowDailyBonus() const { return State().ChestManager().CanCheckInToday(); }

bool TownTopChestsPart::ShowMaintenanceChest() const { return State().ChestManager().IsMaintenanceChestAvailable(); }

bool TownTopChestsPart::ShowVipTimer() const { return State().VipStatusManager().VipStatusIsActive(); }

std::string TownTopChestsPart::VipTimer() const {
  auto& vip = State().VipStatusManager();
  // The VIP state is dereferenced below, so an inactive status leaves first.
  if (!vip.VipStatusIsActive()) return {};
  const auto& timerId = vip.GetState()->VipTimer;
  // The id may be unset, or the timer unknown; either way the text is empty.
  const Ref<TimerInfo> timer = timerId ? Game::Timers().GetTimerInfo(*timerId) : nullptr;
  return timer ? DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*timer, Now())) : std::string();
}

int TownTopChestsPart::CountSiegedSatellitesNumber() const {
  return State().SatelliteManager().GetSiegedSatellitesCount();
}

int TownTopChestsPart::CountSatelliteEventsNumber() const {
  return State().SatelliteManager().GetSatelliteEventsCount();
}

// Adds up the counts of the items whose id begins with "Booster": stacks of 3 and 2 give 5.
int TownTopChestsPart::BoostCountNumber() const {
  std::uint64_t total = 0;
  for (const auto& item : State().Inventory().AllItems()) {
    if (item && item->Itemid.Value().starts_with("Booster")) total += item->Count;
  }
  // The sum is kept in 64 bits and capped before the cast, so a huge total shows as INT32_MAX and
  // does not turn negative.
  return static_cast<int>(std::min<std::uint64_t>(total, INT32_MAX));
}

// An empty text stands for no timer, and ShowBoostTimer hides the timer by it.
std::string TownTopChestsPart::BoostTimer() const {
  const Ref<TimerInfo> timer = State().Boosters().GetMinActiveTimer();
  return timer ? DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*timer, Now())) : std::string();
}

std::string TownTopChestsPart::BoostIcon() const {
  const auto card = State().Boosters().GetMinActiveTimerBoost();
  if (!card || card->BoosterId.Value().empty()) return {};
  return NameOf(WidgetServices::Icons().LoadIcon(ItemId(card->BoosterId.Value())));
}

std::vector<Ref<CalendarItemData>> TownTopChestsPart::EventsList() const {
  // A calendar without events to give and an empty one look the same to the callers: an empty
  // list.
  return State().EventsCalendar().GetEvents().value_or(std::vector<Ref<CalendarItemData>>{});
}

std::string TownTopChestsPart::TimerEventsText() const {
  const auto events = EventsList();
  // The list can shrink between two ticks of the routine: with index 2 and only two events left,
  // the text stays empty until the next tick moves the index to 0.
  if (eventIconIndex < 0 || eventIconIndex >= static_cast<int>(events.size()) || !events[eventIconIndex]) return {};
  const auto& item = *events[eventIconIndex];
  // An event's end is measured against the UTC wall clock, not against Now(), which serves the VIP
  // and boost timers.
  return DataFormatEx::ToTimerStr(TimeLeftUntil(CalendarItemDataEx::FinishTime(item), Clock().UtcNow().Ticks()), true);
}

std::string TownTopChestsPart::EventIcon() const {
  const auto events = EventsList();
  if (eventIconIndex < 0 || eventIconIndex >= static_cast<int>(events.size()) || !events[eventIconIndex]) return {};
  const auto& item = *events[eventIconIndex];
  // Only a kingdom event with a boost has an icon here; other events give an empty name.
  if (item.Kind == CalendarEventKind::KingdomEvent && item.KingdomEventDerscriptor &&
      item.KingdomEventDerscriptor->Boost) {
    return NameOf(WidgetServices::Icons().LoadEventIcon(item.KingdomEventDerscriptor->Boost->Kind));
  }
  return {};
}

void TownTopChestsPart::UpdateEventIconIndex() {
  ++eventIconIndex;
  if (!State().EventsCalendar().GetEvents()) return;
  // With three events the index runs 0, 1, 2 and back to 0. An empty list also gives 0, which the
  // getters' range check turns into empty texts.
  if (eventIconIndex >= static_cast<int>(EventsList().size())) eventIconIndex = 0;
  // Icon and time come from the same index, so both are raised together.
  RaisePropertyChanged("EventIcon");
  RaisePropertyChanged("TimerEventsText");
}

void TownTopChestsPart::OpenDailyBonus() { Open(WindowId::DailyBonus, 0); }
void TownTopChestsPart::OpenEvents() { Open(WindowId::Events, 0); }
void TownTopChestsPart::OpenSurvey() { WidgetServices::OpenPopup(PopupId::Survey, {}); }
void TownTopChestsPart::OpenSatellites() { Open(WindowId::Satellites, 0); }

void TownTopChestsPart::OpenBoostersShop() {
  Open(WindowId::BoostersShopCategories, 0);
  Analytics::LogOpenShop("BoostersShopCategories", "TownTopUIPanel");
}

void TownTopChestsPart::OpenDailyChest() {
  // Further taps during the delay are ignored, so one routine runs at a time and the state saved
  // below is never Opening.
  if (_chestState == DailyChestAnimationState::Opening) return;
  _chestStateBeforeOpen = _chestState;
  _chestState = DailyChestAnimationState::Opening;
  StartRoutine(OpenDailyChestRoutine(), Listening());
  RebindAll();
}

engine::Routine TownTopChestsPart::OpenDailyChestRoutine() {
  co_await engine::WaitSeconds{kDailyChestOpenSeconds};
  // The player may have left the city, or be leaving it, during the wait; the window then stays
  // closed and the chest returns to its look before the tap.
  if (HudGame::CurrentState() != GameState::City || HudGame::SwitchInProcess()) {
    _chestState = _chestStateBeforeOpen;
  } else {
    Open(WindowId::GachaChest, 0);
    // None holds only while there is nothing to claim: if the chest is still claimable in the
    // city, the next read of DailyChestState makes it Idle.
    _chestState = _chestStateBeforeOpen = DailyChestAnimationState::None;
  }
  RebindAll();
}

void TownTopChestsPart::OnDailyChestPopUpHide_ShowChest() {
  _chestState = _chestStateBeforeOpen = DailyChestAnimationState::None;
  RebindAll();
}

void TownTopChestsPart::OpenMaintenanceChest() {
  // Guards the delay as in OpenDailyChest, but keeps no earlier state, since a cancelled opening
  // goes to Idle.
  if (_maintenancechestState == DailyChestAnimationState::Opening) return;
  _maintenancechestState = DailyChestAnimationState::Opening;
  StartRoutine(OpenMaintenanceChestRoutine(), Listening());
  RaisePropertyChanged("MaintenanceChestState");
}

engine::Routine TownTopChestsPart::OpenMaintenanceChestRoutine() {
  co_await engine::WaitSeconds{kMaintenanceChestOpenSeconds};
  UIManager* screens = HudGame::Screens();
  // Unlike the daily chest, this one also gives way to a window opened during the wait. Without a
  // screen manager no window counts as open.
  const bool windowOpen = screens && screens->HistoryPagesCount() > 0;
  if (HudGame::CurrentState() != GameState::City || HudGame::SwitchInProcess() || windowOpen) {
    _maintenancechestState = DailyChestAnimationState::Idle;
  } else {
    State().ChestManager().OpenMaintenanceChest();
  }
  // Raised on both paths, since either the chest's availability or its animation state may have
  // changed.
  RaisePropertyChanged("ShowMaintenanceChest");
  RaisePropertyChanged("MaintenanceChestState");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TownTopChestsPart)
