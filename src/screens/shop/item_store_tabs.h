// The item store's two lists by category (treasure, resources, boosts, bonuses, military): ItemStoreTab lists the
// store's articles, either as a catalogue to buy from or as what the player owns of them, and ItemStoreInventoryTab
// the player's own items that the store sells. In both a tapped chest opens a row of what it may hold right under it;
// a second tap closes it, a tap on another chest moves it there, and the materials chests open none. The forge's way
// to the materials chests opens ItemStoreTab on the treasures with the first of those chests in view.
//
// ContentRowList is the list both keep: the rows, with an empty entry for the contents row after the selected chest.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/lists/content_filler.h"
#include "ui/tab.h"

namespace orbisk {

class GenericItemWidget;
class GoToggleGroup;
class InfiniteScroll;
class WidgetContentPanel;

template <class T>
class ContentRowList {
 public:
  using IdOf = std::function<std::string_view(const T&)>;
  explicit ContentRowList(IdOf idOf) : _idOf(std::move(idOf)) {}

  const std::vector<Ref<T>>& Rows() const noexcept { return _data; }
  const Ref<T>& Selected() const noexcept { return _selected; }
  bool IsContentRow(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < _data.size() && !_data[index];
  }
  std::int32_t IndexOf(std::string_view id) const {
    for (std::size_t i = 0; i < _data.size(); ++i)
      if (_data[i] && _idOf(*_data[i]) == id) return static_cast<std::int32_t>(i);
    return -1;
  }
  // The rows anew, the contents row after the selected one when it is among them.
  void Reset(std::vector<Ref<T>> rows) {
    _data = std::move(rows);
    if (_selected)
      if (const auto at = IndexOf(_idOf(*_selected)); at >= 0) _data.insert(_data.begin() + at + 1, nullptr);
  }
  // Opens the contents row under `item`, or closes it when it is open there.
  void Toggle(const Ref<T>& item) {
    if (!item) return;
    const std::string id(_idOf(*item));
    if (_selected && _idOf(*_selected) == id) {
      RemoveRowAfter(IndexOf(id));
      _selected = nullptr;
      return;
    }
    if (_selected) {
      const auto at = IndexOf(_idOf(*_selected));
      if (at >= 0) RemoveRowAfter(at);
      _selected = nullptr;
    }
    if (const auto at = IndexOf(id); at >= 0) {
      _data.insert(_data.begin() + at + 1, nullptr);
      _selected = item;
    }
  }

 private:
  void RemoveRowAfter(std::int32_t at) {
    if (IsContentRow(at + 1)) _data.erase(_data.begin() + at + 1);
  }

  IdOf _idOf;
  std::vector<Ref<T>> _data;
  Ref<T> _selected;
};

class ItemStoreTab : public Tab, public IContentFiller {
 public:
  enum class CategoryKind : std::int32_t { Treasure = 1, Resources = 2, Boosts = 3, Bonuses = 4, Military = 5 };
  static void Describe(engine::Members<ItemStoreTab>& members);
  // The filter of a category, read by the item shop's token rule.
  static std::string CategoryFilter(CategoryKind category);
  static bool InCategory(const ShopItemDescriptor& item, CategoryKind category);

  ItemStoreTab();
  ItemStoreTab(const ItemStoreTab& other);

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<GenericItemWidget> _itemTemplate;
  bool _showInventory = false;
  engine::Handle<WidgetContentPanel> _contentPanelTemplate;
  engine::Handle<GoToggleGroup> _toggleGroup;

  std::int32_t Filter() const noexcept { return static_cast<std::int32_t>(_filter) - 1; }
  void SetFilter(std::int32_t index);
  // A category button's tap, by its toggle index: the toggles switch and the list follows.
  std::function<void()> CategoryClick(const std::string& index);
  void OpenOnMaterialsChest();
  void WidgetOnClick(const Ref<ShopItemDescriptor>& item);
  bool IsEmpty() const noexcept { return _data.Rows().empty(); }
  const ContentRowList<ShopItemDescriptor>& Data() const noexcept { return _data; }

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_data.Rows().size()); }
  int GetItemType(int index) override { return _data.IsContentRow(index) ? 1 : 0; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void FillItemsList();
  void Refresh(bool fromTop);
  void OnInventoryChanged(const Ref<InventoryItems>& changed);

  CategoryKind _filter = CategoryKind::Treasure;
  bool _needScrollToMaterialsChest = false;
  bool _built = false;
  ContentRowList<ShopItemDescriptor> _data;
};

class ItemStoreInventoryTab : public Tab, public IContentFiller {
 public:
  static void Describe(engine::Members<ItemStoreInventoryTab>& members);

  ItemStoreInventoryTab();
  ItemStoreInventoryTab(const ItemStoreInventoryTab& other);

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<GenericItemWidget> _itemTemplate;
  engine::Handle<WidgetContentPanel> _contentPanelTemplate;
  engine::Handle<GoToggleGroup> _toggleGroup;

  std::int32_t Filter() const noexcept { return static_cast<std::int32_t>(_filter) - 1; }
  void SetFilter(std::int32_t index);
  std::function<void()> CategoryClick(const std::string& index);
  bool NoItems() const noexcept { return _data.Rows().empty(); }
  void WidgetOnClick(const Ref<InventoryItem>& item);
  const ContentRowList<InventoryItem>& Data() const noexcept { return _data; }
  // Whether a change of these items may change the list: some item is neither a resource nor experience or energy.
  static bool Concerns(const InventoryItems& changed);

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_data.Rows().size()); }
  int GetItemType(int index) override { return _data.IsContentRow(index) ? 1 : 0; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void FillItemsList();

  ItemStoreTab::CategoryKind _filter = ItemStoreTab::CategoryKind::Treasure;
  ContentRowList<InventoryItem> _data;
};

}  // namespace orbisk
