// WidgetContentPanel: the row under a chest in the store's lists, one card per possible content of the chest, and
// its height for that many slots.
#pragma once

#include <cstddef>

#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_panel.h"

namespace orbisk {

class GenericItemWidget;

class WidgetContentPanel : public AnItemsPanel {
 public:
  static void Describe(engine::Members<WidgetContentPanel>& members);
  static float RowHeight(std::size_t slots) { return static_cast<float>(slots) * 110 + 100; }

  WidgetContentPanel() = default;
  WidgetContentPanel(const WidgetContentPanel& other) : AnItemsPanel(other), _item(other._item) {}

  engine::Handle<GenericItemWidget> _item;

  // One card per slot of the chest, in order; the old cards go.
  void Init(const LootContainerDescriptor& loot);
  // Init, and the row's height for the chest's slots; the width stays.
  void Show(const LootContainerDescriptor& loot);
};

}  // namespace orbisk
