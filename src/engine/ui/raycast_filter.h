// A component that decides whether a hit at a point counts for its object and everything below it: masks and clips
// let through only points inside them, a canvas group that does not block raycasts lets none through, and a
// graphic with a hole can pass touches through the hole. Points are canvas units (the interface's world space).
#pragma once

#include "core/vectors.h"

namespace orbisk::engine::ui {

class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 canvasPoint) const = 0;
};

}  // namespace orbisk::engine::ui
