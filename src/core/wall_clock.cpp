/*
 * Asks the system clock afresh on each call, through one shared instance built at first use.
 */
#include "core/wall_clock.h"

#include <chrono>

namespace orbisk {

DateTime SystemWallClock::UtcNow() const { return DateTime::FromSystemTime(std::chrono::system_clock::now()); }

const SystemWallClock& SystemWallClock::Instance() {
  static const SystemWallClock clock;
  return clock;
}

}  // namespace orbisk
