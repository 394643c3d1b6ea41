// The members of the scene object itself that templates may set: active and name.
#pragma once

#include "engine/members/class_info.h"

namespace orbisk::engine {

const ClassInfo& SceneObjectMembers();

}  // namespace orbisk::engine
