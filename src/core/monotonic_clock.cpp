/*
 * Reads the system's boot-time clock and converts it to ticks.
 */
#include "core/monotonic_clock.h"

#include <time.h>

namespace orbisk {

std::int64_t BootTimeTicks() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  // A tick is 100 ns: 2 s and 500 ns give 20,000,005.
  return static_cast<std::int64_t>(now.tv_sec) * TicksPerSecond + now.tv_nsec / 100;
}

const BootClock& BootClock::Instance() {
  static const BootClock clock;
  return clock;
}

}  // namespace orbisk
