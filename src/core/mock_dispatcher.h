// MockDispatcher: a dispatcher that never changes threads. Every action runs at once on the thread that hands it
// over, so code that needs a dispatcher can run where no main-thread pump exists (tools, tests, local folders).
#pragma once

#include "core/dispatcher.h"

namespace orbisk {

class MockDispatcher final : public IDispatcher {
 public:
  void Dispatch(Action action) override { action(); }
  void DispatchWait(const Action& action) { action(); }
  // Nothing is ever queued.
  void PumpActionQueue() {}
};

}  // namespace orbisk
