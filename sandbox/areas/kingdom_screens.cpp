// What the kingdom map's popups ask beyond the cells and their details: the public record of a player (the holder
// of a satellite, the two sides of a siege) and the stance of an NPC citadel, which stands against every player
// from level 5 of the citadel on and is neutral to younger ones.
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"

namespace orbisk::sandbox {

namespace {

constexpr std::int32_t kCitadelHostileFromLevel = 5;

}  // namespace

ORBISK_SANDBOX_HANDLERS(KingdomScreens) {
  // An unknown player is an empty record.
  table.On<rpc::GetUserInfo>([](CallContext& call, const UserId& id) {
    for (const auto& account : call.World().Accounts().Accounts()) {
      auto* player = call.World().FindPlayer(account.Id);
      const auto& info = player && player->State ? player->State->UserInfo : Ref<UserInfoCropped>();
      if (info && info->UserId && info->UserId->Id == id.Id) return *info;
    }
    return UserInfoCropped{};
  });

  table.On<rpc::GetTileDescriptor>([](CallContext& call, const TileInfo& tile) {
    TileDescriptor descriptor;
    descriptor.NpcCitadelState = NpcCitadelState::Neutral;
    if (tile.ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::NpcCitadel) || !tile.Location)
      return descriptor;
    const auto& info = call.CurrentPlayer().State->UserInfo;
    if (info && info->CitadelLevel >= kCitadelHostileFromLevel) descriptor.NpcCitadelState = NpcCitadelState::Hostile;
    return descriptor;
  });
}

}  // namespace orbisk::sandbox
