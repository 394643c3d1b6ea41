// SceneCloner: a copy of a live subtree. Objects keep their names, order, active flags and local placement;
// components are copied through their copy constructors. A reference held by a copied component (a Handle member
// in its table) to an object or component inside the original subtree is moved to its counterpart in the copy; a
// reference to anything outside stays as it was.
#pragma once

#include "engine/scene/scene_object.h"

namespace orbisk::engine {

class SceneCloner {
 public:
  // The copy is made inactive and activated last, as the original is, so components see their references remapped
  // when their callbacks run. NotSupportedError for a component whose class did not register with ComponentTypes or
  // cannot be copied; nothing is left behind then.
  static Handle<SceneObject> Clone(SceneObject& original, const Handle<SceneObject>& parent = {});
};

}  // namespace orbisk::engine
