// The forge's two slots, crafting and gem fusing, as one shape: a queue record replaced by the login snapshot and by
// each queue push (a push without a record keeps the current one and still notifies).
#pragma once

#include <string>

#include "core/lifetime.h"
#include "protocol/messages.h"
#include "state/manager_event.h"

namespace orbisk {

template <class Queue, class Notification>
class ClientForgeQueue {
 public:
  ClientForgeQueue(const Lifetime& lifetime, std::string message) : _changed(lifetime, std::move(message)) {}

  // A null record keeps the current one.
  void SetState(const Ref<Queue>& queue) {
    if (queue) _queue = queue;
  }
  // The queue's push.
  void ApplyChange(const Ref<Notification>& changed) {
    SetState(changed->Queue);
    _changed.Fire();
  }
  void ListenQueueChanged(const Lifetime& lifetime, std::function<void()> handler) {
    _changed.Subscribe(lifetime, std::move(handler));
  }
  // Never null: an empty record before any snapshot.
  const Ref<Queue>& State() const noexcept { return _queue; }

 private:
  Ref<Queue> _queue = MakeRef<Queue>();
  ManagerEvent<> _changed;
};

class ClientCraftQueue final : public ClientForgeQueue<CraftQueue, CraftQueueChangeNotification> {
 public:
  explicit ClientCraftQueue(const Lifetime& lifetime)
      : ClientForgeQueue(lifetime, "Exception while firing event CraftQueue->QueueChanged: {0}") {}
};

class ClientGemFuseQueue final : public ClientForgeQueue<GemFuseQueue, GemFuseQueueChangeNotification> {
 public:
  explicit ClientGemFuseQueue(const Lifetime& lifetime)
      : ClientForgeQueue(lifetime, "Exception while firing event GemFuseQueue->QueueChanged: {0}") {}
};

}  // namespace orbisk
