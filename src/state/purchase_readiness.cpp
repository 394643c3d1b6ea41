/*
 * Holds callbacks until the one-time ready mark; later ones run directly inside ListenReady.
 */
#include "state/purchase_readiness.h"

#include <memory>

namespace orbisk {

PurchaseReadiness::PurchaseReadiness(const Lifetime& lifetime)
    : _lifetime(lifetime), _readyEvent(lifetime, "Exception while firing event PurchaseReadiness->Ready: {0}") {}

void PurchaseReadiness::ListenReady(const Lifetime& lifetime, std::function<void()> callback) {
  if (_ready) {
    if (!lifetime.IsTerminated() && !_lifetime.IsTerminated()) {
      Catch::Error(callback, "Exception while firing event PurchaseReadiness->Ready: {0}");
    }
    return;
  }
  _readyEvent.Subscribe(lifetime, std::move(callback));
}

void PurchaseReadiness::MarkReady() {
  if (_ready) return;
  // Set before firing, so that a ListenReady call made from a callback runs at once rather than
  // subscribing to an event already fired.
  _ready = true;
  _readyEvent.Fire();
}

}  // namespace orbisk
