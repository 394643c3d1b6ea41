/*
 * Sets a player's hero, inventory counts and equipment to fixed values. Each step changes the
 * player's state and gathers the same change in a message, which is pushed once the step is done.
 * Equipment is recognised by uid alone: OutfitHero derives its uids from the account and adds only
 * those missing, while GivePiecesInTurn owns every uid from a given number up and replaces them
 * all.
 */
#include "sandbox/hero_outfit.h"

#include <algorithm>

#include "sandbox/inventory.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {
namespace {

// The piece starts out as equipped; GivePiecesInTurn clears the flag for its own.
Ref<EquipmentItem> Piece(std::int64_t uid, const char* id) {
  auto piece = MakeRef<EquipmentItem>();
  piece->UID = MakeRef<EquipmentItemUid>();
  piece->UID->Uid = uid;
  piece->EquipmentDescriptorWithLevelCroppedId = id;
  piece->IsEquipped = true;
  return piece;
}

void SetCount(Player& player, const std::string& id, std::uint64_t count, DateTime now, InventoryItems& changed) {
  const auto entry = InventoryEntry(player, id, true);
  Settle(*entry, now);
  // The count is written after Settle, so it replaces whatever that left there.
  entry->Count = count;
  changed.Items.push_back(MakeRef<InventoryItem>(*entry));
}

}  // namespace

Ref<EquipmentItems> OutfitGear(std::int64_t accountId) {
  auto gear = MakeRef<EquipmentItems>();
  // Account 7 gets the uids 701, 702 and so on. The ranges of two accounts stay apart as long as
  // the outfit has fewer than 100 pieces.
  std::int64_t uid = accountId * 100;
  for (const char* id : kOutfitSetPieces) gear->EquipmentItem.push_back(Piece(++uid, id));
  gear->EquipmentItem.push_back(Piece(++uid, kOutfitTwoHanded));
  return gear;
}

void OutfitHero(Player& player, const GDBundle& gameData, DateTime now, Outbox& pushes) {
  auto& state = *player.State;
  // Both stay 0 when the game data lacks the level.
  std::uint64_t totalXp = 0;
  std::uint64_t nextXp = 0;
  for (const auto& level : gameData.HeroDescriptor) {
    if (!level) continue;
    if (static_cast<std::uint32_t>(level->Level) == kOutfitLevel) totalXp = static_cast<std::uint64_t>(level->TotalXP);
    if (static_cast<std::uint32_t>(level->Level) == kOutfitLevel + 1) nextXp = static_cast<std::uint64_t>(level->XP);
  }
  state.Hero->Level = kOutfitLevel;
  pushes.Push<push::HeroChanged>(*state.Hero);

  InventoryItems changed;
  // Puts the hero three eighths of the way to the next level: a total of 1000 and a next step of
  // 800 give 1300. Multiplying before dividing matters, as 3 / 8 alone is 0 in integers.
  SetCount(player, "XP", totalXp + nextXp * 3 / 8, now, changed);
  SetCount(player, "HeroSkillPoints", 3, now, changed);
  SetCount(player, "HeroSkillPointsInvaders", 2, now, changed);
  // Energy is set to three fifths of its capacity, 60 of 100, and left alone when the player has
  // no such entry or no capacity.
  if (const auto energy = InventoryEntry(player, std::string("Energy"), false); energy && energy->Capacity > 0)
    SetCount(player, "Energy", static_cast<std::uint64_t>(energy->Capacity) * 3 / 5, now, changed);
  pushes.Push<push::InventoryChanged>(changed);

  if (!state.EquipmentInventory) state.EquipmentInventory = MakeRef<EquipmentItems>();
  auto& owned = state.EquipmentInventory->EquipmentItem;
  EquipmentInventoryDelta delta;
  const auto gear = OutfitGear(player.Account.Id);
  for (const auto& piece : gear->EquipmentItem) {
    const bool held = std::ranges::any_of(
        owned, [&](const Ref<EquipmentItem>& own) { return own && own->UID && own->UID->Uid == piece->UID->Uid; });
    // A repeated call finds its own uids here, adds nothing and so pushes no equipment change.
    if (held) continue;
    owned.push_back(piece);
    auto entry = MakeRef<EquipmentItemDelta>();
    entry->Item = MakeRef<EquipmentItem>(*piece);
    entry->Action = EquipmentAction::Added;
    delta.Delta.push_back(entry);
  }
  if (!delta.Delta.empty()) pushes.Push<push::EquipmentInventoryChanged>(delta);
}

void GivePiecesInTurn(Player& player, std::span<const char* const> descriptors, int count, std::int64_t firstUid,
                      Outbox& pushes) {
  if (!player.State->EquipmentInventory) player.State->EquipmentInventory = MakeRef<EquipmentItems>();
  auto& owned = player.State->EquipmentInventory->EquipmentItem;
  EquipmentInventoryDelta delta;
  const auto change = [&delta](const Ref<EquipmentItem>& piece, EquipmentAction action) {
    auto entry = MakeRef<EquipmentItemDelta>();
    entry->Item = MakeRef<EquipmentItem>(*piece);
    entry->Action = action;
    delta.Delta.push_back(entry);
  };
  // Everything from firstUid up goes, however many pieces that is, so pieces to be kept need lower
  // uids. This must come before the new pieces are added, since they reuse the same numbers.
  std::erase_if(owned, [&](const Ref<EquipmentItem>& piece) {
    const bool given = piece && piece->UID && piece->UID->Uid >= firstUid;
    if (given) change(piece, EquipmentAction::Discarded);
    return given;
  });
  // Without descriptors the loop never starts, which also avoids a remainder by zero; the
  // discarded pieces are still pushed.
  for (int n = 0; n < count && !descriptors.empty(); ++n) {
    // Three descriptors and a count of 5 give the descriptors 0, 1, 2, 0, 1 with uids from
    // firstUid to firstUid + 4.
    auto piece = Piece(firstUid + n, descriptors[static_cast<std::size_t>(n) % descriptors.size()]);
    piece->IsEquipped = false;
    owned.push_back(piece);
    change(piece, EquipmentAction::Added);
  }
  if (!delta.Delta.empty()) pushes.Push<push::EquipmentInventoryChanged>(delta);
}

}  // namespace orbisk::sandbox
