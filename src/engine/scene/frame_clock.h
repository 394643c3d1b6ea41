// The frame clock: what the frame loop counts. Game time is scaled by the time scale; real time is not. Both are
// seconds since the stage started, summed from the frames' deltas (which the loop is given, so a test steps time).
#pragma once

#include <cstdint>

namespace orbisk::engine {

struct FrameClock {
  // 0 before the first frame; the number of the frame being run, during one.
  int64_t frameCount = 0;
  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;
};

}  // namespace orbisk::engine
