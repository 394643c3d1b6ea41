/*
 * Rounds ticks to whole seconds in integer arithmetic alone.
 */
#include "gamedata/local_ticks.h"

namespace orbisk {

std::int64_t LocalTicks::TotalSeconds() const noexcept {
  const std::int64_t whole = _ticks / TicksPerSecond;
  const std::int64_t rest = _ticks % TicksPerSecond;  // same sign as the ticks
  const std::int64_t twice = rest * 2;
  // A tie moves only an odd quotient: 25,000,000 ticks stay at 2, 35,000,000 go to 4.
  if (twice > TicksPerSecond || (twice == TicksPerSecond && whole % 2 != 0)) return whole + 1;
  if (twice < -TicksPerSecond || (twice == -TicksPerSecond && whole % 2 != 0)) return whole - 1;
  return whole;
}

}  // namespace orbisk
