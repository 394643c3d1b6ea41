/*
 * Runs the two start-up steps of a manager, an Initialize that does nothing unless overridden and
 * a FinalizeInit that announces the end.
 */
#include "state/a_client_manager.h"

namespace orbisk {

AClientManager::AClientManager(const Lifetime& lifetime)
    : _lifetime(lifetime),
      _listenersOnInited(lifetime, "Exception while firing event AClientManager.FinalizeInit: {0}",
                         {.Scope = RegistrationScope::Caller}) {}

engine::Routine AClientManager::Initialize() { co_return; }

void AClientManager::FinalizeInit() {
  // Set before the listeners run, so one that asks IsInited gets true.
  _isInited = true;
  _listenersOnInited.Fire();
}

void AClientManager::SubscribeOnManagerInitedAction(const Lifetime& lifetime, std::function<void()> onInitedAction) {
  _listenersOnInited.Subscribe(lifetime, std::move(onInitedAction));
}

}  // namespace orbisk
