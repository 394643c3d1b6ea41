// The forge: four pieces of a material combined into one of the next rarity, and pieces crafted from a recipe, in a
// city with a forge. A craft checks the hero's level, the silver, that the queue is free and that every ingredient is
// given and held; it takes the silver and the ingredients and runs the craft timer (or, for gold, takes the gold and
// ends at once). The new piece's rarity is drawn by the odds the forge shows: each ingredient weighs by its rarity,
// the piece that goes into the craft four times.
#include <algorithm>
#include <optional>
#include <random>
#include <string>

#include "gamedata/equipment_rarity_calculator.h"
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

// Units of one material that a single combine consumes; the result is one unit of the next rarity.
inline constexpr std::uint64_t kCombined = 4;

// Scans the recipes in order and gives the first whose product matches, or null when none does,
// which Craft turns into InvalidItemId.
Ref<CraftRecipeDescriptor> RecipeOf(const GDBundle& data, std::string_view product) {
  for (const auto& recipe : data.CraftRecipeDescriptors)
    if (recipe && recipe->EquipmentDescriptorCroppedId.Value() == product) return recipe;
  return nullptr;
}

// Finds the player's own piece by uid. A missing stock, a missing uid and an equipped piece all
// give null, so a piece the hero wears can't be used up by a craft.
Ref<EquipmentItem> FreePiece(Player& player, const EquipmentItemUid* uid) {
  const auto& stock = player.State->EquipmentInventory;
  if (!stock || !uid) return nullptr;
  for (const auto& piece : stock->EquipmentItem)
    if (piece && piece->UID && piece->UID->Uid == uid->Uid && !piece->IsEquipped) return piece;
  return nullptr;
}

// Returns a reference to the slot in the player's state, creating an empty queue on first use.
// Callers rely on the reference: assigning through it replaces the stored queue.
Ref<CraftQueue>& QueueOf(Player& player) {
  if (!player.State->CraftQueue) player.State->CraftQueue = MakeRef<CraftQueue>();
  return player.State->CraftQueue;
}

// What a craft takes: the materials by id and the piece, once every ingredient of the recipe is found among them.
struct Ingredients {
  // One entry per unit, so an id repeats when two units of it are used.
  std::vector<std::string> materials;
  Ref<EquipmentItem> piece;
  // Rarities of the materials only, in the same order; the piece's rarity reaches Draw separately.
  std::vector<ItemRarityKind> rarities;
};

// Matches each recipe ingredient to something offered and held, and gives nullopt at the first one
// that can't be met. It only reads the inventory, so a failure halfway needs no undoing.
std::optional<Ingredients> Gather(Player& player, const CraftRecipeDescriptor& recipe,
                                  const FilledCraftRequest& request) {
  Ingredients taken;
  std::vector<std::string> offered(request.Ingredients.begin(), request.Ingredients.end());
  for (const auto& ingredient : recipe.CroppedIngredientIds) {
    if (ItemId(ingredient).Kind() == ItemKind::Equipment) {
      const auto piece = FreePiece(player, request.EquipmentItemUid.Get());
      // The request names a single piece, so a recipe line for a second piece of equipment fails
      // here, as does a piece whose cropped id differs from the ingredient.
      if (!piece || taken.piece || ItemId(piece->EquipmentDescriptorWithLevelCroppedId).CroppedId() != ingredient)
        return std::nullopt;
      taken.piece = piece;
      continue;
    }
    const auto at = std::ranges::find_if(offered, [&](const std::string& id) {
      if (ItemId(id).CroppedId() != ingredient) return false;
      // Counts the units of this id already set aside. With one unit held and the id offered
      // twice, the second pass wants 2, finds 1 and moves on to another offered id that fits.
      const auto wanted = std::ranges::count(taken.materials, id) + 1;
      return InventoryCount(player, id) >= static_cast<std::uint64_t>(wanted);
    });
    if (at == offered.end()) return std::nullopt;
    taken.materials.push_back(*at);
    taken.rarities.push_back(ItemId(*at).Rarity());
    // An offered entry serves one ingredient only. The erase comes last because it invalidates the
    // iterator read just above. Offers left over at the end are not taken.
    offered.erase(at);
  }
  return taken;
}

// Picks a rarity by walking the odds with one random number; the same odds and seed give the same
// result. With no ingredients at all there is nothing to weigh, so the result is Simple.
ItemRarityKind Draw(std::vector<ItemRarityKind> rarities, std::optional<ItemRarityKind> equipment, std::uint64_t seed) {
  if (rarities.empty() && !equipment) return ItemRarityKind::Simple;
  const auto odds = EquipmentRarityCalculator::GetCraftProbabilities(rarities, equipment);
  std::mt19937_64 random(seed);
  double roll = std::uniform_real_distribution<double>(0, 1)(random);
  for (const auto& [rarity, chance] : odds) {
    // With chances 0.5, 0.3 and 0.2, a roll of 0.6 fails the first, drops to 0.1 and lands in the
    // second.
    if (roll < chance) return rarity;
    roll -= chance;
  }
  // Rounding in the subtractions can leave the roll just past the final chance, so the last rarity
  // takes the remainder.
  return odds.back().first;
}

// One above the highest uid in the stock, but not below a base made from the account id. Account 7
// starts at 750; with 750 and 751 in stock the next is 752.
std::int64_t NewUid(const Player& player) {
  std::int64_t uid = player.Account.Id * 100 + 50;
  for (const auto& piece : player.State->EquipmentInventory->EquipmentItem)
    if (piece && piece->UID) uid = std::max(uid, piece->UID->Uid + 1);
  return uid;
}

// The crafted piece joins the stock and the queue is free again.
void Deliver(Player& player, const std::string& pieceId, Outbox& pushes) {
  auto piece = MakeRef<EquipmentItem>();
  piece->UID = MakeRef<EquipmentItemUid>();
  piece->UID->Uid = NewUid(player);
  piece->EquipmentDescriptorWithLevelCroppedId = pieceId;
  player.State->EquipmentInventory->EquipmentItem.push_back(piece);
  EquipmentInventoryDelta delta;
  auto entry = MakeRef<EquipmentItemDelta>();
  // The delta carries its own copy, so later changes to the stocked piece's fields do not alter
  // it.
  entry->Item = MakeRef<EquipmentItem>(*piece);
  entry->Action = EquipmentAction::Added;
  delta.Delta.push_back(entry);
  pushes.Push<push::EquipmentInventoryChanged>(delta);
  // A fresh queue has an empty CraftingEquipment, which is what Craft tests before it accepts the
  // next order.
  QueueOf(player) = MakeRef<CraftQueue>();
  CraftQueueChangeNotification changed;
  changed.Queue = QueueOf(player);
  changed.CraftedEquipment = pieceId;
  pushes.Push<push::CraftQueueChanged>(changed);
}

// The timer step carries the finished piece id, so the rarity is settled when the craft starts and
// not when the timer ends.
const TimerStepKind<std::string> kCrafted("Forge.Crafted",
                                          [](SandboxWorld&, Player& owner, const std::string& pieceId, const TimerInfo&,
                                             Outbox& pushes) { Deliver(owner, pieceId, pushes); });

// Serves both the timed and the gold craft. Every check comes before the first ChangeInventory, so
// a refused craft costs nothing.
BoolAck Craft(CallContext& call, const FilledCraftRequest& request, bool forGold) {
  auto& player = call.CurrentPlayer();
  const auto& data = call.World().GameData().Bundle();
  const std::string product(request.EquipmentDescriptorCroppedId.Value());
  const auto recipe = RecipeOf(data, product);
  if (!recipe) return Ack(false, ErrorMessageId::InvalidItemId);
  if (BuildingLevelIn(*player.State, BuildingType::Forge) == 0) return Ack(false, ErrorMessageId::InvalidItemStatus);
  if (!QueueOf(player)->CraftingEquipment.empty()) return Ack(false, ErrorMessageId::CraftQueueIsNotEmpty);
  const std::int64_t heroLevel = player.State->Hero ? player.State->Hero->Level : 0;
  if (heroLevel < recipe->HeroLevelRequirement) return Ack(false, ErrorMessageId::RequirementsAreNotSatisfied);
  // A negative price counts as zero; cast straight to unsigned it would become a huge amount that
  // no one could pay.
  const auto silver = static_cast<std::uint64_t>(std::max<std::int64_t>(recipe->SilverAmountRequirement, 0));
  if (InventoryCountAt(player, "Silver", call.Now()) < silver) return Ack(false, ErrorMessageId::NotEnoughSilver);
  const auto gold = static_cast<std::uint64_t>(std::max<std::int64_t>(recipe->InstantCraftGoldPrice, 0));
  if (forGold && InventoryCount(player, "Gold") < gold) return Ack(false, ErrorMessageId::NotEnoughGold);
  const auto taken = Gather(player, *recipe, request);
  if (!taken) return Ack(false, ErrorMessageId::CraftRecipeNotFullfilled);

  InventoryItems changed;
  ChangeInventory(player, "Silver", -static_cast<std::int64_t>(silver), call.Now(), changed);
  // Gold is paid on top of the silver, not in place of it.
  if (forGold) ChangeInventory(player, "Gold", -static_cast<std::int64_t>(gold), call.Now(), changed);
  auto used = MakeRef<LootBag>();
  for (const auto& material : taken->materials) {
    ChangeInventory(player, material, -1, call.Now(), changed);
    auto item = MakeRef<InventoryItem>();
    item->Itemid = material;
    item->Count = 1;
    used->Items.push_back(item);
  }
  std::optional<ItemRarityKind> pieceRarity;
  if (taken->piece) {
    pieceRarity = ItemId(taken->piece->EquipmentDescriptorWithLevelCroppedId).Rarity();
    auto& pieces = player.State->EquipmentInventory->EquipmentItem;
    // Compares by identity, so exactly the gathered piece leaves the stock. The Ref in taken keeps
    // it alive for the delta and the queue below.
    std::erase_if(pieces, [&](const Ref<EquipmentItem>& each) { return each.Get() == taken->piece.Get(); });
    EquipmentInventoryDelta delta;
    auto entry = MakeRef<EquipmentItemDelta>();
    entry->Item = MakeRef<EquipmentItem>(*taken->piece);
    entry->Action = EquipmentAction::Discarded;
    delta.Delta.push_back(entry);
    call.Push<push::EquipmentInventoryChanged>(delta);
  }
  call.Push<push::InventoryChanged>(changed);
  const auto rarity =
      Draw(taken->rarities, pieceRarity,
           static_cast<std::uint64_t>(call.Now().Ticks()) ^ static_cast<std::uint64_t>(player.Account.Id));
  // The rarity's number is appended to the product: rarity 2 turns "X" into "X_2".
  const std::string pieceId = product + "_" + std::to_string(static_cast<std::int32_t>(rarity));
  if (forGold) {
    Deliver(player, pieceId, call.Pushes());
    return Ack(true);
  }
  const auto seconds = static_cast<std::int64_t>(recipe->CraftTimeInSecs);
  // Started before the queue is filled because the queue stores the timer's id.
  auto timer = call.World().Timers().Start(player, TimerKind::CraftTimer, call.Now(), TimeSpan::FromSeconds(seconds),
                                           call.Pushes(), kCrafted(pieceId));
  auto& queue = QueueOf(player);
  queue = MakeRef<CraftQueue>();
  // Holds the product without its rarity; being non-empty, it also marks the queue as busy until
  // Deliver replaces it.
  queue->CraftingEquipment = product;
  queue->CraftingTimer = timer->Id;
  queue->CraftedFrom = used;
  if (taken->piece) queue->CraftedFromItem = MakeRef<EquipmentItem>(*taken->piece);
  CraftQueueChangeNotification notice;
  notice.Queue = queue;
  call.Push<push::CraftQueueChanged>(notice);
  return Ack(true);
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Forge) {
  table.On<rpc::CombineMaterials>([](CallContext& call, const MaterialId& request) {
    auto& player = call.CurrentPlayer();
    const std::string id(request.Id.Value());
    const ItemId material(id);
    if (material.Kind() != ItemKind::Material) return Ack(false, ErrorMessageId::InvalidItemId);
    if (BuildingLevelIn(*player.State, BuildingType::Forge) == 0) return Ack(false, ErrorMessageId::InvalidItemStatus);
    // The top rarity has no next step, and None is no rarity to step up from; both are refused
    // before the increment below.
    if (material.Rarity() >= ItemRarityKind::Legendary || material.Rarity() == ItemRarityKind::None)
      return Ack(false, ErrorMessageId::ItemOnTopLevel);
    if (InventoryCount(player, id) < kCombined) return Ack(false, ErrorMessageId::NotEnoughMaterials);
    const auto next = static_cast<ItemRarityKind>(static_cast<std::int32_t>(material.Rarity()) + 1);
    InventoryItems changed;
    // Both changes gather in one list and go out in one push. A call combines once: from 9 units,
    // 5 remain and one of the next rarity is added.
    ChangeInventory(player, id, -static_cast<std::int64_t>(kCombined), call.Now(), changed);
    ChangeInventory(player, material.GetWithRarity(next).Str(), 1, call.Now(), changed);
    call.Push<push::InventoryChanged>(changed);
    return Ack(true);
  });
  table.On<rpc::CraftItem>(
      [](CallContext& call, const FilledCraftRequest& request) { return Craft(call, request, false); });
  table.On<rpc::CraftForGold>(
      [](CallContext& call, const FilledCraftRequest& request) { return Craft(call, request, true); });
}

}  // namespace orbisk::sandbox
