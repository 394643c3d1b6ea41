// The developers' cheats, as far as the sandbox can show their effect: items added to (or, by wrapping counts,
// taken from) the inventory, and the free-text command, of which the sandbox knows "hero" (a hero played for a
// while, in its gear), "forge" (a forge and a workshop in the city), "prize" (a prize chest of the kingdom),
// "chest" (the scout chest ready to open), "ensign" (the player an ensign of its alliance, with the recruiter's
// role, who may change ranks but not roles) and "treasurer" (the player the treasurer of its alliance when that holds
// a hall, at least an ensign, who may set the hall's tax and send its resources). The city's and the army's tiers, the
// alliance's end, the campaign's act and the upcoming ladders are their areas' own. The other cheats have no handler,
// so they are refused as not supported and logged.
#include <algorithm>
#include <vector>

#include "core/numeric.h"
#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/alliance_book.h"
#include "sandbox/call_context.h"
#include "sandbox/forge_and_workshop.h"
#include "sandbox/free_rewards.h"
#include "sandbox/hall_book.h"
#include "sandbox/handler_sets.h"
#include "sandbox/hero_outfit.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

namespace {

// Adds the count to the player's item of that id, making it when he has none; returns the item as it now stands.
Ref<InventoryItem> Add(Player& player, const InventoryItem& change, const DateTime& now) {
  auto& inventory = player.State->Inventory;
  if (!inventory) inventory = MakeRef<InventoryItems>();
  auto it = std::ranges::find_if(inventory->Items, [&](const Ref<InventoryItem>& item) {
    return item && item->Itemid.Value() == change.Itemid.Value();
  });
  Ref<InventoryItem> item;
  if (it == inventory->Items.end()) {
    item = MakeRef<InventoryItem>();
    item->Itemid = change.Itemid;
    inventory->Items.push_back(item);
  } else {
    item = *it;
  }
  item->Count = WrappingAdd(item->Count, change.Count);
  item->LastUpdate = now.Ticks();
  return item;
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Cheats) {
  table.On<rpc::Cheat_AddToInventory>([](CallContext& call, const LootBag& bag) {
    auto& player = call.CurrentPlayer();
    InventoryItems changed;
    for (const auto& item : bag.Items) {
      if (!item || item->Itemid.Value().empty()) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    }
    for (const auto& item : bag.Items) changed.Items.push_back(Add(player, *item, call.Now()));
    call.Push<push::InventoryChanged>(changed);
    return BoolAcks::Of(true);
  });
  table.On<rpc::Cheat_ExecuteCommand>([](CallContext& call, const TextCommand& command) {
    TextCommand reply;
    if (command.Text.Value() == "hero") {
      OutfitHero(call.CurrentPlayer(), call.World().GameData().Bundle(), call.Now(), call.Pushes());
      reply.Text = "The hero has grown and wears its gear.";
      return reply;
    }
    if (command.Text.Value() == "forge") {
      const bool placed =
          GiveForgeAndWorkshop(call.CurrentPlayer(), call.World().GameData().Bundle(), call.Now(), call.Pushes());
      reply.Text =
          placed ? "The city has a forge and a workshop." : "The city has no free plate for a forge or a workshop.";
      return reply;
    }
    if (command.Text.Value() == "prize") {
      GrantCustomPrize(call.CurrentPlayer(), call.Now(), call.Pushes());
      reply.Text = "A prize chest of the kingdom waits.";
      return reply;
    }
    if (command.Text.Value() == "chest") {
      ReadyScoutChest(call.CurrentPlayer(), call.Pushes());
      reply.Text = "The scout chest can be opened.";
      return reply;
    }
    if (command.Text.Value() == "ensign") {
      auto& player = call.CurrentPlayer();
      const AllianceBook::Alliance* alliance = call.World().Alliances().OfMember(player.Account.Id);
      if (!alliance) {
        reply.Text = "Join an alliance first.";
        return reply;
      }
      AllianceBook::SetStanding(player, alliance->Info, AllianceMemberRank::Ensign,
                                {static_cast<std::int32_t>(AllianceMemberRole::RecruiterRole)}, call.Pushes());
      reply.Text = "You are an ensign of your alliance, with the recruiter's role.";
      return reply;
    }
    if (command.Text.Value() == "treasurer") {
      auto& player = call.CurrentPlayer();
      auto& world = call.World();
      const AllianceBook::Alliance* alliance = world.Alliances().OfMember(player.Account.Id);
      if (!alliance) {
        reply.Text = "Join an alliance first.";
        return reply;
      }
      if (!world.Halls().HeldBy(world.GameData().Bundle(), world.Alliances(), world.KingdomOf(player).Id(),
                                *alliance->Info->AllianceId)) {
        reply.Text = "Your alliance holds no hall.";
        return reply;
      }
      const auto& user = *player.State->UserInfo;
      std::vector<std::int32_t> roles = user.AllianceMemberRoles;
      constexpr auto kTreasurer = static_cast<std::int32_t>(AllianceMemberRole::TreasurerRole);
      if (std::ranges::find(roles, kTreasurer) == roles.end()) roles.push_back(kTreasurer);
      AllianceBook::SetStanding(player, alliance->Info, std::max(user.Rank, AllianceMemberRank::Ensign),
                                std::move(roles), call.Pushes());
      reply.Text = "You are the treasurer of your alliance and may send its hall's resources.";
      return reply;
    }
    reply.Text = "The sandbox knows no command: " + std::string(command.Text.Value());
    return reply;
  });
}

}  // namespace orbisk::sandbox
