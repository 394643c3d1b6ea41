/*
 * Builds and draws two scrolling lists, one from the shop's articles and one from the player's
 * inventory. Both take the same path: activation subscribes to inventory changes, FillItemsList
 * filters the source by category into a ContentRowList, and the infinite scroll is refreshed to
 * draw it through GetListItem. A null entry in that list stands for the contents row of the opened
 * chest, so a row's type has to be known before the row is dereferenced. Category taps, chest taps
 * and inventory changes alter the row list first and refresh the scroll after it, so that both
 * agree on the indexes.
 */
#include "screens/shop/item_store_tabs.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/items/inventory_item_texts.h"
#include "model/items/store_items.h"
#include "protocol/city/item_id.h"
#include "screens/shop/shop_filter.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/behaviours/go_toggle_group.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_content_panel.h"

namespace orbisk {
namespace {

// The id readers the two row lists are built with. The view belongs to the item's id, so it must
// not be kept longer than the item.
std::string_view ArticleId(const ShopItemDescriptor& item) { return item.Id.Value(); }
std::string_view InventoryId(const InventoryItem& item) { return item.Itemid.Value(); }

// An item card or the contents row of `loot`, made from its template when the list has no view to reuse; the rows
// fill the list's width.
template <class Widget>
engine::Handle<engine::SceneObject> RowFrom(const engine::Handle<Widget>& prototype,
                                            const engine::Handle<engine::SceneObject>& view,
                                            const engine::Handle<InfiniteScroll>& list) {
  // Without a template nothing can be cloned or measured, so the caller gets its view back, which
  // may be null.
  if (!prototype) return view;
  engine::Handle<engine::SceneObject> row = view;
  if (!row)
    row = engine::SceneCloner::Clone(prototype->Object(), list ? list->content : engine::Handle<engine::SceneObject>());
  // Anchors from 0 to 1 with a width delta of 0 make the row exactly as wide as its parent; the
  // vertical anchors stay as they are.
  auto& rect = row->Transform();
  rect.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
  // The height is set anew on reused views too, because a contents row may still have the height
  // of the chest it showed before.
  rect.SetSizeDelta({0, prototype->Transform().Size().y});
  return row;
}

void ShowContents(engine::SceneObject& row, std::string_view chestId) {
  auto panel = row.GetComponent<WidgetContentPanel>();
  if (!panel) return;
  const auto loot = Game::Data().GetLootContainer(chestId);
  panel->Show(*loot);
  // A contents row grows with the chest's number of slots. This replaces the template height set
  // by RowFrom, so it has to run after it.
  row.Transform().SetSizeDelta({0, WidgetContentPanel::RowHeight(loot->Slots.size())});
}

// Cards that a player never uses from the store: they are used where they act (a timer, the group attack, the
// alliance's name and banner).
bool UsedElsewhere(ItemKind kind) {
  return kind == ItemKind::CardTimeBoost || kind == ItemKind::CardGroupAttackSlot ||
         kind == ItemKind::CardChangeAllianceName || kind == ItemKind::CardChangeAllianceBanner;
}

// The tap of a category button: the group switches its toggles and sets the tab's filter.
template <class TabType>
std::function<void()> SwitchCategory(TabType& tab, const std::string& index) {
  // Parsed once, when the handler is made: text that does not start with a number throws here and
  // not at the tap.
  const std::int32_t at = std::stoi(index);
  // The handler holds a handle and not a reference, so a tap that comes after the tab is gone does
  // nothing.
  return [self = engine::HandleOf(tab), at] {
    if (!self) return;
    if (self->_toggleGroup) {
      self->_toggleGroup->SwitchTo(at);
    } else {
      self->SetFilter(at);
    }
  };
}

// True only when the lookup succeeds and gives a non-null article, so callers may dereference
// `article` after a true result.
bool IsArticle(std::string_view id, Ref<ShopItemDescriptor>& article) {
  return Game::Data().TryGetShopItemById(id, article) && article;
}

}  // namespace

// ---- ItemStoreTab.

using Store = ItemStoreTab;

void Store::Describe(engine::Members<Store>& members) {
  members.Base<Tab>()
      .Field("_infiniteScroll", &Store::_infiniteScroll)
      .Field("_itemTemplate", &Store::_itemTemplate)
      .Property("_showInventory", &Store::_showInventory)
      .Field("_contentPanelTemplate", &Store::_contentPanelTemplate)
      .Field("_toggleGroup", &Store::_toggleGroup)
      .Property("Filter", &Store::Filter, &Store::SetFilter)
      .Action("CategoryClick", &Store::CategoryClick)
      .Property("IsEmpty", &Store::IsEmpty);
}

Store::ItemStoreTab() : _data(ArticleId) {}

// Copies the scene references and the inventory switch, but no list state. The copy starts with no
// rows, no opened chest and the Treasure filter, and fills its own list when it is activated.
Store::ItemStoreTab(const ItemStoreTab& other)
    : Tab(other),
      _infiniteScroll(other._infiniteScroll),
      _itemTemplate(other._itemTemplate),
      _showInventory(other._showInventory),
      _contentPanelTemplate(other._contentPanelTemplate),
      _toggleGroup(other._toggleGroup),
      _data(ArticleId) {}

std::string Store::CategoryFilter(CategoryKind category) {
  return ShopFilter(ShopKind::ItemStore, static_cast<int>(category)) + ";";
}

bool Store::InCategory(const ShopItemDescriptor& item, CategoryKind category) {
  return ShopTextMatches(item.Shop.Value(), CategoryFilter(category));
}

void Store::SetFilter(std::int32_t index) {
  // Toggles count from 0 and categories from 1, so index 2 becomes 3, Boosts; Filter() subtracts
  // the 1 again.
  const auto wanted = static_cast<CategoryKind>(index + 1);
  // A repeated tap on the current category ends here, which keeps the scroll position.
  if (wanted == _filter) return;
  _filter = wanted;
  FillItemsList();
  Refresh(true);
}

std::function<void()> Store::CategoryClick(const std::string& index) { return SwitchCategory(*this, index); }

void Store::FillItemsList() {
  std::vector<Ref<ShopItemDescriptor>> rows;
  const auto& inventory = State().Inventory();
  for (const auto& item : Game::Data().GetAllShopItems()) {
    if (!item || !InCategory(*item, _filter)) continue;
    // The two modes use different tests: the owned list asks for a count above 0 and ignores
    // IsEnabled, while the catalogue asks for IsEnabled and ignores what the player owns.
    const bool listed = _showInventory ? inventory.Get(item->Id.Value()) > 0 : item->IsEnabled;
    if (listed) rows.push_back(item);
  }
  // Reset keeps the selected chest even when it is not among the new rows. Switching to another
  // category and back therefore shows its contents row again, unless another chest was opened
  // meanwhile.
  _data.Reset(std::move(rows));
  _built = true;
  RaisePropertyChanged("IsEmpty");
}

void Store::Refresh(bool fromTop) {
  if (!_infiniteScroll) return;
  if (fromTop) {
    _infiniteScroll->RefreshContent(0);
  } else {
    _infiniteScroll->RefreshContent();
  }
}

void Store::OpenOnMaterialsChest() {
  // Set before the window opens, because ActivateCore reads it to choose where the list starts.
  _needScrollToMaterialsChest = true;
  OpenWindow({});
}

void Store::ActivateCore(const std::any&) {
  // Subscribed at every activation under the Activation() scope, before the list is filled.
  State().Inventory().OnListenInventoryChanged(
      Activation(), [this](const Ref<InventoryItems>& changed) { OnInventoryChanged(changed); });
  if (_needScrollToMaterialsChest) {
    if (_built) {
      // _filter is set directly below and does not wait for the delayed toggle. When the toggle
      // then calls SetFilter(0), the wanted category is already Treasure and the call returns
      // early, so the list does not jump back to the top.
      if (_toggleGroup) _toggleGroup->SwitchToDelayed(0);
      if (_filter != CategoryKind::Treasure) {
        _filter = CategoryKind::Treasure;
        FillItemsList();
      }
      // IndexOf counts an open contents row as a row of its own, so its result fits the indexes
      // the scroll uses.
      if (_infiniteScroll) _infiniteScroll->RefreshContent(_data.IndexOf(MaterialChestIds.front()));
    } else {
      _filter = CategoryKind::Treasure;
      FillItemsList();
      // On the first fill the target index is handed to the scroll before the refresh that uses
      // it; a list built earlier is refreshed straight at the index instead.
      if (_infiniteScroll)
        _infiniteScroll->SetScrollIndexOnDelayedRefreshContent(_data.IndexOf(MaterialChestIds.front()));
      Refresh(false);
    }
    // Cleared after use, so the next plain activation refills the list and starts from the top.
    _needScrollToMaterialsChest = false;
  } else {
    FillItemsList();
    Refresh(true);
  }
  MakeBindReadyAndRebindAll();
}

void Store::OnInventoryChanged(const Ref<InventoryItems>& changed) {
  if (!changed) return;
  // Drafts are not looked up by their own id: if the shop has any article of that kind, a change
  // of any drafts item refills the list, whatever the category.
  bool hasDrafts = false;
  for (const auto& item : Game::Data().GetAllShopItems())
    if (item && ItemId(item->Id).Kind() == ItemKind::Drafts) hasDrafts = true;
  for (const auto& item : changed->Items) {
    if (!item) continue;
    if (InventoryItemEx::IsResource(*item)) return;
    Ref<ShopItemDescriptor> article;
    const bool drafts = ItemId(item->Itemid).Kind() == ItemKind::Drafts && hasDrafts;
    // IsArticle has to stand before InCategory, since it fills the article that InCategory reads.
    if (drafts || (IsArticle(item->Itemid.Value(), article) && InCategory(*article, _filter))) {
      FillItemsList();
      Refresh(false);
      // One refill covers the whole change, so the remaining items need no check.
      return;
    }
  }
}

void Store::WidgetOnClick(const Ref<ShopItemDescriptor>& item) {
  if (!item || IsMaterialChest(item->Id.Value())) return;
  _data.Toggle(item);
  // Refreshed without an index, since the tapped chest should stay in view while the row under it
  // opens or closes.
  Refresh(false);
  RaisePropertyChanged("IsEmpty");
}

engine::Handle<engine::SceneObject> Store::GetListItem(int index, int itemType,
                                                       const engine::Handle<engine::SceneObject>& view) {
  // Past this test Rows()[index] is in range; any other index gives the view back untouched.
  if (index < 0 || static_cast<std::size_t>(index) >= _data.Rows().size()) return view;
  if (itemType == 1) {
    auto row = RowFrom(_contentPanelTemplate, view, _infiniteScroll);
    if (row && _data.Selected()) ShowContents(*row, _data.Selected()->Id.Value());
    if (row) row->SetActive(true);
    return row;
  }
  // Reached for item rows alone. The type must be the one GetItemType gives for this same index,
  // because a contents row is null and would be dereferenced below.
  auto row = RowFrom(_itemTemplate, view, _infiniteScroll);
  if (!row) return row;
  const auto& article = _data.Rows()[index];
  if (auto card = row->GetComponent<GenericItemWidget>()) {
    const ItemId id(article->Id);
    // Use is offered in the owned list alone, for an article the player still has and that is not
    // used elsewhere.
    const bool canUse = _showInventory && State().Inventory().Get(article->Id.Value()) > 0 && !UsedElsewhere(id.Kind());
    card->Init(*article, canUse);
    card->SetBuyVisible(!_showInventory);
    // The card's init drops the tap it was given last, so a reused view is given its tap again.
    card->AddClick(Existence(), [self = engine::HandleOf(*this), card] {
      if (!self || !card) return;
      // The row is looked up at the tap by the id the card shows then, not by the index it was
      // drawn with. Opening a chest at row 2 moves the one at row 4 to row 5, and a reused card
      // may show another article. Kinds other than Loot have no contents to open.
      const auto at = self->_data.IndexOf(card->shopItemId);
      if (at >= 0 && ItemId(card->shopItemId).Kind() == ItemKind::Loot) self->WidgetOnClick(self->_data.Rows()[at]);
    });
    card->MakeBindReadyAndRebindAll();
  }
  row->SetActive(true);
  return row;
}

// ---- ItemStoreInventoryTab.

using Bag = ItemStoreInventoryTab;

void Bag::Describe(engine::Members<Bag>& members) {
  members.Base<Tab>()
      .Field("_infiniteScroll", &Bag::_infiniteScroll)
      .Field("_itemTemplate", &Bag::_itemTemplate)
      .Field("_contentPanelTemplate", &Bag::_contentPanelTemplate)
      .Field("_toggleGroup", &Bag::_toggleGroup)
      .Property("Filter", &Bag::Filter, &Bag::SetFilter)
      .Action("CategoryClick", &Bag::CategoryClick)
      .Property("NoItems", &Bag::NoItems);
}

Bag::ItemStoreInventoryTab() : _data(InventoryId) {}

Bag::ItemStoreInventoryTab(const ItemStoreInventoryTab& other)
    : Tab(other),
      _infiniteScroll(other._infiniteScroll),
      _itemTemplate(other._itemTemplate),
      _contentPanelTemplate(other._contentPanelTemplate),
      _toggleGroup(other._toggleGroup),
      _data(InventoryId) {}

void Bag::SetFilter(std::int32_t index) {
  // The same shift by 1 as in the store tab, whose categories this tab shares.
  const auto wanted = static_cast<ItemStoreTab::CategoryKind>(index + 1);
  if (wanted == _filter) return;
  _filter = wanted;
  FillItemsList();
  if (_infiniteScroll) _infiniteScroll->RefreshContent(0);
}

std::function<void()> Bag::CategoryClick(const std::string& index) { return SwitchCategory(*this, index); }

bool Bag::Concerns(const InventoryItems& changed) {
  // One item that passes is enough, so a change that mixes energy and a chest counts; an empty
  // change does not.
  return std::ranges::any_of(changed.Items, [](const Ref<InventoryItem>& item) {
    if (!item || InventoryItemEx::IsResource(*item)) return false;
    const auto kind = ItemId(item->Itemid).Kind();
    return kind != ItemKind::XP && kind != ItemKind::Energy;
  });
}

void Bag::FillItemsList() {
  std::vector<Ref<InventoryItem>> rows;
  const auto& articles = Game::Data().GetAllShopItems();
  for (const auto& item : State().Inventory().AllItems()) {
    if (!item || item->Count == 0) continue;
    const ItemId id(item->Itemid);
    if (id.Kind() == ItemKind::CardRandomTeleport) continue;
    // Ids are compared cropped on both sides, so an owned item matches its article even when their
    // full ids differ. The article's IsEnabled is not asked, so items of an article that is not on
    // sale now stay listed. Each item scans the articles until the first match.
    const bool sold = std::ranges::any_of(articles, [&](const Ref<ShopItemDescriptor>& article) {
      return article && ItemId(article->Id).CroppedId() == id.CroppedId() &&
             ItemStoreTab::InCategory(*article, _filter);
    });
    if (sold) rows.push_back(item);
  }
  // Rows are handed over before NoItems is raised, because that property reads them.
  _data.Reset(std::move(rows));
  RaisePropertyChanged("NoItems");
}

void Bag::ActivateCore(const std::any&) {
  State().Inventory().OnListenInventoryChanged(Activation(), [this](const Ref<InventoryItems>& changed) {
    if (!changed || !Concerns(*changed)) return;
    // A change while the tab is open rebuilds the rows but names no index, unlike the activation
    // below, which starts at row 0.
    FillItemsList();
    if (_infiniteScroll) _infiniteScroll->RefreshContent();
  });
  FillItemsList();
  if (_infiniteScroll) _infiniteScroll->RefreshContent(0);
  MakeBindReadyAndRebindAll();
}

void Bag::WidgetOnClick(const Ref<InventoryItem>& item) {
  // Material chests are turned away here, so they never become the selected row.
  if (!item || IsMaterialChest(item->Itemid.Value())) return;
  _data.Toggle(item);
  if (_infiniteScroll) _infiniteScroll->RefreshContent();
  RaisePropertyChanged("NoItems");
}

engine::Handle<engine::SceneObject> Bag::GetListItem(int index, int itemType,
                                                     const engine::Handle<engine::SceneObject>& view) {
  if (index < 0 || static_cast<std::size_t>(index) >= _data.Rows().size()) return view;
  if (itemType == 1) {
    auto row = RowFrom(_contentPanelTemplate, view, _infiniteScroll);
    // The loot container is looked up by the cropped id, the same form in which FillItemsList
    // matches items to articles.
    if (row && _data.Selected()) ShowContents(*row, ItemId(_data.Selected()->Itemid).CroppedId());
    if (row) row->SetActive(true);
    return row;
  }
  auto row = RowFrom(_itemTemplate, view, _infiniteScroll);
  if (!row) return row;
  const auto& item = _data.Rows()[index];
  if (auto card = row->GetComponent<GenericItemWidget>()) {
    card->Init(*item);
    // These items are already owned, so the card shows no buy button.
    card->SetBuyVisible(false);
    // As above: the init dropped the reused view's tap.
    card->AddClick(Existence(), [self = engine::HandleOf(*this), card] {
      // The card is asked for its present item at the tap, and a card without one is ignored. As
      // in the store tab, the id and not the drawn index finds the row, since an opened contents
      // row shifts those after it.
      if (!self || !card || !card->Item()) return;
      const auto at = self->_data.IndexOf(card->Item()->Str());
      if (at >= 0 && card->Item()->Kind() == ItemKind::Loot) self->WidgetOnClick(self->_data.Rows()[at]);
    });
    card->MakeBindReadyAndRebindAll();
  }
  row->SetActive(true);
  return row;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ItemStoreTab)
ORBISK_REGISTER_COMPONENT(orbisk::ItemStoreInventoryTab)
