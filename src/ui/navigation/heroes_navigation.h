// Opening the hero and equipment screens.
#pragma once

#include <cstdint>
#include <functional>

#include "protocol/messages.h"

namespace orbisk {

// What the wide equipment info window shows: the piece of that unique id.
struct EquipmentItemInfoData {
  int64_t uid = 0;
  friend bool operator==(const EquipmentItemInfoData&, const EquipmentItemInfoData&) = default;
};

// What the gem stash is opened with to insert a gem into a piece: what to call with the chosen gem, the highest
// rarity the piece takes, the piece, and whether the slot takes relics or common gems.
struct GemInsertData {
  std::function<void(const GemId&)> InsertAction;
  ItemRarityKind MaxGemRarity = ItemRarityKind::None;
  Ref<EquipmentItem> InsertionTargetItem;
  GemType gemType = GemType::Common;
};

// Opens the wide equipment info on its first tab; false when it is not built.
bool OpenEquipmentItemInfo(int64_t uid);
// Opens the hero house's window on the own hero's doll; false without a UI.
bool OpenHeroDoll();

}  // namespace orbisk
