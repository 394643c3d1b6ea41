// PerfCounters: the frame-rate meter's numbers. Two watchers mark each frame, one first and one last among the
// frame's updates; every half second the frames counted and the time inside and between frames are published as
// per-second figures, each cut to one decimal. The period is counted as half a second whatever its real length.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/vectors.h"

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
  // The developers' counters stand at the left edge, two fifths down the screen: below the HUD's top bar and the
  // timers under it, above the chat and the quest card, in both layouts. Pixels from the top left: the meter's
  // line first (LabelSize high, times the draw scale), the smoothed frame time on the line below it.
  static constexpr float LabelSize = 16, LineGap = 4;
  static Vector2 CountersOrigin(Vector2 screen) { return {10, std::round(screen.y * 2 / 5)}; }
  static Vector2 SecondLine(Vector2 screen) {
    const Vector2 origin = CountersOrigin(screen);
    return {origin.x, origin.y + (LabelSize + LineGap) * DrawScale(static_cast<int>(screen.x))};
  }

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
