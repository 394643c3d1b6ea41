// ServerMaintenanceManager: the server's announcement of a coming maintenance, and when its popup shows.
//
// The login snapshot's announcement is stored and shown by the manager's start-up step, which runs last of the
// queued managers; each announcement pushed later replaces the stored one and shows at once while its beginning
// lies ahead. The popup is asked of the screens through a hook that says whether a UI took it: a push that arrives
// before the UI exists is stored and shown when the UI asks for what is pending (ShowPending), instead of reaching
// a UI that is not there. The start-up step leaves out an announcement whose popup has opened already (a push, or
// one pending for the UI, during the login), so that it does not open twice. Times are the device's UTC clock, not
// the game clock. Main thread only.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/time_span.h"
#include "protocol/forward.h"
#include "state/a_client_manager.h"

namespace orbisk {

class IWallClock;

class ServerMaintenanceManager final : public AClientManager {
 public:
  // Opens the announcement's popup; false when there is no UI to open it yet.
  using OpenPopup = std::function<bool()>;

  // The clock must outlive the manager.
  ServerMaintenanceManager(const Lifetime& lifetime, const IWallClock& clock, OpenPopup openPopup);

  // The snapshot's announcement (or none); nothing is shown yet.
  void SetState(const Ref<MaintenanceNotification>& notification);
  // The handler of the announcement push: stores it, then shows the popup when due.
  void ListenStateChanged(const Ref<MaintenanceNotification>& notification);
  const Ref<MaintenanceNotification>& GetState() const noexcept { return _state; }

  // From now until the maintenance begins; negative once it has begun, zero without an announcement.
  TimeSpan TimeLeft() const;
  // Shows the popup when an announcement is stored and its beginning lies ahead.
  void CheckAndShowPopup();
  // For a UI that has just come up: shows the popup that found no UI, if it is still due.
  void ShowPending();
  bool HasPending() const noexcept { return _pending; }

  engine::Routine Initialize() override;

 private:
  const IWallClock& _clock;
  OpenPopup _openPopup;
  Ref<MaintenanceNotification> _state;
  // The announcement whose popup opened last.
  Ref<MaintenanceNotification> _shown;
  bool _pending = false;
};

}  // namespace orbisk
