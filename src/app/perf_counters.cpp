#include "app/perf_counters.h"

#include <cmath>

#include "core/monotonic_clock.h"

namespace orbisk {
namespace {

constexpr double Period = static_cast<double>(PerfCounters::MeasurePeriodTicks) / TicksPerSecond;

float OneDecimal(double value) { return static_cast<float>(std::trunc(value * 10) / 10); }

}  // namespace

PerfCounters::PerfCounters(const IMonotonicClock& clock) : _clock(clock), _startTicks(clock.Ticks()) {}

double PerfCounters::Seconds() const {
  return static_cast<double>(_clock.Ticks() - _startTicks) / static_cast<double>(TicksPerSecond);
}

void PerfCounters::SetStart() {
  _frameStart = Seconds();
  _gpuTime += _frameStart - _frameEnd;
}

void PerfCounters::SetEnd() {
  ++_framesCount;
  _frameEnd = Seconds();
  _cpuTime += _frameEnd - _frameStart;
  UpdateCounters();
}

void PerfCounters::UpdateCounters() {
  const double now = Seconds();
  if (now <= _lastMeasureTime + Period) return;
  _lastMeasureTime = now;
  _fps = OneDecimal(_framesCount / Period);
  _cpu = OneDecimal(_cpuTime / Period * 1000);
  _gpu = OneDecimal(_gpuTime / Period * 1000);
  _framesCount = 0;
  _cpuTime = _gpuTime = 0;
}

}  // namespace orbisk
