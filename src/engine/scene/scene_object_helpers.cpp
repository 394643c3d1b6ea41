#include "engine/scene/scene_object_helpers.h"

namespace orbisk::engine {

void DestroySmart(const Handle<SceneObject>& current) {
  if (current) current->Destroy();
}

std::string Hierarchy(const Handle<SceneObject>& object) { return object ? object->Path() : std::string("(null)"); }

}  // namespace orbisk::engine
