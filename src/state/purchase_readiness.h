// PurchaseReadiness: the readiness notice of the purchase service. The bank screens hand a chosen offer to the
// service; the state needs only to know when that service has finished its start. Registrations made before the
// notice wait for it; one made after it runs at once. Each runs once, and never after its lifetime has ended. Main
// thread only.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "state/manager_event.h"

namespace orbisk {

class PurchaseReadiness {
 public:
  explicit PurchaseReadiness(const Lifetime& lifetime);

  bool IsReady() const noexcept { return _ready; }
  void ListenReady(const Lifetime& lifetime, std::function<void()> callback);
  // The service has started; a second notice does nothing.
  void MarkReady();

 private:
  Lifetime _lifetime;
  ManagerEvent<> _readyEvent;
  bool _ready = false;
};

}  // namespace orbisk
