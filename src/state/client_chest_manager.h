// ClientChestManager: the player's free rewards: the scout chest, the daily check-in calendar, the unclaimed custom
// prizes and the end of the maintenance prize. It fetches the calendar, sends the check-in, and opens the daily bonus
// window and the prize popups at the right moments, always through the state's UI front: what a push brings is stored
// first and shown once a UI exists.
//
// Its start-up arms two handlers for completed switches of game state: fetch the calendar with the daily bonus window
// allowed, and show the held custom prizes. They run at every completed switch until the first calendar so fetched,
// and at once when the start-up finds a game state shown already (the start-up runs after the first switch).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/wall_clock.h"
#include "gamedata/local_ticks.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"

namespace orbisk {

class ActionTimeline;
class FrameDispatcher;
class IStateSwitcher;
class IStateUi;

class ClientChestManager final : public AClientManager {
 public:
  struct Links {
    RpcSource Rpc;
    // Completed switches of game state; without it the start-up arms nothing.
    IStateSwitcher* States = nullptr;
    // Defers the disarming of the start-up handlers to its next pass; without it they are disarmed at once.
    FrameDispatcher* Frames = nullptr;
    // For the maintenance prize's end; none runs no such handler.
    ActionTimeline* Timeline = nullptr;
    // Whether a guided tutorial runs; none counts as no tutorial.
    std::function<bool()> TutorialInProgress;
    // The timer of the scout chest, by id, and the game clock it is read on.
    std::function<Ref<TimerInfo>(const Ref<TimerId>&)> Timers;
    std::function<LocalTicks()> Now;
    // A daily bonus was collected, for analytics: the calendar's day and week.
    std::function<void(std::int32_t, std::int32_t)> BonusCollected;
  };

  // `ui`, `wall` and what `links` points to must outlive the manager.
  ClientChestManager(const Lifetime& lifetime, IStateUi& ui, const IWallClock& wall, Links links);

  const Ref<LokiChestState>& ChestState() const noexcept { return _scoutChestState; }
  const Ref<orbisk::DailyBonusesData>& DailyBonusesData() const noexcept { return _dailyBonusesData; }
  const Ref<UserCustomPrizesList>& CustomPrizes() const noexcept { return _customPrizesData; }
  bool CanCheckInToday() const noexcept { return _dailyBonusesData && _dailyBonusesData->CanCheckInToday; }
  // False while no scout chest is held.
  bool ChestTimerIsVisible() const noexcept { return _scoutChestState && !_scoutChestState->CanClaim; }
  // The time left of the scout chest's timer; empty without a chest, a timer id or such a timer.
  std::string ChestTimer() const;

  engine::Routine Initialize() override;

  // Not guarded: a failing listener ends the firing and its failure reaches the caller.
  void ListenScoutChestChange(const Lifetime& lifetime, std::function<void(const Ref<LokiChestState>&)> handler);
  void ListenDailyBonusChange(const Lifetime& lifetime, std::function<void()> handler);
  // Runs the handler once, at the end of the maintenance prize (at the timeline's next step when it has passed).
  void ListenMeintenanceChest(std::function<void()> handler);

  // The snapshot's parts; nothing is raised.
  void SetScoutChestState(const Ref<LokiChestState>& state) { _scoutChestState = state; }
  void SetMaintenanceState(std::int64_t utcEnd) { _maintenancePrizeUtcEnd = utcEnd; }
  void SetCustomPrize(const Ref<UserCustomPrizesList>& prizes) { _customPrizesData = prizes; }

  // The pushes CustomPrizeChestStateChanged, LokiChestChanged and DailyBonusReady.
  void SetCustomPrize(const Ref<CustomPrizeChestStateChangedNotification>& changed);
  void ScoutChestChanged(const Ref<LokiChestState>& state);
  void DailyBonusesChanged(const Ref<Void>&) { UpdateDailyBonusData(false); }

  // Fetches the calendar; with `showDailyBonusWindow` the reply disarms the start-up handlers and opens the daily
  // bonus window when the player can check in and no tutorial runs. Nothing is sent without a connection.
  void UpdateDailyBonusData(bool showDailyBonusWindow);
  // Shows the held custom prizes when there is at least one.
  void OpenCustomPrizePopup();
  // On the device's clock.
  bool IsMaintenanceChestAvailable() const;
  // Opens the maintenance chest popup and spends the prize.
  void OpenMaintenanceChest();
  // A refused check-in changes nothing. InvalidOperationError without a connection.
  void CheckIn();

 private:
  Lifetime _lifetime;
  IStateUi& _ui;
  const IWallClock& _wall;
  Links _links;
  Ref<LokiChestState> _scoutChestState;
  Ref<orbisk::DailyBonusesData> _dailyBonusesData;
  Ref<UserCustomPrizesList> _customPrizesData;
  std::int64_t _maintenancePrizeUtcEnd = 0;
  LifetimeDefinition _onceActionLifetime;
  ManagerEvent<Ref<LokiChestState>> _scoutChestListeners;
  ManagerEvent<> _dailyBonusListeners;
};

}  // namespace orbisk
