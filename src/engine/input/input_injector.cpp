/*
 * Forwards scripted input to the stage's EventSystem through the calls the SDL feed uses, so hit
 * tests, drag threshold and focus apply as for real input. Each event is handled before its call
 * returns, and stage time passes just in a Drag given a frame length.
 */
#include "engine/input/input_injector.h"

#include "engine/input/event_system.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"

namespace orbisk::engine {

InputInjector::InputInjector(Stage& stage) : _stage(stage), _events(EventSystem::Of(stage)) {}

Vector2 InputInjector::ToScreen(const ui::Canvas& canvas, Vector2 canvasPoint) const {
  // At 2 pixels per unit, (100, 50) becomes (200, 100).
  return canvasPoint * canvas.Scale().pixelsPerUnit;
}

void InputInjector::Tap(Vector2 screen, int pointerId) {
  _events.PointerDown(pointerId, screen);
  _events.PointerUp(pointerId, screen);
}

void InputInjector::Drag(Vector2 from, Vector2 to, int steps, int pointerId, double frame) {
  _events.PointerDown(pointerId, from);
  // The stage steps after the press and after each move, but not after the release: 8 moves make 9
  // steps.
  if (frame > 0) _stage.Step(frame);
  for (int i = 1; i <= steps; ++i) {
    // Starts at one step, not zero: 4 steps from x 0 to 100 visit 25, 50, 75 and 100. With no
    // steps there are no moves, so no drag begins.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    _events.PointerMove(pointerId, from + (to - from) * t);
    if (frame > 0) _stage.Step(frame);
  }
  _events.PointerUp(pointerId, to);
}

void InputInjector::Drag(const ui::Canvas& canvas, Vector2 from, Vector2 to, int steps, int pointerId, double frame) {
  Drag(ToScreen(canvas, from), ToScreen(canvas, to), steps, pointerId, frame);
}

void InputInjector::Down(Vector2 screen, int pointerId) { _events.PointerDown(pointerId, screen); }
void InputInjector::Move(Vector2 screen, int pointerId) { _events.PointerMove(pointerId, screen); }
void InputInjector::Up(Vector2 screen, int pointerId) { _events.PointerUp(pointerId, screen); }
void InputInjector::Hover(Vector2 screen) { _events.MouseMove(screen); }
void InputInjector::Wheel(Vector2 screen, Vector2 delta) { _events.Wheel(screen, delta); }
void InputInjector::Type(const std::string& text) { _events.TextInput(text); }
// Sends the key alone; characters for a text field go through Type.
void InputInjector::PressKey(int32_t key, uint16_t modifiers, bool repeat) {
  _events.KeyDown({key, modifiers, repeat});
}

}  // namespace orbisk::engine
