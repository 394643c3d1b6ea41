/*
 * Each factory makes a new target record, moves the given handle into the one field meant for it
 * and leaves the other fields at their defaults, apart from the kind that FromUserInfo sets.
 */
#include "protocol/map/march_targets.h"

#include <utility>

namespace orbisk {

Ref<MarchTargetId> MarchTargets::FromUserId(Ref<UserId> userId) {
  auto target = MakeRef<MarchTargetId>();
  target->UserId = std::move(userId);
  return target;
}

Ref<MarchTargetId> MarchTargets::FromAllianceHallId(Ref<AllianceHallId> hallId) {
  auto target = MakeRef<MarchTargetId>();
  target->HallId = std::move(hallId);
  return target;
}

Ref<MarchTargetInfo> MarchTargets::FromUserInfo(Ref<UserInfoCropped> userInfo) {
  auto target = MakeRef<MarchTargetInfo>();
  target->MarchTargetKind = static_cast<std::int32_t>(MarchTargetKind::UserTargetKind);
  target->UserInfo = std::move(userInfo);
  return target;
}

}  // namespace orbisk
