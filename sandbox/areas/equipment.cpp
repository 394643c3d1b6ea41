// Equipment: the hero's pieces put on and taken off (one piece a slot; a two-handed weapon frees both arms, and an
// arm's piece takes a two-handed weapon off), a piece dismantled (never a worn one; the forge gives back a material
// of each of its recipe's kinds at the lowest rarity), and gems inlaid into a piece's slots or destroyed there. A
// worn piece does not change while the hero marches. Every change of the pieces is pushed as
// EquipmentInventoryChanged, every change of the stock as InventoryChanged.
#include <algorithm>
#include <optional>
#include <string>

#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/prerequisites.h"

namespace orbisk::sandbox {
namespace {

// Serves the requests on a player's equipment by changing the pieces in
// player.State->EquipmentInventory in place. Each handler finds the piece by its uid and makes its
// checks before the first change, so a refused request leaves pieces and stock as they were.
// Changes are gathered on the way, pieces in an EquipmentInventoryDelta and stock in an
// InventoryItems, and Finish turns them into pushes and the answer. Game data is matched by
// cropped id, while a piece's rarity is read from its own full id.
Ref<EquipmentItem> PieceOf(Player& player, const EquipmentItemUid* uid) {
  const auto& stock = player.State->EquipmentInventory;
  if (!stock || !uid) return nullptr;
  for (const auto& piece : stock->EquipmentItem)
    if (piece && piece->UID && piece->UID->Uid == uid->Uid) return piece;
  return nullptr;
}

// The piece's id is parsed first because descriptors are keyed by the cropped id. Null means the
// game data does not know the piece, and EquipItem refuses it since its slot cannot be told.
Ref<EquipmentDescriptor> DescriptorOf(CallContext& call, const EquipmentItem& piece) {
  const ItemId id(piece.EquipmentDescriptorWithLevelCroppedId);
  for (const auto& descriptor : call.World().GameData().Bundle().EquipmentDescriptors)
    if (descriptor && descriptor->CroppedId.Value() == id.CroppedId()) return descriptor;
  return nullptr;
}

Ref<GemDescriptor> GemDescriptorOf(CallContext& call, const ItemId& gem) {
  for (const auto& descriptor : call.World().GameData().Bundle().GemsDescriptors)
    if (descriptor && descriptor->CroppedId.Value() == gem.CroppedId()) return descriptor;
  return nullptr;
}

bool IsArm(EquipmentSlot slot) {
  return slot == EquipmentSlot::WeaponLeftArmSlot || slot == EquipmentSlot::WeaponRightArmSlot;
}

// Two pieces cannot be worn together in these slots.
bool Clash(EquipmentSlot a, EquipmentSlot b) {
  if (a == b) return true;
  const auto both = EquipmentSlot::WeaponBothArmsSlot;
  // The left and the right arm do not clash with each other, so two one-handed pieces can be worn
  // together; either one clashes with a piece for both arms.
  return (a == both && IsArm(b)) || (b == both && IsArm(a));
}

// The entry holds a copy of the piece as it is at this moment, so call it after the change: noted
// earlier, an equipped piece would be sent with its old IsEquipped.
void Note(EquipmentInventoryDelta& delta, const Ref<EquipmentItem>& piece, EquipmentAction action) {
  auto entry = MakeRef<EquipmentItemDelta>();
  entry->Item = MakeRef<EquipmentItem>(*piece);
  entry->Action = action;
  delta.Delta.push_back(entry);
}

bool HeroMarches(const Player& player) { return player.State->Hero && player.State->Hero->InMarch; }

// The common slots a piece of that rarity has; the last slot, for relics, is there whatever the rarity.
std::int64_t CommonSlots(ItemRarityKind rarity) {
  // Slots count from 0, so 2 here means that slots 0 and 1 exist. A rarity outside the list has no
  // common slot.
  switch (rarity) {
    case ItemRarityKind::Simple:
    case ItemRarityKind::Usual: return 1;
    case ItemRarityKind::Unusual:
    case ItemRarityKind::Rare: return 2;
    case ItemRarityKind::Epic:
    case ItemRarityKind::Legendary: return 3;
    default: return 0;
  }
}

// The number right after the highest common slot, 2. A rarity with four common slots would run
// into it.
constexpr std::int64_t kRelicSlot = 3;

std::optional<ErrorMessageId> Embed(CallContext& call, const EmbedGemRequest& request, InventoryItems& changed,
                                    EquipmentInventoryDelta& delta) {
  auto& player = call.CurrentPlayer();
  const auto piece = PieceOf(player, request.EquipmentItemUid.Get());
  if (!piece) return ErrorMessageId::InvalidItemId;
  // Only a worn piece is locked by the march; one lying in the stock can still take gems.
  if (piece->IsEquipped && HeroMarches(player)) return ErrorMessageId::InvalidItemStatus;
  if (BuildingLevelIn(*player.State, BuildingType::Workshop) == 0) return ErrorMessageId::InvalidGemSlot;
  if (!request.GemId) return ErrorMessageId::InvalidItemId;
  const std::string gemId(request.GemId->Id.Value());
  const ItemId gem(gemId);
  const auto descriptor = GemDescriptorOf(call, gem);
  if (!descriptor) return ErrorMessageId::InvalidItemId;
  const std::int64_t slot = request.GemSlot;
  const ItemId pieceId(piece->EquipmentDescriptorWithLevelCroppedId);
  const bool relic = slot == kRelicSlot;
  // An Unusual piece has two common slots: 0 and 1 pass, 2 is refused, and 3 passes as the relic
  // slot. The negative check is needed because the slot comes straight from the request.
  if (slot < 0 || slot > kRelicSlot || (!relic && slot >= CommonSlots(pieceId.Rarity())))
    return ErrorMessageId::InvalidGemSlot;
  // Works both ways: a relic gem is refused in a common slot, and any other gem in the relic slot.
  if ((descriptor->Type == GemType::Relic) != relic) return ErrorMessageId::InvalidGemSlot;
  // A gem may be as rare as the piece but not rarer; the comparison relies on the numeric order of
  // ItemRarityKind.
  if (static_cast<int>(gem.Rarity()) > static_cast<int>(pieceId.Rarity())) return ErrorMessageId::InvalidGemSlot;
  for (const auto& held : piece->InsertedGems) {
    if (!held || !held->GemId) continue;
    if (held->SlotNumber == slot) return ErrorMessageId::GemSlotNotEmpty;
    // Compared by cropped id, not by the full one, so a piece cannot hold two gems that share a
    // cropped id even when their full ids differ.
    if (ItemId(held->GemId->Id).CroppedId() == gem.CroppedId()) return ErrorMessageId::InvalidGemSlot;
  }
  // The last check before anything is written: from here the gem goes into the piece and one is
  // taken from the stock, and no step in between can refuse.
  if (InventoryCount(player, gemId) == 0) return ErrorMessageId::NotEnoughGems;
  auto inserted = MakeRef<GemSlot>();
  inserted->SlotNumber = slot;
  // A copy, so the piece does not share the id object with the request.
  inserted->GemId = MakeRef<GemId>(*request.GemId);
  piece->InsertedGems.push_back(inserted);
  ChangeInventory(player, gemId, -1, call.Now(), changed);
  Note(delta, piece, EquipmentAction::GemsStateChanged);
  return std::nullopt;
}

BoolAck Finish(CallContext& call, const std::optional<ErrorMessageId>& refusal, const InventoryItems& changed,
               const EquipmentInventoryDelta& delta) {
  // A refusal sends no pushes. An accepted request that changed nothing, such as equipping a piece
  // already worn, is acknowledged without pushes too, as both lists are empty.
  if (refusal) return Ack(false, *refusal);
  if (!delta.Delta.empty()) call.Push<push::EquipmentInventoryChanged>(delta);
  if (!changed.Items.empty()) call.Push<push::InventoryChanged>(changed);
  return Ack(true);
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Equipment) {
  table.On<rpc::EquipItem>([](CallContext& call, const EquipmentItemUid& request) {
    auto& player = call.CurrentPlayer();
    const auto piece = PieceOf(player, &request);
    if (!piece) return Ack(false, ErrorMessageId::InvalidItemId);
    const auto descriptor = DescriptorOf(call, *piece);
    if (!descriptor) return Ack(false, ErrorMessageId::InvalidItemId);
    if (HeroMarches(player)) return Ack(false, ErrorMessageId::InvalidItemStatus);
    EquipmentInventoryDelta delta;
    if (!piece->IsEquipped) {
      // EquipmentInventory cannot be null here, since PieceOf found the piece in it.
      for (const auto& worn : player.State->EquipmentInventory->EquipmentItem) {
        if (!worn || !worn->IsEquipped || worn.Get() == piece.Get()) continue;
        const auto wornDescriptor = DescriptorOf(call, *worn);
        // A worn piece without a descriptor stays on, as its slot is unknown.
        if (!wornDescriptor || !Clash(wornDescriptor->EquipmentSlot, descriptor->EquipmentSlot)) continue;
        worn->IsEquipped = false;
        // The pieces taken off are noted before the one put on. With a piece on each arm, putting
        // on a two-handed weapon gives three entries: two Unequipped, then one Equipped.
        Note(delta, worn, EquipmentAction::Unequipped);
      }
      piece->IsEquipped = true;
      Note(delta, piece, EquipmentAction::Equipped);
    }
    return Finish(call, std::nullopt, {}, delta);
  });
  table.On<rpc::UnequipItem>([](CallContext& call, const EquipmentItemUid& request) {
    auto& player = call.CurrentPlayer();
    const auto piece = PieceOf(player, &request);
    if (!piece) return Ack(false, ErrorMessageId::InvalidItemId);
    if (HeroMarches(player)) return Ack(false, ErrorMessageId::InvalidItemStatus);
    EquipmentInventoryDelta delta;
    if (piece->IsEquipped) {
      piece->IsEquipped = false;
      Note(delta, piece, EquipmentAction::Unequipped);
    }
    return Finish(call, std::nullopt, {}, delta);
  });
  table.On<rpc::DismantleItem>([](CallContext& call, const EquipmentItemUid& request) {
    auto& player = call.CurrentPlayer();
    const auto piece = PieceOf(player, &request);
    if (!piece) return Ack(false, ErrorMessageId::InvalidItemId);
    // Since worn pieces are refused, no check of the hero's march is needed here.
    if (piece->IsEquipped) return Ack(false, ErrorMessageId::CannotDismantleEquippedItem);
    const ItemId id(piece->EquipmentDescriptorWithLevelCroppedId);
    Ref<CraftRecipeDescriptor> recipe;
    // The loop does not stop at a match, so if several recipes name the piece the last one counts.
    for (const auto& each : call.World().GameData().Bundle().CraftRecipeDescriptors)
      if (each && each->EquipmentDescriptorCroppedId.Value() == id.CroppedId()) recipe = each;
    // Must come before the materials are paid: a piece with no recipe stays in the stock and gives
    // nothing.
    if (!recipe) return Ack(false, ErrorMessageId::InvalidItemStatus);
    InventoryItems changed;
    // Ingredients of other kinds give nothing back. A material the recipe lists twice is paid
    // twice, one each time.
    for (const auto& ingredient : recipe->CroppedIngredientIds)
      if (ItemId(ingredient).Kind() == ItemKind::Material)
        ChangeInventory(player, ingredient + "_1", 1, call.Now(), changed);
    auto& pieces = player.State->EquipmentInventory->EquipmentItem;
    // Compares the objects themselves, so just this piece goes. The local Ref keeps it alive for
    // the Note below.
    std::erase_if(pieces, [&](const Ref<EquipmentItem>& each) { return each.Get() == piece.Get(); });
    EquipmentInventoryDelta delta;
    Note(delta, piece, EquipmentAction::Discarded);
    return Finish(call, std::nullopt, changed, delta);
  });
  table.On<rpc::EmbedGem>([](CallContext& call, const EmbedGemRequest& request) {
    InventoryItems changed;
    EquipmentInventoryDelta delta;
    // On a refusal both lists are still empty, as Embed writes to them only after its last check.
    const auto refusal = Embed(call, request, changed, delta);
    return Finish(call, refusal, changed, delta);
  });
  table.On<rpc::DestroyGem>([](CallContext& call, const DestroyGemRequest& request) {
    auto& player = call.CurrentPlayer();
    const auto piece = PieceOf(player, request.EquipmentItemUid.Get());
    if (!piece) return Ack(false, ErrorMessageId::InvalidItemId);
    if (piece->IsEquipped && HeroMarches(player)) return Ack(false, ErrorMessageId::InvalidItemStatus);
    // The gem is gone for good: the stock gets nothing back, so only the piece's change is pushed.
    // Nothing removed means that the slot was empty or does not exist, and both are answered with
    // InvalidGemSlot.
    const auto removed = std::erase_if(
        piece->InsertedGems, [&](const Ref<GemSlot>& gem) { return gem && gem->SlotNumber == request.GemSlot; });
    if (removed == 0) return Ack(false, ErrorMessageId::InvalidGemSlot);
    EquipmentInventoryDelta delta;
    Note(delta, piece, EquipmentAction::GemsStateChanged);
    return Finish(call, std::nullopt, {}, delta);
  });
}

}  // namespace orbisk::sandbox
