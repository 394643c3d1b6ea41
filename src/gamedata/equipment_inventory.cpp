/*
 * Keeps equipment items in a map by uid value for lookup and wholesale replacement.
 */
#include "gamedata/equipment_inventory.h"

#include "core/errors.h"

namespace orbisk {

Ref<EquipmentItem> EquipmentInventory::GetEx(const EquipmentItemUid& uid) const {
  const auto* item = _items.Find(uid.Uid);
  return item ? *item : Ref<EquipmentItem>{};
}

void EquipmentInventory::SetState(const std::vector<Ref<EquipmentItem>>& items) {
  _items.Clear();
  for (const auto& item : items) {
    // The map is already cleared, so a throw here leaves just the items before it.
    if (!item->UID) throw ArgumentNullError("UID", "An equipment item without a uid");
    _items.Set(item->UID->Uid, item);
  }
}

}  // namespace orbisk
