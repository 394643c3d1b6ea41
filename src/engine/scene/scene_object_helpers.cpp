#include "engine/scene/scene_object_helpers.h"

namespace orbisk::engine {

std::string ScenePath(const Handle<SceneObject>& object) { return object ? object->Path() : std::string("(null)"); }

}  // namespace orbisk::engine
