/*
 * Stores the latest announcement and decides when its popup opens; pushes, the start-up step and
 * ShowPending all go through CheckAndShowPopup, which keeps _pending and _shown up to date.
 */
#include "state/server_maintenance_manager.h"

#include "core/date_time.h"
#include "core/wall_clock.h"
#include "protocol/messages.h"

namespace orbisk {

ServerMaintenanceManager::ServerMaintenanceManager(const Lifetime& lifetime, const IWallClock& clock,
                                                   OpenPopup openPopup)
    : AClientManager(lifetime), _clock(clock), _openPopup(std::move(openPopup)) {}

void ServerMaintenanceManager::SetState(const Ref<MaintenanceNotification>& notification) { _state = notification; }

void ServerMaintenanceManager::ListenStateChanged(const Ref<MaintenanceNotification>& notification) {
  _state = notification;
  CheckAndShowPopup();
}

// With a start at tick 500 and the clock at 200 this gives 300; at 600 it gives -100.
TimeSpan ServerMaintenanceManager::TimeLeft() const {
  if (!_state) return TimeSpan(0);
  return TimeSpan(_state->MaintenanceStartTimeTicks) - TimeSpan(_clock.UtcNow().Ticks());
}

void ServerMaintenanceManager::CheckAndShowPopup() {
  if (!_state || TimeLeft().Ticks() <= 0) {
    _pending = false;
    return;
  }
  // A missing hook counts as no UI, so the popup stays pending and _shown is unchanged.
  _pending = !(_openPopup && _openPopup());
  if (!_pending) _shown = _state;
}

void ServerMaintenanceManager::ShowPending() {
  if (_pending) CheckAndShowPopup();
}

engine::Routine ServerMaintenanceManager::Initialize() {
  if (!_state || !Same(_state, _shown)) CheckAndShowPopup();
  co_await engine::NextFrame{};
}

}  // namespace orbisk
