// ClientEquipment: the hero's equipment items, filled at login and changed by the server's equipment pushes. A push
// is applied delta by delta; an action the client does not know stops the push there (the deltas before it stay
// applied) and nothing fires.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "gamedata/equipment_inventory.h"
#include "protocol/messages.h"
#include "state/current_game_data.h"
#include "state/manager_event.h"

namespace orbisk {

namespace detail {
// Made before the inventory's base, which keeps a reference to it.
struct EquipmentGameData {
  CurrentGameData Data;
};
}  // namespace detail

class ClientEquipment final : private detail::EquipmentGameData, public EquipmentInventory {
 public:
  ClientEquipment(const Lifetime& lifetime, CurrentGameData::Source data);

  // The push EquipmentInventoryChanged. ArgumentOutOfRangeError for an action outside the known ones.
  void ApplyChange(const Ref<EquipmentInventoryDelta>& changed);
  void ListenForChange(const Lifetime& lifetime, ManagerEvent<EquipmentInventoryDelta>::Handler handler);

 protected:
  // Fires unless the delta list is empty.
  void FireChanged(const EquipmentInventoryDelta& delta) override;

 private:
  ManagerEvent<EquipmentInventoryDelta> _changed;
};

}  // namespace orbisk
