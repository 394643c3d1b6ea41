// The records that the menu, the profile and the counselor hand to the windows they open.
#pragma once

#include "core/ref.h"
#include "protocol/forward.h"

namespace orbisk {

// The quest information: the quest shown, and whether its reward may be claimed there.
struct QuestInfoData {
  Ref<QuestDescriptor> quest;
  bool canClaim = false;
};

}  // namespace orbisk
