// TimeSource: the current server time. Made at each login from the snapshot's server time, it then runs on a
// monotonic clock that keeps counting while the device sleeps, so setting the device's clock never shifts the
// game's timers.
#pragma once

#include <cstdint>

#include "core/monotonic_clock.h"
#include "gamedata/local_ticks.h"

namespace orbisk {

class TimeSource final {
 public:
  // `startTicks` is the server's time now. The clock must outlive the source.
  TimeSource(std::int64_t startTicks, const IMonotonicClock& clock);

  // The start of a login's source: the snapshot's server time plus half the round trip of its request, both ends
  // read from the same monotonic clock; the half truncates toward zero. The server's time may be anything: the sum
  // saturates at the range's ends.
  static std::int64_t StartTicks(std::int64_t serverTime, std::int64_t sentAt, std::int64_t receivedAt) noexcept {
    return TimeSpan::Add(serverTime, (receivedAt - sentAt) / 2);
  }

  LocalTicks Now() const;

 private:
  const IMonotonicClock* _clock;
  // The server's time at the start and the monotonic clock's then: now is the one plus what the other has run since.
  std::int64_t _startTicks;
  std::int64_t _clockAtStart;
};

}  // namespace orbisk
