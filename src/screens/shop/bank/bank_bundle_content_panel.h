// BankBundleContentPanel: the items of a bank offer's bag, one small card each, in a grid. With
// isNeedSortingOfRarity the bag's own list is put in order of rarity, highest first (a stable order), so every later
// reader of the offer sees it so. A tap on a card shows its name; at most one card of the panel shows it.
#pragma once

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/forward.h"
#include "ui/lists/an_items_panel.h"

namespace orbisk {

class GenericItemWidget;

class BankBundleContentPanel : public AnItemsPanel {
 public:
  static void Describe(engine::Members<BankBundleContentPanel>& members);

  BankBundleContentPanel() = default;
  BankBundleContentPanel(const BankBundleContentPanel& other)
      : AnItemsPanel(other), _itemTemplate(other._itemTemplate), isNeedSortingOfRarity(other.isNeedSortingOfRarity) {}

  engine::Handle<GenericItemWidget> _itemTemplate;
  bool isNeedSortingOfRarity = false;

  // No bag empties the panel.
  void Initialize(const Ref<LootBag>& lootBag);
  const Ref<LootBag>& Bag() const noexcept { return _lootBag; }

  // Stable, highest rarity first.
  static void SortByRarity(LootBag& bag);

 private:
  void OnCardClick(const engine::Handle<GenericItemWidget>& card);

  engine::Handle<GenericItemWidget> _previewedWidget;
  Ref<LootBag> _lootBag;
};

}  // namespace orbisk
