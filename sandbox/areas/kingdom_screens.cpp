// What the kingdom map's popups ask beyond the cells and their details (the public record of a player, which they
// also ask, is the profile screens'): the stance of an NPC citadel, which stands against every player
// from level 5 of the citadel on and is neutral to younger ones.
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"

namespace orbisk::sandbox {

namespace {

constexpr std::int32_t kCitadelHostileFromLevel = 5;

}  // namespace

ORBISK_SANDBOX_HANDLERS(KingdomScreens) {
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
