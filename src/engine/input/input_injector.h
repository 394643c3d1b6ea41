// InputInjector: plays input into a stage's event system the way a player makes it, for tests and journeys. Points
// are canvas units of a canvas (turned into screen points by its scale) or screen points.
#pragma once

#include <string>

#include "core/vectors.h"
#include "engine/input/pointer_event.h"

namespace orbisk::engine {

class Stage;
class EventSystem;

namespace ui {
class Canvas;
}

class InputInjector {
 public:
  explicit InputInjector(Stage& stage);

  // The screen point of a canvas point.
  Vector2 ToScreen(const ui::Canvas& canvas, Vector2 canvasPoint) const;

  void Tap(Vector2 screen, int pointerId = 0);
  void Tap(const ui::Canvas& canvas, Vector2 canvasPoint, int pointerId = 0) {
    Tap(ToScreen(canvas, canvasPoint), pointerId);
  }
  // Press, move in `steps` equal moves, release; each move may step the stage by `frame` seconds when given.
  void Drag(Vector2 from, Vector2 to, int steps = 8, int pointerId = 0, double frame = 0);
  void Drag(const ui::Canvas& canvas, Vector2 from, Vector2 to, int steps = 8, int pointerId = 0, double frame = 0);
  void Down(Vector2 screen, int pointerId = 0);
  void Move(Vector2 screen, int pointerId = 0);
  void Up(Vector2 screen, int pointerId = 0);
  void Hover(Vector2 screen);
  void Wheel(Vector2 screen, Vector2 delta);
  void Type(const std::string& text);
  // A key pressed; `repeat` as the system sends while a key is held down.
  void PressKey(int32_t key, uint16_t modifiers = 0, bool repeat = false);

 private:
  Stage& _stage;
  EventSystem& _events;
};

}  // namespace orbisk::engine
