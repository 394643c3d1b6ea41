// Time as the frames see it: the step of the current frame, scaled and unscaled, and the time and frames since
// start. The frame loop advances it once per frame; everything else only reads it. Main thread only.
#pragma once

#include <cstdint>

namespace orbisk {

class IFrameClock {
 public:
  virtual ~IFrameClock() = default;
  // Seconds of the current frame's step, scaled by the time scale.
  virtual float DeltaTime() const = 0;
  virtual float UnscaledDeltaTime() const = 0;
  // Seconds since start: game time (scaled) and real time.
  virtual double Time() const = 0;
  virtual double UnscaledTime() const = 0;
  virtual int64_t FrameCount() const = 0;
  virtual float TimeScale() const = 0;
};

// The frame clock of the frame loop, which measures each step and hands it in; tests hand in the steps they want.
class SteppedFrameClock final : public IFrameClock {
 public:
  float DeltaTime() const override { return _delta; }
  float UnscaledDeltaTime() const override { return _unscaledDelta; }
  double Time() const override { return _time; }
  double UnscaledTime() const override { return _unscaledTime; }
  int64_t FrameCount() const override { return _frames; }
  float TimeScale() const override { return _scale; }

  // Starts the next frame, `unscaledSeconds` after the previous one. A negative step counts as 0.
  void BeginFrame(float unscaledSeconds) {
    _unscaledDelta = unscaledSeconds > 0 ? unscaledSeconds : 0.f;
    _delta = _unscaledDelta * _scale;
    _unscaledTime += _unscaledDelta;
    _time += _delta;
    ++_frames;
  }
  // Applies from the next frame. A negative scale counts as 0 (paused).
  void SetTimeScale(float scale) { _scale = scale > 0 ? scale : 0.f; }

 private:
  float _delta = 0;
  float _unscaledDelta = 0;
  double _time = 0;
  double _unscaledTime = 0;
  int64_t _frames = 0;
  float _scale = 1;
};

}  // namespace orbisk
