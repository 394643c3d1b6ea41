// ClientVipStatusManager: the VIP level and its timer. A change of level stores the new status first and then asks
// for the level-up window through the state's UI front, so a change that arrives before the UI exists is neither
// lost nor shown to a missing UI. Listeners run in order without a guard: a failure ends the firing and reaches
// the push dispatcher, which logs it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/lifetime.h"
#include "protocol/messages.h"
#include "state/manager_event.h"
#include "state/state_ui.h"

namespace orbisk {

class ClientInventory;
class GameDataStorage;

class ClientVipStatusManager {
 public:
  using DataSource = std::function<const GameDataStorage*()>;

  // The seconds left on a running server timer; none when the timer is not known.
  using TimerSeconds = std::function<std::optional<double>(const Ref<TimerId>&)>;

  // The UI front and the inventory must live as long as the manager.
  ClientVipStatusManager(const Lifetime& lifetime, IStateUi& ui, const ClientInventory& inventory, DataSource data,
                         TimerSeconds timerSeconds = {});

  void SetState(const Ref<VipStatus>& status) { _status = status; }
  const Ref<VipStatus>& GetState() const noexcept { return _status; }
  // The push VipChanged. The first status ever held opens no window: there is no level to compare with. Analytics
  // hears of an activation and of a raised level.
  void VipStatusChanged(const Ref<VipStatus>& status);
  void ListenVipStatusChange(const Lifetime& lifetime, std::function<void(const Ref<VipStatus>&)> handler);

  bool VipStatusIsActive() const { return _status && _status->VipTimer; }
  std::uint64_t VipPoints() const;
  // Whether the current VIP level finishes daily quests of that kind by itself; false without a VIP timer.
  bool CanAutoFinishQuest(DailyQuestKind kind) const;

 private:
  IStateUi& _ui;
  const ClientInventory& _inventory;
  DataSource _data;
  TimerSeconds _timerSeconds;
  Ref<VipStatus> _status;
  ManagerEvent<Ref<VipStatus>> _changed;
};

}  // namespace orbisk
