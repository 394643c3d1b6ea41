/*
 * Lists shop articles of the chosen category in an infinite scroll and opens a contents row under
 * a tapped chest. FillItemsList builds _data from the game data and the inventory, and the scroll
 * then asks GetItemType and GetListItem for each row by index. A null entry in _data stands for
 * the contents row and belongs right after the entry of _selectedItem. Code that changes _data has
 * to keep that pairing and refresh the scroll afterwards, since indices shift. Filter changes,
 * inventory changes and activation refill the whole list, while a chest tap edits it in place.
 */
#include "screens/hero/hero_store_inventory_tab.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/items/inventory_item_texts.h"
#include "model/items/item_id_ex.h"
#include "model/items/store_items.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/behaviours/go_toggle_group.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_content_panel.h"

namespace orbisk {

using Self = HeroStoreInventoryTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Field("_contentPanelTemplate", &Self::_contentPanelTemplate)
      .Field("_toggleGroup", &Self::_toggleGroup)
      .ForCode()
      .Property("Filter", &Self::Filter, &Self::SetFilter)
      .ForCode()
      .Property("ShowOnlyExistsItems", &Self::ShowOnlyExistsItems, &Self::SetShowOnlyExistsItems)
      .Property("IsEmpty", &Self::IsEmpty)
      .Action("SwitchExistsFilterState", &Self::SwitchExistsFilterState)
      .Action("CategoryClick", &Self::CategoryClick)
      .Action("IsCategory", &Self::IsCategory);
}

// Compares whole tags between semicolons, not substrings. With "8_12;8_3", Military ("8_5") and
// Treasure ("8_1") are both absent, although "8_12" begins with "8_1"; Boosts ("8_3") is found as
// the last tag. An empty tag string matches nothing.
bool Self::HasTag(const ShopItemDescriptor& item, CategoryKind category) {
  const std::string tag = "8_" + std::to_string(static_cast<std::int32_t>(category));
  std::string_view rest = item.Shop.Value();
  while (!rest.empty()) {
    const auto end = rest.find(';');
    if (rest.substr(0, end) == tag) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

// Toggle indices start at 0 and the categories at 1, so index 2 means Boosts. Choosing the current
// category again returns early and keeps the list where it is.
void Self::SetFilter(std::int32_t index) {
  const auto wanted = static_cast<CategoryKind>(index + 1);
  if (wanted == _filter) return;
  _filter = wanted;
  FillItemsList(true);
}

std::function<void()> Self::CategoryClick(const std::string& index) {
  // The index is parsed when the handler is made, so text that is not a number throws here and not
  // at the tap. The handler holds a handle and does nothing once the tab is gone.
  const std::int32_t at = std::stoi(index);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->SetFilter(at);
  };
}

bool Self::IsCategory(const std::string& index) const { return std::stoi(index) == Filter(); }

void Self::SetShowOnlyExistsItems(bool value) {
  _showOnlyExistsItems = value;
  FillItemsList(false);
}

void Self::SwitchExistsFilterState() {
  _showOnlyExistsItems = !_showOnlyExistsItems;
  FillItemsList(false);
}

// Both flags are set before Open because ActivateCore consumes them. The owned-only filter is
// switched off, as it would hide a chest the player has none of.
void Self::OpenOnMaterialsChest() {
  _showOnlyExistsItems = false;
  _needScrollToMaterialsChest = true;
  Open({});
}

// Skips the null contents row, but the index returned counts it, so it is a position in _data and
// not among the articles.
std::int32_t Self::IndexOf(const std::string& id) const {
  for (std::size_t i = 0; i < _data.size(); ++i)
    if (_data[i] && _data[i]->Id.Value() == id) return static_cast<std::int32_t>(i);
  return -1;
}

void Self::FillItemsList(bool resetListPosition) {
  _data.clear();
  const auto owned = State().Inventory().AllItems();
  // Looks for the id among the owned items first and asks the inventory for the count only when it
  // is there; otherwise the count is 0.
  auto ownedCount = [&](const std::string& id) -> std::uint64_t {
    const auto it =
        std::ranges::find_if(owned, [&](const Ref<InventoryItem>& item) { return item && item->Itemid.Value() == id; });
    return it == owned.end() ? 0 : State().Inventory().Get(id);
  };
  for (const auto& item : Game::Data().GetAllShopItems()) {
    if (!item || !HasTag(*item, _filter)) continue;
    const std::string id(item->Id.Value());
    // With the owned-only filter on, a count above zero decides alone. With it off, an enabled
    // article is listed even at zero, and a disabled one stays visible as long as the player still
    // has some.
    const bool listed = _showOnlyExistsItems ? ownedCount(id) != 0 : item->IsEnabled || ownedCount(id) != 0;
    if (listed) _data.push_back(item);
  }
  // The refill dropped the contents row, so it is put back under the selected chest. If the chest
  // is not in the new list no row is added, but the selection is kept and the row returns with the
  // chest.
  if (_selectedItem) {
    if (const auto at = IndexOf(std::string(_selectedItem->Id.Value())); at >= 0)
      _data.insert(_data.begin() + at + 1, nullptr);
  }
  if (_infiniteScroll) {
    if (resetListPosition)
      _infiniteScroll->RefreshContent(0);
    else
      _infiniteScroll->RefreshContent();
  }
  RebindAll();
}

void Self::ShowFirstMaterialsChest() {
  if (!_infiniteScroll) return;
  if (const auto at = IndexOf(MaterialChestIds.front()); at >= 0) _infiniteScroll->RefreshContent(at);
}

// The treasures come first, then the first materials chest: looking for the chest in another category's list would
// find none.
void Self::ActivateCore(const std::any&) {
  if (_needScrollToMaterialsChest) {
    _needScrollToMaterialsChest = false;
    // The category is set before the toggle is switched, so a SetFilter(0) coming from the toggle
    // finds nothing to change and does not refill the list a second time.
    _filter = CategoryKind::Treasure;
    if (_toggleGroup) _toggleGroup->SwitchTo(0);
    FillItemsList(true);
    ShowFirstMaterialsChest();
  } else {
    FillItemsList(HistoryMovingForward());
  }
  State().Inventory().OnListenInventoryChanged(Activation(), [this](const Ref<InventoryItems>& items) {
    // Changes made up only of resources do not refill the list. A null change and one without
    // items count as such too, all_of being true over nothing; a null entry inside a change does
    // cause a refill.
    const bool resourcesOnly = !items || std::ranges::all_of(items->Items, [](const Ref<InventoryItem>& item) {
      return item && InventoryItemEx::IsResource(*item);
    });
    // Also an empty list: a card that comes while only owned cards are listed must show up.
    if (!resourcesOnly) FillItemsList(false);
  });
  MakeBindReadyAndRebindAll();
}

// Type 1 is the contents row and 0 an article card. An index out of range gives 0, and GetListItem
// then hands the view back untouched.
int Self::GetItemType(int index) {
  return index >= 0 && static_cast<std::size_t>(index) < _data.size() && !_data[index] ? 1 : 0;
}

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int itemType,
                                                      const engine::Handle<engine::SceneObject>& view) {
  if (index < 0 || static_cast<std::size_t>(index) >= _data.size()) return view;
  const auto parent = _infiniteScroll ? _infiniteScroll->content : ObjectHandle();
  engine::Handle<engine::SceneObject> row = view;
  // The entry itself is null for this type, so the contents come from _selectedItem. A view handed
  // in is filled again; a clone is made only when there is none.
  if (itemType == 1) {
    if (!_contentPanelTemplate || !_selectedItem) return view;
    if (!row) row = engine::SceneCloner::Clone(_contentPanelTemplate->Object(), parent);
    if (auto panel = row->GetComponent<WidgetContentPanel>()) SetupLootContainer(*panel, _selectedItem);
  } else {
    if (!_itemTemplate) return view;
    if (!row) row = engine::SceneCloner::Clone(_itemTemplate->Object(), parent);
    row->Transform().SetSizeDelta({0, _itemTemplate->Transform().Size().y});
    if (auto card = row->GetComponent<GenericItemWidget>()) SetupInventoryItem(*card, _data[index]);
  }
  // The rows fill the list's width.
  auto& rect = row->Transform();
  rect.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
  rect.SetSizeDelta({0, rect.SizeDelta().y});
  row->SetActive(true);
  return row;
}

void Self::SetupInventoryItem(GenericItemWidget& widget, const Ref<ShopItemDescriptor>& shopItem) {
  widget.Init(*shopItem, ItemIdEx::CanApplyFromShop(ItemId(shopItem->Id)));
  widget.SetBuyVisible(shopItem->IsEnabled);
  // Only loot gets a tap handler here, since its contents are what the extra row shows. The
  // handler lasts for the tab's activation.
  if (ItemId(shopItem->Id).Kind() == ItemKind::Loot) {
    widget.AddClick(Activation(), [self = engine::HandleOf(*this), shopItem] {
      if (self) self->WidgetOnClick(shopItem);
    });
  }
  widget.MakeBindReadyAndRebindAll();
}

// Keeps at most one contents row. With rows A, null, B, C and A selected, a tap on C removes the
// null after A, finds C at 2 in the shortened list and inserts at 3, giving A, B, C, null. A tap
// on A instead only removes the null and clears the selection.
void Self::WidgetOnClick(const Ref<ShopItemDescriptor>& item) {
  if (!item) return;
  const std::string id(item->Id.Value());
  if (IsMaterialChest(id)) return;
  auto removeRowAfter = [this](std::int32_t at) {
    if (at >= 0 && static_cast<std::size_t>(at + 1) < _data.size() && !_data[at + 1])
      _data.erase(_data.begin() + at + 1);
  };
  if (_selectedItem && _selectedItem->Id.Value() == id) {
    removeRowAfter(IndexOf(id));
    _selectedItem = nullptr;
  } else {
    if (_selectedItem) {
      const auto at = IndexOf(std::string(_selectedItem->Id.Value()));
      // The selected chest may have been filtered out of the list; then there is no row to remove,
      // only the old selection to drop.
      if (at < 0)
        _selectedItem = nullptr;
      else
        removeRowAfter(at);
    }
    // Searched after the removal above, because an index taken earlier would be one too high for a
    // chest below the old row. The null check keeps a second contents row from being added.
    if (const auto at = IndexOf(id); at >= 0) {
      if (static_cast<std::size_t>(at + 1) >= _data.size() || _data[at + 1])
        _data.insert(_data.begin() + at + 1, nullptr);
      _selectedItem = item;
    }
  }
  if (_infiniteScroll) _infiniteScroll->RefreshContent();
  RebindAll();
}

void Self::SetupLootContainer(WidgetContentPanel& widget, const Ref<ShopItemDescriptor>& shopItem) {
  widget.Show(*Game::Data().GetLootContainer(shopItem->Id.Value()));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HeroStoreInventoryTab)
