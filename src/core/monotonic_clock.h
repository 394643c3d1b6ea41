// The clock of timers, time-outs and keep-alives: monotonic and counting the time the device was suspended, so that
// setting the wall clock shifts no timer, and a connection that slept through a suspend is seen as silent that long.
#pragma once

#include <cstdint>
#include <functional>

namespace orbisk {

inline constexpr std::int64_t TicksPerSecond = 10'000'000;

// Ticks of 100 ns since an arbitrary start (the boot of the machine); only differences mean anything.
std::int64_t BootTimeTicks();

// The same clock as a plain function, for code that takes its clock as a value.
using TickClock = std::function<std::int64_t()>;

class IMonotonicClock {
 public:
  virtual ~IMonotonicClock() = default;
  virtual std::int64_t Ticks() const = 0;
};

// The device's boot-time clock.
class BootClock final : public IMonotonicClock {
 public:
  std::int64_t Ticks() const override { return BootTimeTicks(); }
  static const BootClock& Instance();
};

// A clock that moves only when told to, for tests.
class ManualMonotonicClock final : public IMonotonicClock {
 public:
  explicit ManualMonotonicClock(std::int64_t start = 0) : _ticks(start) {}
  std::int64_t Ticks() const override { return _ticks; }
  void Advance(std::int64_t ticks) { _ticks += ticks; }

 private:
  std::int64_t _ticks;
};

}  // namespace orbisk
