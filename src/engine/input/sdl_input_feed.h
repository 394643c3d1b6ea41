// SdlInputFeed: takes the input events the window left in SDL's queue (mouse, wheel, touch, keys, text and IME
// composition) and hands them to a stage's event system, in screen points of the window's drawable. The app calls
// Pump once a frame, after the window's own events.
#pragma once

#include <cstdint>
#include <map>

#include "core/vectors.h"

namespace orbisk::engine {

class EventSystem;
class Window;

class SdlInputFeed {
 public:
  SdlInputFeed(EventSystem& events, const Window& window) : _events(events), _window(window) {}

  // Returns the number of events handed over.
  int Pump();

 private:
  int TouchId(int64_t finger);

  EventSystem& _events;
  const Window& _window;
  Vector2 _mouse;
  std::map<int64_t, int> _fingers;
};

}  // namespace orbisk::engine
