// Drives a test's main thread: pumps the dispatcher until a condition holds or the time-out passes.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "core/frame_dispatcher.h"

namespace orbisk::testing {

inline bool PumpUntil(FrameDispatcher& dispatcher, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    dispatcher.PumpActionQueue();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Pumps for a while, for checking that something does not happen.
inline void PumpFor(FrameDispatcher& dispatcher, std::chrono::milliseconds duration) {
  PumpUntil(
      dispatcher, [] { return false; }, duration);
}

}  // namespace orbisk::testing
