// Caps the frame rate: after a frame, sleeps until the next one is due. The clock and the sleep are injected, so
// tests run it on a clock of their own.
#pragma once

#include <chrono>
#include <functional>

namespace orbisk::engine {

class FramePacer {
 public:
  using Clock = std::function<std::chrono::nanoseconds()>;
  using Sleep = std::function<void(std::chrono::nanoseconds)>;

  // With no clock and sleep given, the steady clock and the thread's sleep. Throws ArgumentOutOfRangeError for a rate
  // that is not positive.
  explicit FramePacer(double framesPerSecond, Clock clock = {}, Sleep sleep = {});

  // Call once a frame, after presenting it: sleeps away what is left of the frame's time. A frame that ran late starts
  // the schedule anew rather than rushing the next ones to catch up. Returns how long it slept.
  std::chrono::nanoseconds Wait();
  std::chrono::nanoseconds Interval() const { return _interval; }
  void SetRate(double framesPerSecond);

 private:
  std::chrono::nanoseconds _interval;
  Clock _clock;
  Sleep _sleep;
  std::chrono::nanoseconds _next{-1};
};

}  // namespace orbisk::engine
