/*
 * Binds one required item to a generic item card. InitRequirement runs the base set-up and binds
 * every field, while SetupRequirement swaps the item and raises just the two properties that
 * depend on it.
 */
#include "screens/city/generic_requirement_item_widget.h"

#include <string>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/items/inventory_item_texts.h"
#include "state/player_state.h"

namespace orbisk {

void GenericRequirementItemWidget::Describe(engine::Members<GenericRequirementItemWidget>& members) {
  members.Base<GenericItemWidget>().Property("Enough", &GenericRequirementItemWidget::Enough);
}

void GenericRequirementItemWidget::InitRequirement(const Ref<InventoryItem>& item) {
  // Stored before Init and the rebind, so Enough and HaveCount already read the new item when
  // bindings ask for them.
  _item = item;
  Init(*item, false);
  MakeBindReadyAndRebindAll();
}

void GenericRequirementItemWidget::SetupRequirement(const Ref<InventoryItem>& item) {
  _item = item;
  RaisePropertyChanged("Enough");
  RaisePropertyChanged("HaveCount");
}

bool GenericRequirementItemWidget::Enough() const {
  // With no item set or no game state loaded, the requirement counts as unmet.
  if (!_item || !Game::HasState()) return false;
  // Holding exactly the needed amount is enough: 500 held against 500 gives true, 499 gives false.
  return Game::State().Inventory().GetEx(_item->Itemid.Value())->Count >= _item->Count;
}

std::string GenericRequirementItemWidget::HaveCount() const {
  if (!_item) return {};
  // A resource reads as a resource amount, any other item as its plain digits.
  return InventoryItemEx::IsResource(*_item) ? DataFormatEx::ToResourceString(_item->Count)
                                             : std::to_string(_item->Count);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericRequirementItemWidget)
