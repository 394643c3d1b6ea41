// The targets of marches, made from what the map knows of them. The factories keep the record they are given.
#pragma once

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::MarchTargets {

// A player's city as a target; the other fields keep their defaults.
Ref<MarchTargetId> FromUserId(Ref<UserId> userId);
// An alliance hall as a target.
Ref<MarchTargetId> FromAllianceHallId(Ref<AllianceHallId> hallId);
// A player's public record as a target of the player kind.
Ref<MarchTargetInfo> FromUserInfo(Ref<UserInfoCropped> userInfo);

}  // namespace orbisk::MarchTargets
