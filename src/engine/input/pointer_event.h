// The data of pointer, key and text events as handlers receive them.
#pragma once

#include <cstdint>
#include <string>

#include "core/vectors.h"
#include "engine/input/raycast_hit.h"
#include "engine/scene/handle.h"

namespace orbisk::engine {

class SceneObject;

enum class PointerButton { Left, Right, Middle };

// Mouse pointers have negative ids (-1 left, -2 right, -3 middle); touches count from 0.
struct PointerEvent {
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  // Screen points: pixels of the drawable, origin at the bottom left.
  Vector2 position, pressPosition, delta;
  // Wheel steps: y positive away from the user, x to the right.
  Vector2 scrollDelta;
  RaycastHit currentHit, pressHit;
  Handle<SceneObject> pointerEnter;  // what the pointer is over
  Handle<SceneObject> pointerPress;  // what took the press, and will take the click
  Handle<SceneObject> pointerDrag;   // what takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  bool IsTouch() const { return pointerId >= 0; }
};

// Modifier bits of key events.
enum KeyModifier : uint16_t { kModShift = 1, kModCtrl = 2, kModAlt = 4, kModGui = 8 };

// Keys by the platform's key codes (SDL keycodes: printable keys are their character, others have the scancode
// bit set); the common ones are named here so that handlers need no platform header.
namespace keys {
inline constexpr int32_t kReturn = '\r', kEscape = 27, kBackspace = '\b', kTab = '\t', kDelete = 127, kSpace = ' ';
inline constexpr int32_t kRight = (1 << 30) | 79, kLeft = (1 << 30) | 80, kDown = (1 << 30) | 81, kUp = (1 << 30) | 82,
                         kHome = (1 << 30) | 74, kEnd = (1 << 30) | 77, kKeypadEnter = (1 << 30) | 88;
}  // namespace keys

struct KeyEvent {
  int32_t key = 0;
  uint16_t modifiers = 0;
  bool repeat = false;
  bool Shift() const { return modifiers & kModShift; }
  bool Ctrl() const { return modifiers & (kModCtrl | kModGui); }
};

}  // namespace orbisk::engine
