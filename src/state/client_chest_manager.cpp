/*
 * Looks after the scout chest, the daily bonus, the custom prize and the maintenance chest, and
 * opens their windows through the UI front. At start-up two subscriptions to state changes share
 * _onceActionLifetime: they ask for the daily bonus and offer a held custom prize until a bonus
 * reply with data ends both. Stored data is updated before its listeners fire, and a confirmed
 * check-in changes the held bonus data in place without fetching it again.
 */
#include "state/client_chest_manager.h"
#include "state/daily_bonus_loot.h"

#include <cstddef>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/frame_dispatcher.h"
#include "core/time_between.h"
#include "core/time_span.h"
#include "game/i_state_switcher.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "net/action_service_client.h"
#include "state/action_timeline.h"
#include "state/state_ui.h"

namespace orbisk {

// Days and weeks count from 1 in a flat table of seven days a week: week 2, day 3 gives index 7 +
// 2 = 9. The range check comes before the casts, since a week of 0 would wrap to a huge unsigned
// index. Weeks past the table give null, not a return to the first week, as does loot without a
// container.
Ref<LootContainerDescriptor> DailyBonusLoot(const GameDataStorage& data, std::int32_t day, std::int32_t week) {
  constexpr std::int32_t kDaysInWeek = 7;
  if (day < 1 || day > kDaysInWeek || week < 1) return nullptr;
  const auto days = data.GetAllDailyBonusDescriptors();
  const auto index = static_cast<std::size_t>(week - 1) * kDaysInWeek + static_cast<std::size_t>(day - 1);
  if (index >= days.size() || !days[index]) return nullptr;
  const std::string& loot = days[index]->LootId.Value();
  return data.HasLootContainer(loot) ? data.GetLootContainer(loot) : nullptr;
}
// The once-lifetime is defined under the manager's, so it ends with the manager at the latest and
// can be ended earlier on its own.
ClientChestManager::ClientChestManager(const Lifetime& lifetime, IStateUi& ui, const IWallClock& wall, Links links)
    : AClientManager(lifetime),
      _lifetime(lifetime),
      _ui(ui),
      _wall(wall),
      _links(std::move(links)),
      _onceActionLifetime(Lifetimes::Define(lifetime, "ChestManagerOnce")),
      _scoutChestListeners(lifetime, "", {.Guard = FireGuard::None}),
      _dailyBonusListeners(lifetime, "", {.Guard = FireGuard::None}) {}

// Empty when the chest has no open timer or the timer cannot be looked up, so a caller can tell
// this from a timer that has run down. The division drops part seconds: 2.9 seconds left are
// formatted as 2.
std::string ClientChestManager::ChestTimer() const {
  if (!_scoutChestState || !_scoutChestState->OpenTimer || !_links.Timers) return {};
  const auto timer = _links.Timers(_scoutChestState->OpenTimer);
  if (!timer) return {};
  const std::int64_t now = _links.Now ? _links.Now().Ticks() : 0;
  return DataFormatEx::ToTimerStr(TimeLeftUntil(timer->FinishTime, now).Ticks() / kTicksPerSecond);
}

engine::Routine ClientChestManager::Initialize() {
  if (_links.States && !_onceActionLifetime.IsTerminated()) {
    _links.States->ListenStateChanged(_onceActionLifetime.Lifetime(), [this] { UpdateDailyBonusData(true); });
    _links.States->ListenStateChanged(_onceActionLifetime.Lifetime(), [this] { OpenCustomPrizePopup(); });
    // The managers' start-up runs once the first state has been shown: the switch into the game that these wait for
    // has passed already, so they run now.
    const GameState shown = _links.States->CurrentState();
    // During a switch, or in the None or Login state, the work is left to the two subscriptions
    // above.
    if (!_links.States->SwitchInProcess() && shown != GameState::None && shown != GameState::Login) {
      UpdateDailyBonusData(true);
      OpenCustomPrizePopup();
    }
  }
  co_await engine::NextFrame{};
}

void ClientChestManager::ListenScoutChestChange(const Lifetime& lifetime,
                                                std::function<void(const Ref<LokiChestState>&)> handler) {
  _scoutChestListeners.Subscribe(lifetime, std::move(handler));
}

void ClientChestManager::ListenDailyBonusChange(const Lifetime& lifetime, std::function<void()> handler) {
  _dailyBonusListeners.Subscribe(lifetime, std::move(handler));
}

void ClientChestManager::ListenMeintenanceChest(std::function<void()> handler) {
  if (!_links.Timeline) return;
  // The ticks are subtracted before narrowing to float, so only the short remaining time is
  // rounded, not the large absolute times.
  const double seconds =
      static_cast<double>(_maintenancePrizeUtcEnd - _wall.UtcNow().Ticks()) / static_cast<double>(kTicksPerSecond);
  // The action is held under the eternal lifetime, so the manager's end does not cancel it;
  // whatever the handler captures must still be valid when it runs.
  _links.Timeline->AddAction(Lifetime::Eternal(), ActionTimeline::MakeAction(std::move(handler)),
                             static_cast<float>(seconds));
}

void ClientChestManager::SetCustomPrize(const Ref<CustomPrizeChestStateChangedNotification>& changed) {
  if (!changed || !changed->NewState) return;
  // A fresh list with this one prize replaces the former list, so a list already handed to the
  // popup is not altered.
  auto prizes = MakeRef<UserCustomPrizesList>();
  prizes->Prizes.push_back(changed->NewState);
  _customPrizesData = prizes;
  OpenCustomPrizePopup();
}

void ClientChestManager::ScoutChestChanged(const Ref<LokiChestState>& state) {
  // Stored before firing, so a handler that calls ChestTimer reads the new chest. A null state is
  // stored and passed on as well.
  _scoutChestState = state;
  _scoutChestListeners.Fire(state);
}

void ClientChestManager::UpdateDailyBonusData(bool showDailyBonusWindow) {
  ActionServiceClient* rpc = CurrentRpc(_links.Rpc);
  if (!rpc) return;
  rpc->GetDailyBonuses({})->Then(_lifetime, [this, showDailyBonusWindow](const Ref<orbisk::DailyBonusesData>& data) {
    // Without data the old bonus stays and the once-subscriptions live on, so the next state
    // change asks again; the same holds when there was no connection.
    if (!data) return;
    _dailyBonusesData = data;
    _dailyBonusListeners.Fire();
    if (!showDailyBonusWindow) return;
    if (_links.Frames) {
      // The manager outlives its lifetime only until the end of the frame; a pass after that finds it ended.
      _links.Frames->DispatchLater([this, game = _lifetime] {
        // The lifetime is captured by value, so it can be tested before any member of the manager
        // is touched.
        if (!game.IsTerminated()) _onceActionLifetime.Terminate();
      });
    } else {
      _onceActionLifetime.Terminate();
    }
    // A running tutorial only holds back the window: the data is already stored, the listeners are
    // told, and the subscriptions end all the same.
    const bool tutorial = _links.TutorialInProgress && _links.TutorialInProgress();
    if (data->CanCheckInToday && !tutorial) _ui.OpenDailyBonus();
  });
}

void ClientChestManager::OpenCustomPrizePopup() {
  // Does nothing until a prize is held, which lets the state subscription call it on each change.
  if (_customPrizesData && !_customPrizesData->Prizes.empty()) _ui.OpenCustomPrizePopup(_customPrizesData);
}

bool ClientChestManager::IsMaintenanceChestAvailable() const {
  // The end itself is excluded, and an end of 0 reads as no chest.
  return _wall.UtcNow().Ticks() < _maintenancePrizeUtcEnd;
}

void ClientChestManager::OpenMaintenanceChest() {
  _ui.OpenMaintenanceChest();
  // Clearing the end makes IsMaintenanceChestAvailable false from here on, even if the time had
  // not run out.
  _maintenancePrizeUtcEnd = 0;
}

// A refusal also shows the server's error: the daily bonus window has closed without waiting for the reply.
void ClientChestManager::CheckIn() {
  // Unlike the fetch in UpdateDailyBonusData, which returns quietly, a check-in without a
  // connection throws.
  ActionServiceClient* rpc = CurrentRpc(_links.Rpc);
  if (!rpc) throw InvalidOperationError("The chests have no connection to send requests on");
  rpc->CheckIn({})->Then(_lifetime, [this](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) {
      _ui.ShowError(ack ? ack->ErrorMessageId : ErrorMessageId::ChestIsNotReady);
      return;
    }
    // With no bonus data held, a confirmed check-in has no day or week to report, so
    // BonusCollected is not called either.
    if (!_dailyBonusesData) return;
    // Cleared before firing, so that listeners already see today's bonus as taken.
    _dailyBonusesData->CanCheckInToday = false;
    _dailyBonusListeners.Fire();
    if (_links.BonusCollected) _links.BonusCollected(_dailyBonusesData->CurrentDay, _dailyBonusesData->CurrentWeek);
  });
}

}  // namespace orbisk
