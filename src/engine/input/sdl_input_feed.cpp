/*
 * Takes keyboard, text, mouse and finger events from SDL's queue and turns them into calls on the
 * EventSystem, with pointer ids in place of buttons and SDL finger ids. The last mouse position
 * and the finger numbers are kept between calls of Pump. Mouse events that SDL derives from
 * touches are dropped, since the finger events already bring them.
 */
#include "engine/input/sdl_input_feed.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/event_system.h"
#include "engine/platform/window.h"

namespace orbisk::engine {

namespace {

uint16_t Modifiers(Uint16 mod) {
  uint16_t result = 0;
  if (mod & KMOD_SHIFT) result |= kModShift;
  if (mod & KMOD_CTRL) result |= kModCtrl;
  if (mod & KMOD_ALT) result |= kModAlt;
  if (mod & KMOD_GUI) result |= kModGui;
  return result;
}

// Mouse buttons as pointers: -1 left, -2 right, -3 middle.
bool MousePointer(Uint8 button, int& id, PointerButton& kind) {
  switch (button) {
    case SDL_BUTTON_LEFT: id = -1, kind = PointerButton::Left; return true;
    case SDL_BUTTON_RIGHT: id = -2, kind = PointerButton::Right; return true;
    case SDL_BUTTON_MIDDLE: id = -3, kind = PointerButton::Middle; return true;
    // Other buttons leave `id` and `kind` as they were, and Pump skips the event.
    default: return false;
  }
}

}  // namespace

int SdlInputFeed::TouchId(int64_t finger) {
  auto found = _fingers.find(finger);
  if (found != _fingers.end()) return found->second;
  // Gives the lowest free number: with fingers 0 and 1 down, if 0 lifts, the next finger becomes
  // 0.
  int id = 0;
  while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
  _fingers[finger] = id;
  return id;
}

int SdlInputFeed::Pump() {
  // SDL_PeepEvents does not gather input by itself, so the queue is filled first.
  SDL_PumpEvents();
  int count = 0;
  SDL_Event event;
  Vector2 drawable = _window.DrawableSize();
  // Takes one event of the given type range and leaves other types, such as window events, in the
  // queue. Finger events wait until none of the first range is left.
  auto take = [&](Uint32 first, Uint32 last) { return SDL_PeepEvents(&event, 1, SDL_GETEVENT, first, last) > 0; };
  while (take(SDL_KEYDOWN, SDL_MOUSEWHEEL) || take(SDL_FINGERDOWN, SDL_FINGERMOTION)) {
    // Counts every event taken, also those the switch then ignores.
    ++count;
    int id = 0;
    PointerButton button = PointerButton::Left;
    switch (event.type) {
      case SDL_KEYDOWN:
        _events.KeyDown({event.key.keysym.sym, Modifiers(event.key.keysym.mod), event.key.repeat != 0});
        break;
      case SDL_TEXTINPUT: _events.TextInput(event.text.text); break;
      case SDL_TEXTEDITING: _events.Composition(event.edit.text, event.edit.start); break;
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        _mouse = _window.ToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        // Each button has its own press and drag, so all three get the move. Unpressed, -1 hovers
        // and the others ignore it.
        for (int pointer : {-1, -2, -3}) _events.PointerMove(pointer, _mouse);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || !MousePointer(event.button.button, id, button)) break;
        _mouse = _window.ToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        if (event.type == SDL_MOUSEBUTTONDOWN)
          _events.PointerDown(id, _mouse, button);
        else
          _events.PointerUp(id, _mouse);
        break;
      case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        // Uses the position of the last mouse event.
        _events.Wheel(_mouse, {event.wheel.preciseX, event.wheel.preciseY});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // SDL gives fractions of the window with y downwards: y 0.25 on a drawable 800 high
        // becomes 600.
        Vector2 point{event.tfinger.x * drawable.x, (1 - event.tfinger.y) * drawable.y};
        int finger = TouchId(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) _events.PointerDown(finger, point);
        if (event.type == SDL_FINGERMOTION) _events.PointerMove(finger, point);
        if (event.type == SDL_FINGERUP) {
          _events.PointerUp(finger, point);
          // Frees the number for the next finger, after the lift has used it.
          _fingers.erase(event.tfinger.fingerId);
        }
        break;
      }
      default: break;
    }
  }
  return count;
}

}  // namespace orbisk::engine
