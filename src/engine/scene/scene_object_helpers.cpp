/*
 * Calls an object through its handle: an empty one destroys nothing and reads as "(null)".
 */
#include "engine/scene/scene_object_helpers.h"

namespace orbisk::engine::SceneobjectExtension {

void DestroySmart(const Handle<SceneObject>& current) {
  if (current) current->Destroy();
}

std::string Hierarchy(const Handle<SceneObject>& go) { return go ? go->Path() : std::string("(null)"); }

}  // namespace orbisk::engine::SceneobjectExtension
