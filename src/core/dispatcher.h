// IDispatcher: how work made on other threads reaches the main thread.
#pragma once

#include <functional>

namespace orbisk {

class IDispatcher {
 public:
  using Action = std::function<void()>;

  virtual ~IDispatcher() = default;
  // On the main thread, runs the action at once (its error reaches the caller); on any other thread, queues it for
  // the main thread's next pump.
  virtual void Dispatch(Action action) = 0;
};

}  // namespace orbisk
