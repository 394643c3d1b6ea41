// The one clock of a journey: the client's monotonic and wall clocks and the sandbox's clock move together, and
// only when the journey moves them. Thread-safe: the client's threads and the sandbox's read it.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/date_time.h"
#include "core/monotonic_clock.h"
#include "core/time_span.h"
#include "core/wall_clock.h"

namespace orbisk::journeys {

class JourneyClock final : public IMonotonicClock {
 public:
  std::int64_t Ticks() const override { return _ticks.load(std::memory_order_acquire); }
  const IWallClock& Wall() const noexcept { return _wall; }
  void Advance(std::int64_t ticks) {
    _ticks.fetch_add(ticks, std::memory_order_acq_rel);
    _wall.Advance(TimeSpan::FromTicks(ticks));
  }

 private:
  std::atomic<std::int64_t> _ticks{TicksPerSecond};
  ManualWallClock _wall{DateTime(2026, 3, 1, 9, 0, 0)};
};

}  // namespace orbisk::journeys
