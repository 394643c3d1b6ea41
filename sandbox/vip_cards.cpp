/*
 * Turns a VIP card into its effect on the player's VipStatus. Points are held as an inventory
 * count, from whose total the level is worked out anew. Time runs as a single timer in the world's
 * TimerBook, whose id the status holds in VipTimer until the timer's step clears it.
 */
#include "sandbox/vip_cards.h"

#include <cstdint>
#include <string>

#include "sandbox/inventory.h"

namespace orbisk::sandbox {
namespace {

// The highest level whose points the player reaches; levels start at 1.
std::uint32_t LevelOf(CallContext& call, std::uint64_t points) {
  // Looks at every descriptor, so their order does not matter. With level 2 at 100 points and
  // level 3 at 300, a total of 150 gives 2.
  std::uint32_t level = 1;
  for (const auto& descriptor : call.World().GameData().Bundle().VipLevelsDescriptors) {
    if (descriptor && descriptor->Points <= points && descriptor->Level > 0)
      level = std::max(level, static_cast<std::uint32_t>(descriptor->Level));
  }
  return level;
}

// The status is created at level 1 the first time a card needs it.
Ref<VipStatus> Status(Player& player) {
  if (!player.State->VipStatus) {
    player.State->VipStatus = MakeRef<VipStatus>();
    player.State->VipStatus->VipLevel = 1;
  }
  return player.State->VipStatus;
}

void AddPoints(CallContext& call, Player& player, std::uint64_t points, InventoryItems& changed) {
  ChangeInventory(player, "VipPoints", static_cast<std::int64_t>(points), call.Now(), changed);
  const auto status = Status(player);
  // Read after the inventory change, so that the total includes the points of this card.
  const std::uint32_t level = LevelOf(call, InventoryCount(player, "VipPoints"));
  if (level == status->VipLevel) return;
  status->VipLevel = level;
  call.Push<push::VipChanged>(*status);
}

// The VIP time is over.
const TimerStepKind<bool> kVipTimeOver("Vip.TimeOver",
                                       [](SandboxWorld&, Player& owner, const bool&, const TimerInfo&, Outbox& pushes) {
                                         if (!owner.State->VipStatus) return;
                                         owner.State->VipStatus->VipTimer = nullptr;
                                         pushes.Push<push::VipChanged>(*owner.State->VipStatus);
                                       });

void AddTime(CallContext& call, Player& player, std::uint64_t seconds) {
  const auto status = Status(player);
  TimeSpan duration = TimeSpan::FromSeconds(static_cast<std::int64_t>(seconds));
  if (status->VipTimer) {
    for (const auto& timer : player.State->Timers) {
      // A timer that is already due adds nothing. With 600 seconds left, a card of 3600 starts one
      // new timer of 4200.
      if (timer && timer->Id && timer->Id->Id.Value() == status->VipTimer->Id.Value() &&
          timer->FinishTime > call.Now().Ticks())
        duration = duration + TimeSpan(timer->FinishTime - call.Now().Ticks());
    }
    // Cancel skips the step, which would otherwise clear VipTimer and push a status without VIP
    // time in between. It comes after the loop because it removes the timer from the list being
    // read.
    call.World().Timers().Cancel(player, *status->VipTimer, call.Pushes());
  }
  const auto timer =
      call.World().Timers().Start(player, TimerKind::Vip, call.Now(), duration, call.Pushes(), kVipTimeOver(true));
  status->VipTimer = timer->Id;
  call.Push<push::VipChanged>(*status);
}

}  // namespace

bool ApplyVipCard(CallContext& call, Player& player, const ItemId& card, InventoryItems& changed) {
  // The card's number means points for this kind and seconds for the other.
  if (card.Kind() == ItemKind::CardVipPoints) {
    AddPoints(call, player, card.Number(), changed);
    return true;
  }
  if (card.Kind() == ItemKind::CardVipTime) {
    AddTime(call, player, card.Number());
    return true;
  }
  return false;
}

}  // namespace orbisk::sandbox
