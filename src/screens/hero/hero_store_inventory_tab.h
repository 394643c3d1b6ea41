// HeroStoreInventoryTab: the player's bag, the item shop's articles of one of five categories as item cards with the
// count owned and the card's own buy and use, narrowed on request to what the player owns. A chest opens a row under
// it with everything it may hold; a second tap closes it, a tap on another chest moves it there. The materials
// chests open no row here. Opened from the forge on the materials chests, the bag switches to the treasures first
// and then brings the first of those chests into view.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_panel.h"
#include "ui/lists/content_filler.h"
#include "ui/tab.h"

namespace orbisk {

class GenericItemWidget;
class GoToggleGroup;
class InfiniteScroll;
class WidgetContentPanel;

class HeroStoreInventoryTab : public Tab, public IContentFiller {
 public:
  enum class CategoryKind : std::int32_t { Treasure = 1, Resources = 2, Boosts = 3, Bonuses = 4, Military = 5 };
  static void Describe(engine::Members<HeroStoreInventoryTab>& members);
  // Whether an article's shop tags hold the category's.
  static bool HasTag(const ShopItemDescriptor& item, CategoryKind category);

  HeroStoreInventoryTab() = default;
  HeroStoreInventoryTab(const HeroStoreInventoryTab& other)
      : Tab(other),
        _infiniteScroll(other._infiniteScroll),
        _itemTemplate(other._itemTemplate),
        _contentPanelTemplate(other._contentPanelTemplate),
        _toggleGroup(other._toggleGroup) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<GenericItemWidget> _itemTemplate;
  engine::Handle<WidgetContentPanel> _contentPanelTemplate;
  engine::Handle<GoToggleGroup> _toggleGroup;

  std::int32_t Filter() const noexcept { return static_cast<std::int32_t>(_filter) - 1; }
  void SetFilter(std::int32_t index);
  bool ShowOnlyExistsItems() const noexcept { return _showOnlyExistsItems; }
  void SetShowOnlyExistsItems(bool value);
  void SwitchExistsFilterState();
  // A category button's tap, by the category's toggle index (0 to 4).
  std::function<void()> CategoryClick(const std::string& index);
  bool IsCategory(const std::string& index) const;
  bool IsEmpty() const noexcept { return _data.empty(); }
  void OpenOnMaterialsChest();
  void WidgetOnClick(const Ref<ShopItemDescriptor>& item);

  const std::vector<Ref<ShopItemDescriptor>>& Rows() const noexcept { return _data; }
  const Ref<ShopItemDescriptor>& SelectedItem() const noexcept { return _selectedItem; }

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_data.size()); }
  int GetItemType(int index) override;

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void FillItemsList(bool resetListPosition);
  void SetupInventoryItem(GenericItemWidget& widget, const Ref<ShopItemDescriptor>& shopItem);
  void SetupLootContainer(WidgetContentPanel& widget, const Ref<ShopItemDescriptor>& shopItem);
  std::int32_t IndexOf(const std::string& id) const;
  void ShowFirstMaterialsChest();

  CategoryKind _filter = CategoryKind::Treasure;
  bool _showOnlyExistsItems = false;
  bool _needScrollToMaterialsChest = false;
  Ref<ShopItemDescriptor> _selectedItem;
  std::vector<Ref<ShopItemDescriptor>> _data;
};

}  // namespace orbisk
