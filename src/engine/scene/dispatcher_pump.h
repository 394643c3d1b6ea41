// DispatcherPump: the component that runs the main-thread dispatcher's queue once per frame.
//
// Other threads queue actions on the dispatcher; the main thread runs them in this component's step, which hooks in
// before the components' updates. When the component is created it makes the current thread the dispatcher's main
// thread, registers itself as the stage's pump (unless a live one is registered) and keeps its object across loads.
//
// The dispatcher's queue is reached through IFrameActionQueue, the two operations this side needs.
#pragma once

#include <memory>
#include <thread>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk::engine {

class IFrameActionQueue {
 public:
  virtual ~IFrameActionQueue() = default;
  // The thread whose dispatches run inline from now on.
  virtual void SetMainThread(std::thread::id thread) = 0;
  // Runs the queued actions; main thread, once per frame.
  virtual void PumpActionQueue() = 0;
};

class DispatcherPump final : public Component {
 public:
  // NullReferenceError for an empty queue.
  explicit DispatcherPump(std::shared_ptr<IFrameActionQueue> queue);

  // The registered pump; InvalidOperationError before one is created and initialised, or after it is destroyed.
  static Handle<DispatcherPump> Instance();
  static bool HasInstance();

  IFrameActionQueue& Queue() const noexcept { return *_queue; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  struct Registration {
    Handle<DispatcherPump> instance;
  };

  std::shared_ptr<IFrameActionQueue> _queue;
};

}  // namespace orbisk::engine
