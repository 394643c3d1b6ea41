/*
 * Registers a row setup with the collection binders on its own object and fills each row's item
 * card from the element behind it. The element's type is found by trying the known ones in turn,
 * and the matching Init overload runs before the card is bound.
 */
#include "ui/widgets/game/collection_inventory_item_setup.h"

#include "core/errors.h"
#include "engine/templates/component_members.h"
#include "ui/navigation/heroes_navigation.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {
namespace {

// The element as a T, whether the list holds the record or a Ref to it; null when it is neither.
template <class T>
const T* ElementAs(const std::any& element) {
  // A Ref that holds null gives null as well, so such an element matches no type and ends in the
  // cast error.
  if (const auto* ref = std::any_cast<Ref<T>>(&element)) return ref->Get();
  return std::any_cast<T>(&element);
}

}  // namespace

void CollectionInventoryItemSetup::Describe(engine::Members<CollectionInventoryItemSetup>& members) {
  members.Action("SetupInventoryItem", &CollectionInventoryItemSetup::SetupInventoryItem);
}

void CollectionInventoryItemSetup::OnCreated() {
  for (const auto& binder : Object().GetComponents<CollectionBinder>()) {
    binder->AddSetup([self = engine::HandleOf(*this)](const CollectionRow& row) {
      if (self) self->SetupInventoryItem(row);
    });
    // A binder that is not yet active only receives the setup here.
    if (binder->IsActiveAndEnabled()) binder->Rebind();
  }
}

void CollectionInventoryItemSetup::SetupInventoryItem(const CollectionRow& row) {
  // A row without an object is skipped quietly, while an object without a card throws.
  if (!row.row) return;
  auto card = row.row->GetComponent<GenericItemWidget>();
  if (!card) throw NullReferenceError("The row '" + row.row->Name() + "' has no item card");
  if (const auto* piece = ElementAs<EquipmentItem>(row.element)) {
    card->Init(*piece);
    // The number is copied into the click handler, so a tap does not need the element to be still
    // alive. A piece without a UID passes 0.
    const int64_t uid = piece->UID ? piece->UID->Uid : 0;
    card->AddClick(card->Existence(), [uid] { OpenEquipmentItemInfo(uid); });
  } else if (const auto* item = ElementAs<InventoryItem>(row.element)) {
    card->Init(*item, false);
  } else if (const auto* slot = ElementAs<SlotItem>(row.element)) {
    card->Init(*slot);
  } else if (const auto* id = ElementAs<ItemId>(row.element)) {
    card->Init(*id, false);
  } else {
    throw InvalidCastError("An element of an item list is no equipment, inventory item, slot item or item id");
  }
  card->MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::CollectionInventoryItemSetup)
