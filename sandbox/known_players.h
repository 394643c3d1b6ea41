// Everyone the sandbox's rankings and ladders count: the accounts, the lords it plays, its alliance's played members,
// the lords kept only for the rankings and the player who left.
#pragma once

#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::sandbox {

class CallContext;

std::vector<Ref<UserInfoCropped>> KnownPlayers(CallContext& call);

}  // namespace orbisk::sandbox
