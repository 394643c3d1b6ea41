// The server's time as the client best knows it: a monotonic clock plus the offset last learnt from the server. Rules
// that count down (timers, cool-downs, events) read this, never the device's clock.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/date_time.h"
#include "core/monotonic_clock.h"

namespace orbisk {

class IGameClock {
 public:
  virtual ~IGameClock() = default;
  // Safe from any thread.
  virtual DateTime ServerNow() const = 0;
};

// Thread-safe; the clock must outlive it. It runs on a monotonic clock that counts suspend, never on the wall
// clock, so setting the device's clock shifts no timer.
class ServerSyncedGameClock final : public IGameClock {
 public:
  explicit ServerSyncedGameClock(const IMonotonicClock& clock) : _clock(clock) {}

  DateTime ServerNow() const override {
    return DateTime(_clock.Ticks() + _offsetTicks.load(std::memory_order_acquire));
  }
  // Takes the server's time, as a reply stated it, as now.
  void Synchronize(DateTime serverNow) {
    _offsetTicks.store(serverNow.Ticks() - _clock.Ticks(), std::memory_order_release);
  }

 private:
  const IMonotonicClock& _clock;
  std::atomic<int64_t> _offsetTicks{0};
};

}  // namespace orbisk
