// The pointer input that the world's cameras take, as the input system hands it on: pointers down, moving and up by
// id (a finger, or the mouse), and the wheel. Screen points are pixels of the drawable, origin bottom left, as the
// renderer's cameras take them. Main thread only; between frames.
#pragma once

#include "core/vectors.h"

namespace orbisk::engine {

class IPointerSink {
 public:
  virtual ~IPointerSink() = default;
  virtual void PointerDown(int id, Vector2 screen) = 0;
  virtual void PointerMove(int id, Vector2 screen) = 0;
  virtual void PointerUp(int id, Vector2 screen) = 0;
  // Positive delta: the wheel turned away from the user (zoom in).
  virtual void Wheel(Vector2 screen, float delta) = 0;
};

// Says whether a screen point is over the interface, so that the world beneath does not take it.
class IPointerOverUi {
 public:
  virtual ~IPointerOverUi() = default;
  virtual bool IsOverUi(Vector2 screen) const = 0;
};

}  // namespace orbisk::engine
