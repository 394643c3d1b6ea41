// EquipmentInventory: the hero's equipment items by their unique id. The client's equipment manager derives from
// it, fills it at login and applies the server's equipment changes.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ref.h"
#include "gamedata/i_game_data_storage.h"
#include "gamedata/ordered_map.h"
#include "protocol/messages.h"

namespace orbisk {

class EquipmentInventory {
 public:
  // Items are keyed by the value of their uid, whatever record carries it.
  using ItemMap = OrderedMap<std::int64_t, Ref<EquipmentItem>>;

  explicit EquipmentInventory(const IGameDataStorage& gd) : _gameDataStorage(&gd) {}
  virtual ~EquipmentInventory() = default;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(_items.Size()); }
  const ItemMap& Items() const noexcept { return _items; }
  // The item stored under the uid, or empty.
  Ref<EquipmentItem> GetEx(const EquipmentItemUid& uid) const;
  // Replaces the whole content; of two items with one uid the last wins. Does not notify.
  void SetState(const std::vector<Ref<EquipmentItem>>& items);
  // A new list in the order of first insertion.
  std::vector<Ref<EquipmentItem>> GetAllItems() const { return _items.Values(); }

 protected:
  ItemMap& MutableItems() noexcept { return _items; }
  const IGameDataStorage& GameDataStorage() const noexcept { return *_gameDataStorage; }
  // Called by a derived class after it applied a change; does nothing here.
  virtual void FireChanged(const EquipmentInventoryDelta& delta) {}

 private:
  ItemMap _items;
  const IGameDataStorage* _gameDataStorage;
};

}  // namespace orbisk
