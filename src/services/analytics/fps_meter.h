// Reports the average frame rate once a minute. Fed each frame with the unscaled frame time; a stall of 0.2 s or
// more counts as the last ordinary frame, so that loading pauses do not drag the average down.
#pragma once

#include <cstdint>
#include <functional>

namespace orbisk {

class FpsMeter {
 public:
  using Report = std::function<void(int32_t fps)>;
  static constexpr float kMaxFrameTime = 0.2f;
  static constexpr float kWindowSeconds = 60.0f;

  // Defaults to the "average_fps" event.
  explicit FpsMeter(Report report = {});
  // `sinceStart`: unscaled seconds since the meter was made.
  void Frame(float frameTime, float sinceStart);

 private:
  Report _report;
  float _lastFrame = 0.02f, _allFrameTime = 0, _lastSent = 0;
  int32_t _allFrame = 0;
};

}  // namespace orbisk
