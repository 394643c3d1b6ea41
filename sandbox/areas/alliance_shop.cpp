// The alliance shop: the game data's articles that carry alliance prices, the basic ones always on sale and the
// others stocked by the alliance's treasurer or chief for the alliance's prestige points. A member buys for his
// loyalty points; a limited item sells only as far as it is stocked. Each stocking and purchase enters the history
// and pushes the new stock (and the prestige points) to the buyer. At its first look the shop holds a few stocked
// items and a history, and a member who has no loyalty points gets some, so that both sides have something to show.
#include <algorithm>

#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {
namespace {

constexpr std::uint64_t kStartLoyalty = 2500;
constexpr std::uint64_t kStartPrestige = 20000;
constexpr std::uint64_t kStartStock = 3;

Ref<AllianceShopItem> Find(AllianceBook::Alliance& alliance, std::string_view id) {
  for (const auto& item : alliance.ShopItems)
    if (item && item->ItemId.Value() == id) return item;
  return nullptr;
}

void Record(AllianceBook::Alliance& alliance, const Ref<UserInfoCropped>& user, std::string_view id,
            std::uint64_t quantity, bool added, DateTime at) {
  auto event = MakeRef<AllianceShopEvent>();
  event->ItemId = std::string(id);
  event->Quantity = quantity;
  event->IsAddedOrBought = added;
  event->User = user;
  event->TimeOfEventTicks = at.Ticks();
  alliance.ShopHistory.push_back(event);
}

// Who stocked the seeded items: the chief the sandbox plays, else the player who looks first (his own alliance).
Ref<UserInfoCropped> FirstStocker(CallContext& call, const AllianceBook::Alliance& alliance) {
  for (const auto& member : alliance.Played)
    if (member && member->Rank == AllianceMemberRank::Chief) return member;
  return call.CurrentPlayer().State->UserInfo;
}

// The articles with alliance prices, in game-data order; some stocked, and the first stocking in the history, two
// hours before the first look, but not before a player founded the alliance.
void Seed(CallContext& call, AllianceBook::Alliance& alliance) {
  if (alliance.ShopSeeded) return;
  alliance.ShopSeeded = true;
  const auto stocker = FirstStocker(call, alliance);
  const DateTime stocked = std::max(call.Now() - TimeSpan::FromHours(2), DateTime(alliance.Founded));
  for (const auto& article : call.World().GameData().Bundle().ShopItemsDescriptors) {
    if (!article || !article->EnabledAllianceShop) continue;
    auto item = MakeRef<AllianceShopItem>();
    item->ItemId = article->Id;
    item->IsLimited = !article->IsBasic;
    item->Quantity = item->IsLimited ? kStartStock : 0;
    item->PrestigePointsPrice = article->PrestigePoints;
    item->LoyaltyPointsPrice = article->LoyaltyPoints;
    alliance.ShopItems.push_back(item);
    if (item->IsLimited) Record(alliance, stocker, item->ItemId.Value(), kStartStock, true, stocked);
  }
}

AllianceBook::Alliance* AllianceOf(CallContext& call) {
  auto* alliance = call.World().Alliances().OfMember(call.CurrentPlayer().Account.Id);
  if (alliance) Seed(call, *alliance);
  return alliance;
}

bool Stocks(const UserInfoCropped& member) {
  return std::ranges::any_of(member.AllianceMemberRoles, [](std::int32_t role) {
    return role == static_cast<std::int32_t>(AllianceMemberRole::TreasurerRole) ||
           role == static_cast<std::int32_t>(AllianceMemberRole::ChiefRole);
  });
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(AllianceShop) {
  table.On<rpc::GetAllianceShopItems>([](CallContext& call, const Void&) {
    AllianceShopItems reply;
    auto& player = call.CurrentPlayer();
    auto* alliance = AllianceOf(call);
    if (!alliance) return reply;
    // A member's first look: points to spend on either side.
    if (InventoryCount(player, "LoyaltyPoints") == 0) {
      InventoryItems changed;
      ChangeInventory(player, "LoyaltyPoints", static_cast<std::int64_t>(kStartLoyalty), call.Now(), changed);
      call.Push<push::InventoryChanged>(changed);
    }
    if (player.State->AlliancePrestigePoints == 0 && Stocks(*player.State->UserInfo)) {
      player.State->AlliancePrestigePoints = kStartPrestige;
      PrestigePoints points;
      points.Amount = kStartPrestige;
      call.Push<push::PrestigePointsAmountChangedNotification>(points);
    }
    reply.Items = alliance->ShopItems;
    return reply;
  });
  table.On<rpc::GetAllianceShopHistory>([](CallContext& call, const Void&) {
    AllianceShopHistory reply;
    if (auto* alliance = AllianceOf(call)) reply.Events = alliance->ShopHistory;
    return reply;
  });
  table.On<rpc::BuyAllianceShopItems>([](CallContext& call, const AllianceShopItemBought& bought) {
    auto& player = call.CurrentPlayer();
    auto* alliance = AllianceOf(call);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::IsNotMemberOfAlliance);
    const auto item = Find(*alliance, bought.ItemId.Value());
    if (!item || bought.Quantity == 0) return BoolAcks::Of(false, ErrorMessageId::ItemNotFound);
    if (item->IsLimited && item->Quantity < bought.Quantity)
      return BoolAcks::Of(false, ErrorMessageId::NotEnoughItemsInAlliancecShop);
    const std::uint64_t price = item->LoyaltyPointsPrice * bought.Quantity;
    if (InventoryCount(player, "LoyaltyPoints") < price)
      return BoolAcks::Of(false, ErrorMessageId::NotEnoughLoyaltyPoints);
    InventoryItems changed;
    ChangeInventory(player, "LoyaltyPoints", -static_cast<std::int64_t>(price), call.Now(), changed);
    ChangeInventory(player, item->ItemId.Value(), static_cast<std::int64_t>(bought.Quantity), call.Now(), changed);
    call.Push<push::InventoryChanged>(changed);
    if (item->IsLimited) item->Quantity -= bought.Quantity;
    Record(*alliance, player.State->UserInfo, item->ItemId.Value(), bought.Quantity, false, call.Now());
    call.Push<push::AllianceShopItemsQuantityChangedNotification>(item);
    return BoolAcks::Of(true);
  });
  table.On<rpc::AddAllianceShopItems>([](CallContext& call, const ItemAddedToAlianceShop& added) {
    auto& player = call.CurrentPlayer();
    auto* alliance = AllianceOf(call);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::IsNotMemberOfAlliance);
    if (!Stocks(*player.State->UserInfo))
      return BoolAcks::Of(false, ErrorMessageId::UserHasNoRightsToAddItemsToAllianceShop);
    const auto item = Find(*alliance, added.ItemId.Value());
    if (!item || !item->IsLimited || added.Quantity == 0) return BoolAcks::Of(false, ErrorMessageId::ItemNotFound);
    const std::uint64_t price = item->PrestigePointsPrice * added.Quantity;
    auto& prestige = player.State->AlliancePrestigePoints;
    if (prestige < price) return BoolAcks::Of(false, ErrorMessageId::NotEnoughPrestigePoints);
    prestige -= price;
    item->Quantity += added.Quantity;
    Record(*alliance, player.State->UserInfo, item->ItemId.Value(), added.Quantity, true, call.Now());
    PrestigePoints points;
    points.Amount = prestige;
    call.Push<push::PrestigePointsAmountChangedNotification>(points);
    call.Push<push::AllianceShopItemsQuantityChangedNotification>(item);
    return BoolAcks::Of(true);
  });
}

}  // namespace orbisk::sandbox
