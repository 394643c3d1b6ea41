// One thing under the pointer, as a raycaster reports it: the object hit and where it sorts, topmost first.
#pragma once

#include "core/vectors.h"
#include "engine/scene/handle.h"

namespace orbisk::engine {

class SceneObject;

struct RaycastHit {
  Handle<SceneObject> object;
  // The drawing order: higher layers, then higher orders, then later depth are on top.
  int layer = 0, order = 0, depth = 0;
  // The point hit in the hit object's world space (canvas units for the interface).
  Vector2 worldPoint;
};

}  // namespace orbisk::engine
