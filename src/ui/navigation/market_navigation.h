// Opening the market's screens: the sending of resources to a player or to an NPC citadel, and the records the
// alliance's screens open with.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

// Where a convoy of resources goes: a player, or an NPC citadel that asks for an amount.
struct ResourcesHelpTarget {
  // The needed amount of a target that asks for none.
  static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

  bool IsNpc = false;
  Ref<UserInfoCropped> UserInfo;
  Ref<KingdomLocation> Location;
  std::uint64_t NeededAmound = kNoLimit;
};

// The record of the resource help tab of an alliance hall (window AllianceHallResourcesHelp).
struct AllianceHallResourcesHelpData {
  Ref<UserInfoCropped> User;
  Ref<AllianceHallId> HallId;
};

// The record of the hand-over of the alliance's leadership (popup AllianceTransferPowerPopup).
struct AllianceTransferPowerData {
  Ref<UserInfoCropped> UserInfo;
  std::function<void()> AppointAction;
};

namespace MarketNavigation {

// The resource window (MarketResourcesHelp) on its one tab, for the target.
bool OpenResourcesHelp(const ResourcesHelpTarget& target);
// A player's city as the target, at the player's own cell.
bool OpenResourcesHelpForUser(const Ref<UserInfoCropped>& user);
bool OpenResourcesHelpForNpc(const Ref<KingdomLocation>& location, std::uint64_t neededAmound);

}  // namespace MarketNavigation

}  // namespace orbisk
