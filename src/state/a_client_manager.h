// AClientManager: the base of the managers that need a start-up step after the login snapshot (fetching their own
// data, or work once the interface is up). The start-up queue runs Initialize, waits for it to end and then calls
// FinalizeInit, which marks the manager inited and calls its inited listeners. A manager that is never queued
// never becomes inited.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "engine/scene/routine.h"
#include "state/manager_event.h"

namespace orbisk {

class AClientManager {
 public:
  explicit AClientManager(const Lifetime& lifetime);
  virtual ~AClientManager() = default;
  AClientManager(const AClientManager&) = delete;
  AClientManager& operator=(const AClientManager&) = delete;

  // The start-up routine; the base one ends at its first step. A derived one sends its requests and, where it
  // needs the replies, waits for them.
  virtual engine::Routine Initialize();

  bool IsInited() const noexcept { return _isInited; }
  // Marks the manager inited (never reset), then calls every inited listener in the order added; a failing one is
  // logged and the next still runs. Listeners stay registered.
  void FinalizeInit();
  // For the caller's lifetime alone. Not called for a FinalizeInit that has already run: test IsInited first.
  void SubscribeOnManagerInitedAction(const Lifetime& lifetime, std::function<void()> onInitedAction);

  const Lifetime& ManagerLifetime() const noexcept { return _lifetime; }

 private:
  Lifetime _lifetime;
  ManagerEvent<> _listenersOnInited;
  bool _isInited = false;
};

}  // namespace orbisk
