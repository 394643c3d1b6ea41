/*
 * Edits the equipment table inherited from EquipmentInventory by each server push and then tells
 * the subscribers. ApplyChange works through the whole push before FireChanged hands it to
 * _changed, so a handler that looks an item up finds the table already up to date.
 */
#include "state/client_equipment.h"

#include <string>
#include <utility>

#include "core/errors.h"

namespace orbisk {

ClientEquipment::ClientEquipment(const Lifetime& lifetime, CurrentGameData::Source data)
    : detail::EquipmentGameData{CurrentGameData(std::move(data))},
      EquipmentInventory(detail::EquipmentGameData::Data),
      _changed(lifetime, "Exception while firing event in ClientInventory->FireUpdate: {0}") {}

void ClientEquipment::ApplyChange(const Ref<EquipmentInventoryDelta>& changed) {
  for (const auto& delta : changed->Delta) {
    // The table is keyed by Uid, so an entry without an item or UID is passed over before its
    // action is looked at.
    if (!delta || !delta->Item || !delta->Item->UID) continue;
    const std::int64_t uid = delta->Item->UID->Uid;
    switch (delta->Action) {
      case EquipmentAction::Equipped:
      case EquipmentAction::Unequipped:
      case EquipmentAction::GemsStateChanged:
      case EquipmentAction::Added: MutableItems().Set(uid, delta->Item); break;
      case EquipmentAction::Discarded: MutableItems().Remove(uid); break;
      default:
        throw ArgumentOutOfRangeError("Action", std::to_string(static_cast<int>(delta->Action)),
                                      "An equipment change of an unknown kind");
    }
  }
  FireChanged(*changed);
}

void ClientEquipment::FireChanged(const EquipmentInventoryDelta& delta) {
  // The test is on the push's own list: entries passed over in ApplyChange still count, and such a
  // push fires.
  if (!delta.Delta.empty()) _changed.Fire(delta);
}

void ClientEquipment::ListenForChange(const Lifetime& lifetime,
                                      ManagerEvent<EquipmentInventoryDelta>::Handler handler) {
  _changed.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
