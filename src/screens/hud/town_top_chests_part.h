// TownTopChestsPart: the chests' side of the HUD's top panel (template Hud/Parts/Chests): the daily chest with the
// time to the next free one and its opening, the maintenance chest, the check-in bonus, the events with their icons
// in turn, VIP, the satellites and the boosters, and the buttons that open them.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "protocol/messages.h"
#include "screens/hud/hud_part.h"

namespace orbisk {

enum class DailyChestAnimationState : int32_t { None = 0, Idle = 1, Opening = 2 };
ORBISK_ENUM_NAMES(DailyChestAnimationState, None, Idle, Opening)

class TownTopChestsPart : public HudPart {
 public:
  static void Describe(engine::Members<TownTopChestsPart>& members);

  static constexpr double kEventIconSeconds = 15;
  static constexpr double kDailyChestOpenSeconds = 1.3;
  static constexpr double kMaintenanceChestOpenSeconds = 1.2;

  bool ShowEventsTimer = false;

  std::string DailyChestTimer() const;
  DailyChestAnimationState DailyChestState();
  bool ShowDailyBonus() const;
  bool ShowMaintenanceChest() const;
  DailyChestAnimationState MaintenanceChestState() const noexcept { return _maintenancechestState; }
  bool ShowVipTimer() const;
  std::string VipTimer() const;
  int CountSiegedSatellitesNumber() const;
  int CountSatelliteEventsNumber() const;
  int BoostCountNumber() const;
  std::string BoostTimer() const;
  std::string BoostIcon() const;
  std::string TimerEventsText() const;
  std::string EventIcon() const;

  void OpenDailyBonus();
  void OpenEvents();
  void OpenBoostersShop();
  void OpenSurvey();
  void OpenDailyChest();
  void OpenMaintenanceChest();
  void OpenSatellites();
  void OnDailyChestPopUpHide_ShowChest();
  void UpdateEventIconIndex();

 protected:
  void Listen(PlayerState& state, const Lifetime& part) override;

 private:
  void OnLokiChestChanged();
  void ResetMaintenanceChest();
  std::vector<Ref<CalendarItemData>> EventsList() const;
  engine::Routine OpenDailyChestRoutine();
  engine::Routine OpenMaintenanceChestRoutine();

  DailyChestAnimationState _chestState = DailyChestAnimationState::None;
  DailyChestAnimationState _chestStateBeforeOpen = DailyChestAnimationState::None;
  DailyChestAnimationState _maintenancechestState = DailyChestAnimationState::None;
  int eventIconIndex = 0;
};

}  // namespace orbisk
