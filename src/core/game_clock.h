// The server's time as the client best knows it: the wall clock corrected by the offset last learnt from the
// server. Rules that count down (timers, cool-downs, events) read this, never the device's clock.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/date_time.h"
#include "core/wall_clock.h"

namespace orbisk {

class IGameClock {
 public:
  virtual ~IGameClock() = default;
  // Safe from any thread.
  virtual DateTime ServerNow() const = 0;
};

// Thread-safe; the wall clock must outlive it.
class ServerSyncedGameClock final : public IGameClock {
 public:
  explicit ServerSyncedGameClock(const IWallClock& wall) : _wall(wall) {}

  DateTime ServerNow() const override { return _wall.UtcNow() + Offset(); }
  // Takes the server's time, as a reply stated it, as now.
  void Synchronize(DateTime serverNow) {
    _offsetTicks.store((serverNow - _wall.UtcNow()).Ticks(), std::memory_order_release);
  }
  TimeSpan Offset() const { return TimeSpan(_offsetTicks.load(std::memory_order_acquire)); }

 private:
  const IWallClock& _wall;
  std::atomic<int64_t> _offsetTicks{0};
};

}  // namespace orbisk
