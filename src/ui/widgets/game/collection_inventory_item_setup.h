// CollectionInventoryItemSetup: the ready-made setup of a list of item cards. Beside a collection binder whose rows
// carry a GenericItemWidget, it fills each row's card from its element: a piece of equipment (a tap opens its info),
// an inventory item, a slot item or an item id; any other element is an InvalidCastError of the bind.
#pragma once

#include "engine/scene/component.h"
#include "ui/binding/collection_binder.h"

namespace orbisk {

class CollectionInventoryItemSetup : public engine::Component {
 public:
  static void Describe(engine::Members<CollectionInventoryItemSetup>& members);

  // The setup of one row (the new flag is not used).
  void SetupInventoryItem(const CollectionRow& row);

 protected:
  // Joins the collection binders of its own object, and rebinds those already bound without it.
  void OnCreated() override;
};

}  // namespace orbisk
