/*
 * Fills the row with one card for each slot present in a chest and sizes the row to match.
 */
#include "ui/widgets/game/widget_content_panel.h"

#include <vector>

#include "engine/templates/component_members.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

void WidgetContentPanel::Describe(engine::Members<WidgetContentPanel>& members) {
  members.Base<AnItemsPanel>().Field("_item", &WidgetContentPanel::_item);
}

void WidgetContentPanel::Init(const LootContainerDescriptor& loot) {
  std::vector<Ref<SlotItem>> slots;
  // Null slots are left out here, because the fill below dereferences each one.
  for (const auto& slot : loot.Slots)
    if (slot) slots.push_back(slot);
  RefillItems<GenericItemWidget, Ref<SlotItem>>(_item, slots, [](GenericItemWidget& card, const Ref<SlotItem>& slot) {
    card.Init(*slot);
    card.MakeBindReadyAndRebindAll();
  });
}

void WidgetContentPanel::Show(const LootContainerDescriptor& loot) {
  Init(loot);
  const float width = Transform().SizeDelta().x;
  // The size is set as a pair, so the width is read and written back; three slots give 3 * 110 +
  // 100 = 430.
  Transform().SetSizeDelta({width, RowHeight(loot.Slots.size())});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::WidgetContentPanel)
