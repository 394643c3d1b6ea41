/*
 * Holds frames to a schedule of due times, each one interval after the last, and sleeps until the
 * next.
 */
#include "engine/platform/frame_pacer.h"

#include <thread>

#include "core/errors.h"

namespace orbisk::engine {

FramePacer::FramePacer(double framesPerSecond, Clock clock, Sleep sleep)
    : _clock(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now().time_since_epoch(); })),
      _sleep(sleep ? std::move(sleep) : Sleep([](std::chrono::nanoseconds d) { std::this_thread::sleep_for(d); })) {
  SetRate(framesPerSecond);
}

void FramePacer::SetRate(double framesPerSecond) {
  if (!(framesPerSecond > 0)) throw ArgumentOutOfRangeError("framesPerSecond", std::to_string(framesPerSecond));
  _interval = std::chrono::nanoseconds(static_cast<int64_t>(1e9 / framesPerSecond));
}

std::chrono::nanoseconds FramePacer::Wait() {
  auto now = _clock();
  // A negative `_next` marks the first call, which only starts the schedule.
  if (_next.count() < 0 || now >= _next) {
    _next = now + _interval;
    return {};
  }
  auto wait = _next - now;
  _sleep(wait);
  // Counts from the due time, not from waking: at 50 frames a second, waking at 21 ms still leaves
  // the next due at 40.
  _next += _interval;
  return wait;
}

}  // namespace orbisk::engine
