// The answers to whether a march may start. Readers look at Result first and at the failed list only when it is
// false.
#pragma once

#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::MarchPrerequisites {

// The one shared answer that everything is satisfied: made once, read-only for everyone.
const Ref<const MarchPrerequisitesSatisfied>& Satisfied();

// A new answer that the given prerequisites failed.
Ref<MarchPrerequisitesSatisfied> Failed(std::vector<FailedMarchPrerequisitesId> failed);

}  // namespace orbisk::MarchPrerequisites
