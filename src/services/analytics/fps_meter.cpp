/*
 * Sums frames and their times and passes on the quotient once the window since the last report has
 * elapsed.
 */
#include "services/analytics/fps_meter.h"

#include "services/analytics/analytics.h"

namespace orbisk {

FpsMeter::FpsMeter(Report report) : _report(std::move(report)) {
  if (!_report) _report = [](int32_t fps) { Analytics::LogAverageFPS(fps); };
}

void FpsMeter::Frame(float frameTime, float sinceStart) {
  ++_allFrame;
  if (frameTime < kMaxFrameTime) _lastFrame = frameTime;
  _allFrameTime += _lastFrame;
  if (sinceStart < _lastSent + kWindowSeconds) return;
  _lastSent = sinceStart;
  // 3570 frames in 60 s give 59.5, reported as 59 because the cast below cuts the fraction.
  const float fps = static_cast<float>(_allFrame) / _allFrameTime;
  _allFrame = 0;
  _allFrameTime = 0;
  _report(static_cast<int32_t>(fps));
}

}  // namespace orbisk
