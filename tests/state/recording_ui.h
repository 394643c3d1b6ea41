// A UI for the state's tests: it records what the managers ask of the screens, and answers which private chat is
// open with `partner`.
#pragma once

#include <cstdint>
#include <vector>

#include "protocol/messages.h"
#include "state/state_ui.h"

namespace orbisk::testing {

struct RecordingUi final : IStateUi {
  std::vector<ErrorMessageId> errors;
  int conflicts = 0;
  Ref<UserId> partner;

  void OpenHeroLevelUp(std::int32_t) override {}
  void OpenVipLevelUp(const Ref<VipStatus>&) override {}
  void ShowError(ErrorMessageId error) override { errors.push_back(error); }
  void OpenSocialLinkConflict(std::int32_t, const Ref<LinkedUserResponse>&) override { ++conflicts; }
  Ref<UserId> OpenPrivateChatPartner() const override { return partner; }
  void OpenKingdomInfo(const Ref<KingdomInfoCropped>&, const std::vector<CantMigrateReason>&) override {}
};

}  // namespace orbisk::testing
