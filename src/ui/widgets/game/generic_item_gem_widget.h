// GenericItemGemWidget: the card of a gem with one row per bonus that the gem grants while inlaid. A gem the player
// does not own shows a count of 0.
#pragma once

#include <any>
#include <optional>
#include <string>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/lists/an_items_panel.h"

namespace orbisk {

class GenericItemGemWidget : public AnItemsPanel {
 public:
  static void Describe(engine::Members<GenericItemGemWidget>& members);

  // A gem level of the workshop's list; neither rebinds.
  void Init(const Ref<GemLevelDescriptor>& gem);
  // A gem of the player's cache.
  void Init(const Ref<InventoryItem>& gem);
  // Gem cards are no tutorial target.
  std::any GetTutorialValue() const { return {}; }

  // The text of a bonus row's value: a "…Percent" kind is per mille shown as a percentage.
  static std::string BonusValueText(const SimpleBoostValue& boost);

  bool HaveCountVisible() const noexcept { return true; }
  IconPreloader::Sprite ItemIcon() const;
  IconPreloader::Sprite ItemCategoryIcon() const;
  std::string ItemValue() const;
  std::string HaveCount() const;
  std::string Name() const;
  ItemRarityKind Rarity() const;
  ItemKind CurrentItemKind() const;
  ItemRarityKind ItemRarity() const { return IsGem() ? ItemRarityKind::Simple : Rarity(); }
  ItemRarityKind GemRarity() const { return Rarity(); }
  bool IsGem() const;
  std::string BoostName() const;
  const Ref<InventoryItem>& Entry() const noexcept { return _inventoryItem; }

  engine::Handle<GenericBindableWidget> bonusItemTemplate;
  bool preferSmallIcon = false;

 private:
  void FillBonuses();

  std::optional<ItemId> _itemId;
  Ref<InventoryItem> _inventoryItem;
  Ref<GemLevelDescriptor> _gemDescriptor;
};

}  // namespace orbisk
