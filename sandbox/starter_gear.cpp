/*
 * Gives a new hero a starting stock by appending fixed pieces and goods to the state, making
 * either list first when the state has none. Nothing is merged or checked for duplicates, so a
 * second call on the same state adds everything again, with the same piece ids.
 */
#include "sandbox/starter_gear.h"

#include <string>
#include <utility>

namespace orbisk::sandbox {
namespace {

constexpr std::pair<const char*, std::uint64_t> kStarterGoods[] = {
    {"Gem11_1", 6},     {"Gem12_2", 4},     {"Gem13_3", 3},           {"Gem14_1", 2},
    {"Gem21_1", 2},     {"Gem22_3", 1},     {"Material1_1", 9},       {"Material2_1", 5},
    {"Material3_2", 4}, {"Material4_1", 3}, {"Material5_1", 4},       {"Material6_3", 2},
    {"Material7_1", 6}, {"Material8_2", 1}, {"FragmentGem21_1", 100}, {"FragmentGem22_2", 60},
};

}  // namespace

void GiveStarterGear(UserFullState& state, std::int64_t accountId, DateTime now) {
  if (!state.EquipmentInventory) state.EquipmentInventory = MakeRef<EquipmentItems>();
  // Account 7 gets 750 to 753 for its four pieces; account 8 starts at 850, so the ranges stay
  // apart.
  std::int64_t uid = accountId * 100 + 50;
  for (const char* id : kStarterPieces) {
    auto piece = MakeRef<EquipmentItem>();
    piece->UID = MakeRef<EquipmentItemUid>();
    piece->UID->Uid = uid++;
    piece->EquipmentDescriptorWithLevelCroppedId = id;
    state.EquipmentInventory->EquipmentItem.push_back(std::move(piece));
  }
  if (!state.Inventory) state.Inventory = MakeRef<InventoryItems>();
  for (const auto& [id, count] : kStarterGoods) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = std::string(id);
    item->Count = count;
    item->LastUpdate = now.Ticks();
    state.Inventory->Items.push_back(std::move(item));
  }
}

}  // namespace orbisk::sandbox
