/*
 * Turns a loot bag into a grid of cards. Initialize keeps the bag, sorts it when asked, leaves out
 * null entries and refills the container from _itemTemplate; each card's click then comes back to
 * OnCardClick. The only state between clicks is the handle to the card tapped last.
 */
#include "screens/shop/bank/bank_bundle_content_panel.h"

#include <algorithm>
#include <vector>

#include "engine/templates/component_members.h"
#include "protocol/city/inventory_item_ex.h"
#include "protocol/messages.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

using Self = BankBundleContentPanel;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsPanel>()
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Property("isNeedSortingOfRarity", &Self::isNeedSortingOfRarity);
}

void Self::SortByRarity(LootBag& bag) {
  std::vector<Ref<InventoryItem>> items = bag.Items;
  const auto rarity = [](const Ref<InventoryItem>& item) {
    // A null item ranks as -1, so its rarity is never read through a null reference.
    return item ? static_cast<int>(InventoryItemEx::Rarity(*item)) : -1;
  };
  std::ranges::stable_sort(items, [&](const auto& a, const auto& b) { return rarity(a) > rarity(b); });
  bag.Items = std::move(items);
}

void Self::Initialize(const Ref<LootBag>& lootBag) {
  _lootBag = lootBag;
  // Forgotten before the refill, so that the first tap on the new cards doesn't reach back to a
  // card of the former bag.
  _previewedWidget = {};
  MakeBindReadyAndRebindAll();
  if (!_lootBag) {
    ClearContainer(_itemsContainer);
    return;
  }
  if (isNeedSortingOfRarity) SortByRarity(*_lootBag);
  std::vector<Ref<InventoryItem>> items;
  for (const auto& item : _lootBag->Items)
    if (item) items.push_back(item);
  const auto self = engine::HandleOf(*this);
  RefillItems<GenericItemWidget, Ref<InventoryItem>>(_itemTemplate, items,
                                                     [self](GenericItemWidget& card, const Ref<InventoryItem>& item) {
                                                       card.Init(*item, false);
                                                       card.SetNamePreviewOpened(false);
                                                       auto handle = engine::HandleOf(card);
                                                       card.AddClick(card.Existence(), [self, handle] {
                                                         // Tested at the time of the click, when the panel or
                                                         // the card may be gone.
                                                         if (self && handle) self->OnCardClick(handle);
                                                       });
                                                       card.MakeBindReadyAndRebindAll();
                                                     });
}

void Self::OnCardClick(const engine::Handle<GenericItemWidget>& card) {
  // Must run before the toggle below, as it copies the tapped card's state from before the tap.
  // With A open and B tapped, B is still closed, so A gets false and then B opens. A second tap on
  // B skips this line and closes B.
  if (_previewedWidget && _previewedWidget != card) _previewedWidget->SetNamePreviewOpened(card->IsNamePreviewOpened());
  card->SetNamePreviewOpened(!card->IsNamePreviewOpened());
  _previewedWidget = card;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BankBundleContentPanel)
