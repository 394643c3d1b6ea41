// FPSDisplay: the smoothed frame time and rate in a corner of the screen, for developers.
//
// Every frame moves the smoothed time a tenth of the way towards the frame's own; the text goes at (10, 100) in
// dark blue, as high as two hundredths of the screen in whole pixels.
#pragma once

#include <string>

namespace orbisk {

namespace engine {
class DebugGui;
}

class FPSDisplay {
 public:
  void Update(float frameSeconds) { deltaTime += (frameSeconds - deltaTime) * 0.1f; }
  // "20.0 ms (50 fps)"; no rate before the first frame.
  std::string Text() const;
  // The text's height on a screen that many pixels high.
  static int FontSize(float screenHeight) { return static_cast<int>(screenHeight * 2 / 100); }
  void Draw(engine::DebugGui& gui) const;

  float deltaTime = 0;
};

}  // namespace orbisk
