#include "gamedata/time_source.h"

#include <chrono>
#include <ctime>

namespace orbisk {

std::int64_t BootClock::Ticks() const {
#if defined(CLOCK_BOOTTIME)
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * LocalTicks::TicksPerSecond + now.tv_nsec / 100;
#else
  return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000> > >(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
#endif
}

const BootClock& BootClock::Instance() {
  static const BootClock clock;
  return clock;
}

TimeSource::TimeSource(std::int64_t startTicks, const IMonotonicClock& clock)
    : _clock(&clock), _offset(clock.Ticks() - startTicks) {}

LocalTicks TimeSource::Now() const { return LocalTicks(_clock->Ticks() - _offset); }

}  // namespace orbisk
