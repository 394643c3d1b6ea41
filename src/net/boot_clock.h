// The clock of network time-outs and keep-alives: monotonic and counting the time the device was suspended, so that
// setting the wall clock shifts no timer and a connection that slept through a suspend is seen as silent that long.
#pragma once

#include <cstdint>
#include <functional>

namespace orbisk {

// Ticks of 100 ns since an arbitrary start (the boot of the machine); only differences mean anything.
using TickClock = std::function<std::int64_t()>;

inline constexpr std::int64_t TicksPerSecond = 10'000'000;

// The boot-time clock (CLOCK_BOOTTIME).
std::int64_t BootTimeTicks();

}  // namespace orbisk
