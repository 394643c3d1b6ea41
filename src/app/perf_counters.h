// PerfCounters: the frame-rate meter's numbers. Two watchers mark each frame, one first and one last among the
// frame's updates; every half second the frames counted and the time inside and between frames are published as
// per-second figures, each cut to one decimal. The period is counted as half a second whatever its real length.
#pragma once

#include <cstdint>

namespace orbisk {

class IMonotonicClock;

class PerfCounters {
 public:
  static constexpr std::int64_t MeasurePeriodTicks = 5'000'000;
  // The meter is drawn at double size on screens at least this wide.
  static constexpr int DoubleScaleWidth = 1200;

  // The clock must outlive the counters; counting starts now.
  explicit PerfCounters(const IMonotonicClock& clock);

  // The start watcher: the time since the last frame ended counts as outside the frame.
  void SetStart();
  // The end watcher: one frame more, its time inside the frame; then publishes when the period has passed.
  void SetEnd();

  float Fps() const noexcept { return _fps; }
  // Milliseconds per second inside the frames and between them.
  float Cpu() const noexcept { return _cpu; }
  float Gpu() const noexcept { return _gpu; }
  static float DrawScale(int screenWidth) { return screenWidth >= DoubleScaleWidth ? 2.0f : 1.0f; }

 private:
  void UpdateCounters();
  double Seconds() const;

  const IMonotonicClock& _clock;
  std::int64_t _startTicks;
  double _lastMeasureTime = 0, _frameStart = 0, _frameEnd = 0, _cpuTime = 0, _gpuTime = 0;
  std::int32_t _framesCount = 0;
  float _fps = 0, _cpu = 0, _gpu = 0;
};

}  // namespace orbisk
