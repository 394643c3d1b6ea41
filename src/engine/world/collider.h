// Collider: what makes a world object a tap target, an area in the world around its object. Switching the component
// off makes the object untappable; the view that hit-tests its objects (the city's) asks the colliders it finds.
#pragma once

#include "core/vectors.h"
#include "engine/scene/component.h"

namespace orbisk::engine {

class Collider : public Component {
 public:
  virtual bool Contains(Vector2 worldPoint) const = 0;
};

}  // namespace orbisk::engine
