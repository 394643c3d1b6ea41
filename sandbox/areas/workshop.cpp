// The workshop: four gems of one kind and rarity fused into one of the next rarity, over the fuse timer or at once
// for gold (common gems only), up to the rarity the player's boosts allow; a relic gem taken apart into fragments of
// its own, and a hundred fragments of a relic gem fused back into that gem. Each takes what it uses, pushes the
// inventory and, for a fusion over time, the queue at its start and its end.
#include <string>

#include "gamedata/boost_bag_ex.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/prerequisites.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/timer_book.h"

namespace orbisk::sandbox {
namespace {

// Unsigned to match the inventory counts it is compared with, so it must be cast to a signed type
// before the minus when the gems are taken; negated as it stands it would wrap to a huge number.
inline constexpr std::uint64_t kFused = 4;
inline constexpr std::uint64_t kFragmentsPerRelic = 100;
// Half of kFragmentsPerRelic: one gem taken apart gives 50 fragments, so it takes two such gems to
// make one again.
inline constexpr std::int64_t kFragmentsOfTakenApart = 50;
// Put in front of a relic gem's id to name its fragments and cut off again to find the gem, so
// both handlers below depend on the same text.
inline constexpr std::string_view kFragmentPrefix = "Fragment";

// An unknown id leaves all three null; `kind` and `level` are set together, and `next` alone is
// null for a gem on its kind's top level.
struct GemLevels {
  Ref<GemDescriptor> kind;
  Ref<GemLevelDescriptor> level;
  Ref<GemLevelDescriptor> next;
};

// Finds the gem by its id across all kinds, then the level above it by number and not by place in
// the list. With levels 1, 2 and 4, the gem of level 2 has no `next`.
GemLevels LevelsOf(const GDBundle& data, const std::string& gemId) {
  GemLevels found;
  for (const auto& kind : data.GemsDescriptors) {
    if (!kind) continue;
    for (const auto& level : kind->Levels) {
      if (level && level->GemId.Value() == gemId) {
        found.kind = kind;
        found.level = level;
      }
    }
    if (!found.kind) continue;
    // A pass of its own, since the next level may be listed before the gem's own.
    for (const auto& level : kind->Levels)
      if (level && level->Level == found.level->Level + 1) found.next = level;
    return found;
  }
  return found;
}

// Returns the field itself, so assigning to the result replaces the player's queue. `player.State`
// must be set.
Ref<GemFuseQueue>& QueueOf(Player& player) {
  if (!player.State->GemFuseQueue) player.State->GemFuseQueue = MakeRef<GemFuseQueue>();
  return player.State->GemFuseQueue;
}

// Sends the queue as it stands at the call, so the queue has to be changed first. An empty `fused`
// leaves FusedGem unset, as at the start of a timed fusion.
void PushQueue(Player& player, const std::string& fused, Outbox& pushes) {
  GemFuseQueueChangeNotification changed;
  changed.Queue = QueueOf(player);
  if (!fused.empty()) changed.FusedGem = fused;
  pushes.Push<push::GemFuseQueueChanged>(changed);
}

// The end of a timed fusion: gives the gem whose id Fuse handed to the timer, then swaps in an
// empty queue. Without that swap the old TimerId would stay and Fuse would refuse every later
// timed fusion.
const TimerStepKind<std::string> kFusedGem("Workshop.Fused",
                                           [](SandboxWorld& world, Player& owner, const std::string& gemId,
                                              const TimerInfo&, Outbox& pushes) {
                                             InventoryItems changed;
                                             ChangeInventory(owner, gemId, 1, world.Now(), changed);
                                             pushes.Push<push::InventoryChanged>(changed);
                                             QueueOf(owner) = MakeRef<GemFuseQueue>();
                                             PushQueue(owner, gemId, pushes);
                                           });

// Shared by both fuse calls. Every check comes before the first inventory change, so a refusal
// takes neither gems nor price.
BoolAck Fuse(CallContext& call, const GemId& request, bool forGold) {
  auto& player = call.CurrentPlayer();
  const std::string id(request.Id.Value());
  if (id.empty() || ItemId(id).Kind() != ItemKind::Gem) return Ack(false, ErrorMessageId::InvalidItemId);
  if (BuildingLevelIn(*player.State, BuildingType::Workshop) == 0) return Ack(false, ErrorMessageId::InvalidItemStatus);
  const auto gem = LevelsOf(call.World().GameData().Bundle(), id);
  if (!gem.level) return Ack(false, ErrorMessageId::InvalidItemId);
  if (!gem.next) return Ack(false, ErrorMessageId::ItemOnTopLevel);
  if (forGold && gem.kind->Type != GemType::Common) return Ack(false, ErrorMessageId::InvalidItemId);
  // The limit applies to the gem to be made, not to the one used: with a limit of 3, gems of level
  // 2 can be fused into level 3, but those of level 3 are refused.
  if (static_cast<std::uint64_t>(gem.next->Level) > BoostValue(player, BoostKind::GemMaxFuseRarityValue))
    return Ack(false, ErrorMessageId::GemFuseRarityTooHigh);
  // Only a timed fusion needs the queue free; one for gold goes through while another is still
  // running.
  if (!forGold && QueueOf(player)->TimerId) return Ack(false, ErrorMessageId::FuseQueueIsNotEmpty);
  if (InventoryCount(player, id) < kFused) return Ack(false, ErrorMessageId::NotEnoughGems);
  const std::string price = forGold ? "Gold" : "Silver";
  const auto amount = static_cast<std::uint64_t>(forGold ? gem.next->FusePriceInGold : gem.next->FusePriceInSilver);
  if (InventoryCountAt(player, price, call.Now()) < amount)
    return Ack(false, forGold ? ErrorMessageId::NotEnoughGold : ErrorMessageId::NotEnoughSilver);

  const std::string result(gem.next->GemId.Value());
  InventoryItems changed;
  // Gems and price are both taken now, even for a timed fusion, whose result is added only when
  // its timer ends.
  ChangeInventory(player, id, -static_cast<std::int64_t>(kFused), call.Now(), changed);
  ChangeInventory(player, price, -static_cast<std::int64_t>(amount), call.Now(), changed);
  if (forGold) {
    ChangeInventory(player, result, 1, call.Now(), changed);
    call.Push<push::InventoryChanged>(changed);
    // The queue itself is unchanged here, and a timed fusion in it stays; the push serves to name
    // the gem just made.
    PushQueue(player, result, call.Pushes());
    return Ack(true);
  }
  call.Push<push::InventoryChanged>(changed);
  const auto seconds = BoostBagEx::DecreaseByPercent(static_cast<std::uint64_t>(gem.next->FuseTime),
                                                     BoostValue(player, BoostKind::FuseSpeedPercent));
  auto timer = call.World().Timers().Start(player, TimerKind::FuseTimer, call.Now(),
                                           TimeSpan::FromSeconds(static_cast<std::int64_t>(seconds)), call.Pushes(),
                                           kFusedGem(result));
  // Filled only after the timer has started, because TimerId comes from it, and pushed last so
  // that the client gets the gem and its timer together.
  auto& queue = QueueOf(player);
  queue = MakeRef<GemFuseQueue>();
  queue->GemInFuse = result;
  queue->TimerId = timer->Id;
  PushQueue(player, {}, call.Pushes());
  return Ack(true);
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Workshop) {
  table.On<rpc::FuseGems>([](CallContext& call, const GemId& request) { return Fuse(call, request, false); });
  table.On<rpc::FuseForGold>([](CallContext& call, const GemId& request) { return Fuse(call, request, true); });

  // A relic gem gives fragments of itself.
  table.On<rpc::TakeRelicGemApart>([](CallContext& call, const GemId& request) {
    auto& player = call.CurrentPlayer();
    const std::string id(request.Id.Value());
    // An empty id skips the lookup and is refused by the same check as an unknown one.
    const auto gem = id.empty() ? GemLevels{} : LevelsOf(call.World().GameData().Bundle(), id);
    if (!gem.level || gem.kind->Type != GemType::Relic) return Ack(false, ErrorMessageId::InvalidItemId);
    if (InventoryCount(player, id) == 0) return Ack(false, ErrorMessageId::NotEnoughGems);
    InventoryItems changed;
    ChangeInventory(player, id, -1, call.Now(), changed);
    ChangeInventory(player, std::string(kFragmentPrefix) + id, kFragmentsOfTakenApart, call.Now(), changed);
    call.Push<push::InventoryChanged>(changed);
    return Ack(true);
  });

  // A hundred fragments of a relic gem make that gem.
  table.On<rpc::FuseFragmentGem>([](CallContext& call, const GemFragmentId& request) {
    auto& player = call.CurrentPlayer();
    const std::string fragment(request.Id.Value());
    // The prefix alone is refused too, as it would leave an empty gem id to look up.
    if (!fragment.starts_with(kFragmentPrefix) || fragment.size() == kFragmentPrefix.size())
      return Ack(false, ErrorMessageId::InvalidItemId);
    const std::string relic = fragment.substr(kFragmentPrefix.size());
    const auto gem = LevelsOf(call.World().GameData().Bundle(), relic);
    // The rest of the id must be a relic gem in the game data, so fragments named after a common
    // gem are refused before the inventory is read.
    if (!gem.level || gem.kind->Type != GemType::Relic) return Ack(false, ErrorMessageId::InvalidItemId);
    if (InventoryCount(player, fragment) < kFragmentsPerRelic) return Ack(false, ErrorMessageId::NotEnoughItems);
    InventoryItems changed;
    ChangeInventory(player, fragment, -static_cast<std::int64_t>(kFragmentsPerRelic), call.Now(), changed);
    ChangeInventory(player, relic, 1, call.Now(), changed);
    call.Push<push::InventoryChanged>(changed);
    return Ack(true);
  });
}

}  // namespace orbisk::sandbox
