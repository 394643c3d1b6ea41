// The device's clock of the calendar, injected wherever code needs "now", so that tests can set it.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/date_time.h"

namespace orbisk {

class IWallClock {
 public:
  virtual ~IWallClock() = default;
  // Safe from any thread.
  virtual DateTime UtcNow() const = 0;
};

class SystemWallClock final : public IWallClock {
 public:
  DateTime UtcNow() const override;
  static const SystemWallClock& Instance();
};

// A clock that stands still until told otherwise. Thread-safe.
class ManualWallClock final : public IWallClock {
 public:
  explicit ManualWallClock(DateTime now = DateTime(2020, 1, 1)) : _ticks(now.Ticks()) {}
  DateTime UtcNow() const override { return DateTime(_ticks.load(std::memory_order_acquire)); }
  void Set(DateTime now) { _ticks.store(now.Ticks(), std::memory_order_release); }
  void Advance(TimeSpan span) { Set(UtcNow() + span); }

 private:
  std::atomic<int64_t> _ticks;
};

}  // namespace orbisk
