// Items: buying shop articles for gold, using owned items, speeding up a running timer with a speed-up card, and
// cutting a gem out of a piece of equipment with a knife (the gem goes to the stock, the knife is spent).
// Using an item does the least that shows: a resource card adds its resource, an energy card the hero's energy, a
// booster runs its boost for its time, an experience card the hero's experience (a level crossed raises the hero and
// pushes HeroLevelChanged), the talents' reset card gives back every talent point, a chest gives what its loot
// draws (shown to the player as the chest's opening), any other item is only spent.
// Every change is pushed as the changed inventory entries.
#include <algorithm>
#include <optional>
#include <string>

#include "gamedata/game_consts_provider.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/daily_quest_days.h"
#include "sandbox/handler_sets.h"
#include "sandbox/hero_talents.h"
#include "sandbox/inventory.h"
#include "sandbox/vip_cards.h"

namespace orbisk::sandbox {
namespace {

Ref<ShopItemDescriptor> Article(CallContext& call, const std::string& id) {
  for (const auto& article : call.World().GameData().Bundle().ShopItemsDescriptors) {
    if (article && article->Id.Value() == id) return article;
  }
  return nullptr;
}

Ref<BoosterDescriptor> Booster(CallContext& call, std::string_view id) {
  for (const auto& booster : call.World().GameData().Bundle().BoostItemsDescriptors) {
    if (booster && booster->Id.Value() == id) return booster;
  }
  return nullptr;
}

// The resource a resource card adds, or none.
std::optional<std::string> ResourceOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::CardFood: return "Food";
    case ItemKind::CardWood: return "Wood";
    case ItemKind::CardStone: return "Stone";
    case ItemKind::CardIron: return "Iron";
    case ItemKind::CardSilver: return "Silver";
    case ItemKind::CardGold: return "Gold";
    default: return std::nullopt;
  }
}

std::optional<ErrorMessageId> Buy(CallContext& call, const std::string& id, InventoryItems& changed) {
  const auto article = Article(call, id);
  if (!article || !article->IsEnabled) return ErrorMessageId::ItemNotFound;
  auto& player = call.CurrentPlayer();
  if (InventoryCount(player, "Gold") < article->GoldPrice) return ErrorMessageId::NotEnoughGold;
  ChangeInventory(player, "Gold", -static_cast<int64_t>(article->GoldPrice), call.Now(), changed);
  ChangeInventory(player, id, 1, call.Now(), changed);
  return std::nullopt;
}

// The booster's time is over: its card leaves the running ones.
const TimerStepKind<std::string> kBoosterEnded("Items.BoosterEnded", [](SandboxWorld&, Player& owner,
                                                                        const std::string& boosterId, const TimerInfo&,
                                                                        Outbox& pushes) {
  auto& cards = owner.State->ActiveBoosters;
  std::erase_if(cards, [&](const Ref<ActiveBoosterCardData>& c) { return c && c->BoosterId.Value() == boosterId; });
  ActiveBoosterCardData ended;
  ended.BoosterId = boosterId;
  pushes.Push<push::BoosterStateChanged>(ended);
});

}  // namespace

// Runs the booster for its time in place of any of its kind.
void RunBooster(CallContext& call, Player& player, const BoosterDescriptor& booster) {
  const auto kind = booster.Value ? booster.Value->Kind : BoostKind{};
  auto& running = player.State->ActiveBoosters;
  std::erase_if(running, [&](const Ref<ActiveBoosterCardData>& card) {
    const auto other = card ? Booster(call, card->BoosterId.Value()) : nullptr;
    return !other || !other->Value || other->Value->Kind == kind;
  });
  auto card = MakeRef<ActiveBoosterCardData>();
  card->BoosterId = booster.Id;
  const std::string boosterId(booster.Id.Value());
  const auto timer = call.World().Timers().Start(player, TimerKind::CardBoosterTimer, call.Now(),
                                                 TimeSpan::FromSeconds(static_cast<int64_t>(booster.Seconds)),
                                                 call.Pushes(), kBoosterEnded(boosterId));
  card->TimerId = timer->Id;
  running.push_back(card);
  call.Push<push::BoosterStateChanged>(*card);
}

namespace {

// What a chest of the player's stack draws. Each chest of a stack draws on its own, however quickly they are opened:
// the seed takes the count the stack will have once this one is opened.
Ref<LootBag> DrawChest(CallContext& call, Player& player, const std::string& id) {
  const auto left = InventoryCount(player, id) - 1;
  const auto seed =
      static_cast<std::uint64_t>(call.Now().Ticks()) ^ static_cast<std::uint64_t>(player.Account.Id) ^ (left << 48);
  return DrawLoot(call.World().GameData().Bundle(), id, seed);
}

// A chest opened: what its loot drew goes to the stock, and the player is told what the chest held.
void OpenChest(CallContext& call, Player& player, Ref<LootBag> held) {
  const auto& data = call.World().GameData().Bundle();
  InventoryItems given;
  for (const auto& item : held->Items)
    PayItem(player, data, std::string(item->Itemid.Value()), static_cast<std::int64_t>(item->Count), call.Now(), given,
            call.Pushes());
  call.Push<push::InventoryChanged>(given);
  InventoryDeltaNotification opened;
  opened.LootBag = std::move(held);
  opened.Kind = InventoryDeltaKind::LootChestOpenedDelta;
  call.Push<push::InventoryDelta>(opened);
}

std::optional<ErrorMessageId> Apply(CallContext& call, const std::string& id, InventoryItems& changed) {
  auto& player = call.CurrentPlayer();
  if (InventoryCount(player, id) == 0) return ErrorMessageId::ItemNotFound;
  const ItemId item(id);
  if (item.Kind() == ItemKind::CardTimeBoost) return ErrorMessageId::CannotApplyItem;
  Ref<BoosterDescriptor> booster;
  if (item.Kind() == ItemKind::Booster) {
    booster = Booster(call, item.CroppedId());
    if (!booster) return ErrorMessageId::InvalidItemId;
  }
  // A chest whose draw comes out empty stays in the stock and the use is refused: it is never taken for nothing.
  Ref<LootBag> held;
  if (item.Kind() == ItemKind::Loot) {
    held = DrawChest(call, player, id);
    if (held->Items.empty()) return ErrorMessageId::CannotApplyItem;
  }
  ChangeInventory(player, id, -1, call.Now(), changed);
  if (const auto resource = ResourceOf(item.Kind())) {
    ChangeInventory(player, *resource, static_cast<int64_t>(item.Number()), call.Now(), changed);
  }
  if (item.Kind() == ItemKind::CardHeroEnergy) {
    ChangeInventory(player, ItemIds::Energy().Str(), static_cast<int64_t>(item.Number()), call.Now(), changed);
  }
  if (item.Kind() == ItemKind::CardXP) {
    AddHeroExperience(player, call.World().GameData().Bundle(), item.Number(), call.Now(), changed, call.Pushes());
  }
  if (item.Kind() == ItemKind::CardHeroPointsReset)
    ResetTalents(player, call.World().GameData().Bundle(), call.Now(), changed, call.Pushes());
  if (held) OpenChest(call, player, std::move(held));
  if (booster) RunBooster(call, player, *booster);
  ApplyVipCard(call, player, item, changed);
  DailyQuestDays::ApplyRefreshCard(call, player, item.Kind());
  return std::nullopt;
}

BoolAck Finish(CallContext& call, std::optional<ErrorMessageId> refusal, const InventoryItems& changed) {
  if (!changed.Items.empty()) call.Push<push::InventoryChanged>(changed);
  return refusal ? Ack(false, *refusal) : Ack(true);
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Items) {
  table.On<rpc::BuyItem>([](CallContext& call, const InventoryItemId& request) {
    InventoryItems changed;
    const auto refusal = Buy(call, std::string(request.Id.Value()), changed);
    return Finish(call, refusal, changed);
  });
  table.On<rpc::ApplyItem>([](CallContext& call, const InventoryItemId& request) {
    InventoryItems changed;
    const auto refusal = Apply(call, std::string(request.Id.Value()), changed);
    return Finish(call, refusal, changed);
  });
  table.On<rpc::BuyAndApplyItem>([](CallContext& call, const InventoryItemId& request) {
    const std::string id(request.Id.Value());
    InventoryItems changed;
    auto refusal = Buy(call, id, changed);
    if (!refusal) refusal = Apply(call, id, changed);
    return Finish(call, refusal, changed);
  });
  // The free shield, once per cooldown: the shield booster of the free shield's length runs, and the new time of
  // the last activation is pushed.
  table.On<rpc::ActivateFreeShield>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    const auto consts = GameConstsProvider::Construct(call.World().GameData().Bundle().Consts);
    const auto last = player.State->LastFreeShieldActivation;
    if (last != 0 && call.Now().Ticks() - last < consts.FreeShieldCooldown.Ticks())
      return Ack(false, ErrorMessageId::ChestIsNotReady);
    Ref<BoosterDescriptor> shield;
    for (const auto& booster : call.World().GameData().Bundle().BoostItemsDescriptors) {
      if (booster && booster->Value && booster->Value->Kind == BoostKind::AttackImmuneFlag &&
          TimeSpan::FromSeconds(static_cast<int64_t>(booster->Seconds)).Ticks() == consts.FreeShieldDuration.Ticks())
        shield = booster;
    }
    if (!shield) return Ack(false, ErrorMessageId::InvalidItemId);
    player.State->LastFreeShieldActivation = call.Now().Ticks();
    RunBooster(call, player, *shield);
    FreeShieldActivationTicksChangedNotification changed;
    changed.LastActivationTicks = player.State->LastFreeShieldActivation;
    call.Push<push::FreeShieldActivationTicksChanged>(changed);
    return Ack(true);
  });
  table.On<rpc::BoostTimer>([](CallContext& call, const BoostRequest& request) {
    auto& player = call.CurrentPlayer();
    const std::string card(request.InventoryId.Value());
    const ItemId item(card);
    if (item.Kind() != ItemKind::CardTimeBoost) return Ack(false, ErrorMessageId::CannotApplyItem);
    if (InventoryCount(player, card) == 0) return Ack(false, ErrorMessageId::ItemNotFound);
    if (!request.TimerId) return Ack(false, ErrorMessageId::InvalidTimer);
    const auto span = TimeSpan::FromSeconds(static_cast<int64_t>(item.Number()));
    if (!call.World().Timers().SpeedUp(player.Account.Id, *request.TimerId, span, call.Now(), call.Pushes())) {
      return Ack(false, ErrorMessageId::InvalidTimer);
    }
    InventoryItems changed;
    ChangeInventory(player, card, -1, call.Now(), changed);
    return Finish(call, std::nullopt, changed);
  });
  table.On<rpc::ExtractGem>([](CallContext& call, const ExtractGemRequest& request) {
    auto& player = call.CurrentPlayer();
    const std::string knife = request.ExtractItemId ? std::string(request.ExtractItemId->Id.Value()) : std::string();
    if (knife.empty() || InventoryCount(player, knife) == 0) return Ack(false, ErrorMessageId::ItemNotFound);
    Ref<EquipmentItem> item;
    if (const auto& stock = player.State->EquipmentInventory; stock && request.EquipmentItemUid) {
      for (const auto& piece : stock->EquipmentItem)
        if (piece && piece->UID && *piece->UID == *request.EquipmentItemUid) item = piece;
    }
    if (!item) return Ack(false, ErrorMessageId::InvalidItemId);
    auto& gems = item->InsertedGems;
    const auto slot = std::ranges::find_if(
        gems, [&](const Ref<GemSlot>& gem) { return gem && gem->GemId && gem->SlotNumber == request.GemSlot; });
    if (slot == gems.end()) return Ack(false, ErrorMessageId::NotEnoughGems);
    const std::string gem((*slot)->GemId->Id.Value());
    gems.erase(slot);
    InventoryItems changed;
    ChangeInventory(player, knife, -1, call.Now(), changed);
    ChangeInventory(player, gem, 1, call.Now(), changed);
    EquipmentInventoryDelta delta;
    auto entry = MakeRef<EquipmentItemDelta>();
    entry->Item = MakeRef<EquipmentItem>(*item);
    entry->Action = EquipmentAction::GemsStateChanged;
    delta.Delta.push_back(entry);
    call.Push<push::EquipmentInventoryChanged>(delta);
    return Finish(call, std::nullopt, changed);
  });
}

}  // namespace orbisk::sandbox
