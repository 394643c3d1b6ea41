// GenericRequirementItemWidget: the card of one item an order needs: the item, the amount it needs (in place of the
// owned count) and whether the player holds enough of it.
#pragma once

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

class GenericRequirementItemWidget : public GenericItemWidget {
 public:
  static void Describe(engine::Members<GenericRequirementItemWidget>& members);

  // A new card: the item shown afresh, then the amount.
  void InitRequirement(const Ref<InventoryItem>& item);
  // A card that stays: only the amount and whether it is enough.
  void SetupRequirement(const Ref<InventoryItem>& item);

  bool Enough() const;
  std::string HaveCount() const override;
  const Ref<InventoryItem>& Required() const noexcept { return _item; }

 private:
  Ref<InventoryItem> _item;
};

}  // namespace orbisk
