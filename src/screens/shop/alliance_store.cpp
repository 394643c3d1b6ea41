/*
 * Lists, sells and records the items of an alliance's two point shops. The kind, Shop or Store,
 * picks the points, items and request through AllianceShopKindEx, so one tab class serves both
 * sides. A tab asks the manager for news when it is activated, fills its rows from what is already
 * held and fills them again on each change; the infinite scroll then pulls rows through
 * GetItemType and GetListItem. A card's Buy checks the points and opens the quantity popup, which
 * sends the request; the result comes back through the manager's change listeners.
 */
#include "screens/shop/alliance_store.h"

#include <algorithm>
#include <string_view>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/item_id_ex.h"
#include "model/items/store_items.h"
#include "model/localization/localization_terms.h"
#include "model/players/alliance_ex.h"
#include "protocol/city/item_id.h"
#include "screens/shop/shop_filter.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/behaviours/go_toggle_group.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/ok_content.h"
#include "ui/widgets/game/smart_slider.h"
#include "ui/widgets/game/user_info_widget.h"
#include "ui/widgets/game/widget_content_panel.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// ---- The two sides.

namespace AllianceShopKindEx {

std::uint64_t GetUserPoints(const PlayerState& state, AllianceShopKind kind) {
  switch (kind) {
    case AllianceShopKind::Shop: return state.AllianceShop().LoyaltyPoints();
    case AllianceShopKind::Store: return state.AllianceShop().PrestigePoints();
  }
  return 0;
}

std::string PointName(AllianceShopKind kind) {
  switch (kind) {
    case AllianceShopKind::Shop: return LocalizationTerms::Get("LoyaltyPoints_Name");
    case AllianceShopKind::Store: return LocalizationTerms::Get("PrestigePoints_Name");
  }
  return {};
}

std::string Name(AllianceShopKind kind) {
  switch (kind) {
    case AllianceShopKind::Shop: return LocalizationTerms::Get("AllianceShop_Title");
    case AllianceShopKind::Store: return LocalizationTerms::Get("AllianceStore_Title");
  }
  // A kind outside the two still gets a term of its own, made from its number: 7 would ask for
  // "Alliance7_Title".
  return LocalizationTerms::Get("Alliance" + std::to_string(static_cast<std::int32_t>(kind)) + "_Title");
}

std::vector<Ref<AllianceShopItem>> GetItems(const PlayerState& state, AllianceShopKind kind) {
  switch (kind) {
    case AllianceShopKind::Shop: return state.AllianceShop().ShopItems();
    case AllianceShopKind::Store: return state.AllianceShop().StoreItems();
  }
  return {};
}

// The Shop's request buys for the member, while the Store's adds the items to the alliance's shop.
// A kind outside the two sends nothing.
void BuyItems(PlayerState& state, AllianceShopKind kind, const std::string& itemId, std::uint64_t count) {
  switch (kind) {
    case AllianceShopKind::Shop: state.AllianceShop().BuyItems(itemId, count); break;
    case AllianceShopKind::Store: state.AllianceShop().AddItemsToAllianceShop(itemId, count); break;
  }
}

Ref<ShopItemDescriptor> ToShopItemDescriptor(const AllianceShopItem& item) {
  Ref<ShopItemDescriptor> article;
  // The result is null both before the game data are loaded and for an id they do not hold, so
  // callers must test it before use.
  if (!Game::HasData() || !Game::Data().TryGetShopItemById(item.ItemId.Value(), article)) return nullptr;
  return article;
}

}  // namespace AllianceShopKindEx

// ---- A card.

using Card = AllianceItemWidget;

void Card::Describe(engine::Members<Card>& members) {
  members.Base<GenericItemWidget>()
      .Property("Quantity", &Card::Quantity)
      .Property("IsLimited", &Card::IsLimited)
      .Property("BuyPrice", &Card::BuyPrice)
      .Property("ApplyVisible", &Card::ApplyVisible)
      .Property("ShopKind", [](const Card& self) { return static_cast<std::int32_t>(self.ShopKind()); })
      .ForCode()
      .Action("Buy", &Card::Buy);
}

// A null item is stored too, so Quantity turns empty and Buy does nothing, but the card is not
// rebound. With an article the card offers applying only if it is not negative and the item can be
// applied from a shop; without one it is built from the bare id.
void Card::Init(const Ref<AllianceShopItem>& item, AllianceShopKind kind, bool isNegative) {
  _item = item;
  _shopKind = kind;
  if (!item) return;
  if (const auto article = AllianceShopKindEx::ToShopItemDescriptor(*item)) {
    GenericItemWidget::Init(*article, !isNegative && ItemIdEx::CanApplyFromShop(ItemId(item->ItemId)));
  } else {
    GenericItemWidget::Init(ItemId(item->ItemId), isNegative);
  }
  // The callback holds a handle and tests it, because the card may be gone by the time the item
  // has been applied.
  onApplyCallback = [self = engine::HandleOf(*this)] {
    if (self) self->UpdateItem();
  };
  MakeBindReadyAndRebindAll();
}

void Card::Init(const ShopItemDescriptor& item, AllianceShopKind kind, bool isNegative) {
  // The article is turned into a shop item first, so that Buy, Quantity and BuyPrice work as they
  // do for an item from the server.
  _item = AllianceShopKindEx::ToAllianceShopItem(item);
  _shopKind = kind;
  GenericItemWidget::Init(item, !isNegative && ItemIdEx::CanApplyFromShop(ItemId(item.Id)));
  MakeBindReadyAndRebindAll();
}

void Card::UpdateItem() {
  if (!_item) return;
  // If the manager no longer has the item, the card keeps the last one it knew, and with it a
  // price and a stock to show.
  if (auto fresh = State().AllianceShop().GetShopItem(_item->ItemId.Value())) _item = fresh;
  SetCount(State().Inventory().Get(_item->ItemId.Value()));
  RebindAll();
}

std::string Card::Quantity() const { return _item ? std::to_string(_item->Quantity) : std::string(); }

std::string Card::BuyPrice() const {
  return DataFormatEx::ToCommaString(AllianceShopKindEx::GetItemPrice(_item, _shopKind));
}

void Card::Buy() {
  if (!_item) return;
  const std::uint64_t price = AllianceShopKindEx::GetItemPrice(_item, _shopKind);
  // The points are read at the tap, not when the card was filled, so points spent since then
  // count. Exactly enough passes: 500 points open the popup for a price of 500, 499 bring the
  // notice.
  if (State().AllianceShop().GetPoints(_shopKind) < price) {
    WidgetServices::OpenPopup(PopupId::OkDialogPopUp,
                              OkContent::Data{.content = LocalizationTerms::Get("AllianceShopNotEnoughPopUp")});
    return;
  }
  WidgetServices::OpenPopup(PopupId::AllianceShopItemPopup, AllianceShopItemContent::Data{_item, _shopKind});
}

// ---- A history row.

using Row = AllianceShopHistoryWidget;

void Row::Describe(engine::Members<Row>& members) {
  members.Field("_item", &Row::_item)
      .Property("UserName", &Row::UserName)
      .Property("UserInfo", &Row::UserInfo)
      .ForCode()
      .Property("AllianceBanner", &Row::AllianceBanner)
      .ForCode()
      .Property("IsInAlliance", &Row::IsInAlliance)
      .Property("IsAdded", &Row::IsAdded)
      .ForCode()
      .Property("AllianceTag", &Row::AllianceTag)
      .Property("ItemsCount", &Row::ItemsCount)
      .Property("TimeUtc", &Row::TimeUtc)
      .Action("OnUserInfoClick", &Row::OnUserInfoClick);
}

void Row::Init(const Ref<AllianceShopEvent>& historyEvent) {
  // A null event leaves the row as it was, so a reused row would keep its former entry.
  if (!historyEvent) return;
  _event = historyEvent;
  Ref<ShopItemDescriptor> article;
  if (_item) {
    if (Game::HasData() && Game::Data().TryGetShopItemById(historyEvent->ItemId.Value(), article) && article) {
      _item->Init(*article, false);
    } else {
      _item->Init(ItemId(historyEvent->ItemId), false);
    }
    // The item's widget is bound separately from the row, so each of the two needs its own rebind.
    _item->MakeBindReadyAndRebindAll();
  }
  MakeBindReadyAndRebindAll();
}

void Row::OnUserInfoClick() {
  if (_event && _event->User) UserInfoEx::ShowInfo(_event->User);
}

std::string Row::UserName() const {
  return _event && _event->User ? DataFormatEx::ToNoBreakSpaces(_event->User->UserName.Value()) : std::string();
}

Ref<AllianceBanner> Row::AllianceBanner() const {
  return IsInAlliance() ? _event->User->AllianceInfo->AllianceBanner : nullptr;
}

// The banner and the tag follow the event, user and alliance pointers without further tests; this
// check is what keeps them from a null one.
bool Row::IsInAlliance() const { return _event && _event->User && _event->User->AllianceInfo; }

std::string Row::AllianceTag() const {
  // The tag comes in its brackets already: bracketing it again would read "[[OAK]]".
  return IsInAlliance() ? AllianceEx::GetTag(*_event->User->AllianceInfo) : std::string();
}

std::string Row::ItemsCount() const { return _event ? std::to_string(_event->Quantity) : std::string(); }

std::string Row::TimeUtc() const {
  if (!_event) return {};
  // The text is formatted twice. The first pass puts the localized term inside the colour tag, and
  // the term's own {0} is still there for the second pass to fill with the date: "Added {0}"
  // becomes a coloured "Added {0}", then a coloured "Added" with the time.
  const std::string wrapped =
      _event->IsAddedOrBought
          ? Format("<color=#B9D35DFF>{0}</color>", LocalizationTerms::Get("AllianceStoreHistoryTimeAdded"))
          : Format("<color=#BD543FFF>{0}</color>", LocalizationTerms::Get("AllianceStoreHistoryTimePurchased"));
  return Format(wrapped, DataFormatEx::ToDateTimeString(_event->TimeOfEventTicks, Game::State().TimeZone()));
}

// ---- The shop's and the store's list.

using Store = AllianceStoreTab;

void Store::Describe(engine::Members<Store>& members) {
  members.Base<Tab>()
      .Property(
          "_kind", [](const Store& self) { return static_cast<std::int32_t>(self._kind); },
          [](Store& self, std::int32_t kind) { self._kind = static_cast<AllianceShopKind>(kind); })
      .ForCode()
      .Field("_infiniteScroll", &Store::_infiniteScroll)
      .Field("_itemTemplate", &Store::_itemTemplate)
      .Field("_contentPanelTemplate", &Store::_contentPanelTemplate)
      .Field("_toggleGroup", &Store::_toggleGroup)
      .Property("Points", &Store::Points)
      .Property("PointName", &Store::PointName)
      .Property("TabKind", [](const Store& self) { return static_cast<std::int32_t>(self.TabKind()); })
      .ForCode()
      .Property("NoItems", &Store::NoItems)
      .Property("Filter", &Store::Filter, &Store::SetFilter)
      .Property("ShowOnlyExistsItems", &Store::ShowOnlyExistsItems, &Store::SetShowOnlyExistsItems)
      .ForCode()
      .Action("SwitchExistsFilterState", &Store::SwitchExistsFilterState)
      .ForCode()
      .Action("CategoryClick", &Store::CategoryClick);
}

static std::string_view ShopItemIdOf(const AllianceShopItem& item) { return item.ItemId.Value(); }

Store::AllianceStoreTab() : _data(ShopItemIdOf) {}

// A copy takes the kind and the scene references only. Rows, filter and flags start afresh, and
// the row list is again given the function that reads an item's id as its key.
Store::AllianceStoreTab(const AllianceStoreTab& other)
    : Tab(other),

      _kind(other._kind),
      _infiniteScroll(other._infiniteScroll),
      _itemTemplate(other._itemTemplate),
      _contentPanelTemplate(other._contentPanelTemplate),
      _toggleGroup(other._toggleGroup),
      _data(ShopItemIdOf) {}

// The shop text is a list parted by semicolons, and a whole piece must equal the key. With the
// text "a;bc;" the key "bc" matches the second piece, while "b" matches none. Empty pieces are
// skipped.
bool Store::InCategory(const ShopItemDescriptor& item, CategoryKind category) {
  const std::string key = ShopFilter(ShopKind::ItemStore, static_cast<int>(category));
  std::string_view text = item.Shop.Value();
  while (!text.empty()) {
    const auto end = text.find(';');
    const std::string_view piece = text.substr(0, end);
    if (!piece.empty() && piece == key) return true;
    // The last piece has no semicolon after it. Without this break, npos + 1 would wrap to 0,
    // nothing would be cut off and the loop would never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return false;
}

bool Store::AvailableToShow(const std::any&) const {
  if (_kind == AllianceShopKind::Shop) return true;
  // The Store stays hidden until the player's starting info is there to read the roles from. One
  // of the two roles is enough, whatever others the player has.
  if (!Game::HasState() || !Game::State().StartUserInfo()) return false;
  const auto& roles = Game::State().StartUserInfo()->AllianceMemberRoles;
  return std::ranges::any_of(roles, [](std::int32_t role) {
    return role == static_cast<std::int32_t>(AllianceMemberRole::TreasurerRole) ||
           role == static_cast<std::int32_t>(AllianceMemberRole::ChiefRole);
  });
}

void Store::Open() { OpenWindow({}); }

void Store::OpenOnMaterialsChest() {
  // Both flags must be set before the window opens, since ActivateCore reads the scroll request
  // when the tab is activated and clears it afterwards.
  _showOnlyExistsItems = false;
  _needScrollToMaterialsChest = true;
  OpenWindow({});
}

std::string Store::Points() const {
  return DataFormatEx::ToCommaString(AllianceShopKindEx::GetUserPoints(State(), _kind));
}

std::string Store::PointName() const { return Format("{0}:", AllianceShopKindEx::PointName(_kind)); }

void Store::SetFilter(std::int32_t index) {
  // Toggles count from 0 and categories from 1, so index 2 becomes 3, Boosts. Choosing the current
  // category again returns early and so does not send the list back to its top.
  const auto wanted = static_cast<CategoryKind>(index + 1);
  if (wanted == _filter) return;
  _filter = wanted;
  FillItemsList(true);
}

void Store::SetShowOnlyExistsItems(bool value) {
  _showOnlyExistsItems = value;
  FillItemsList(false);
}

void Store::SwitchExistsFilterState() { SetShowOnlyExistsItems(!_showOnlyExistsItems); }

std::function<void()> Store::CategoryClick(const std::string& index) {
  // The index is parsed once, when the tap's function is made, and std::stoi throws there if the
  // text is not a number. The tap goes through the toggle group when there is one, so that the
  // buttons follow, and straight to SetFilter otherwise.
  const std::int32_t at = std::stoi(index);
  return [self = engine::HandleOf(*this), at] {
    if (!self) return;
    if (self->_toggleGroup) {
      self->_toggleGroup->SwitchTo(at);
    } else {
      self->SetFilter(at);
    }
  };
}

void Store::ActivateCore(const std::any&) {
  auto& shop = State().AllianceShop();
  shop.UpdateShopItems();
  // The listeners live as long as the activation, which is why they may capture a bare this. A
  // change of items refills the list without asking for the top, so a reply does not throw the
  // player back while he scrolls.
  shop.ListenOnPrestigePoinsChanged(Activation(), [this] { RaisePropertyChanged("Points"); });
  shop.ListenOnShopItemsChanged(Activation(), [this] {
    FillItemsList(false);
    RaisePropertyChanged("Points");
  });
  State().Inventory().OnListenInventoryChanged(Activation(),
                                               [this](const Ref<InventoryItems>&) { RaisePropertyChanged("Points"); });
  if (_needScrollToMaterialsChest) {
    if (_toggleGroup) _toggleGroup->SwitchToDelayed(0);
    // The filter is set directly, because SetFilter would refill from the top and lose the scroll
    // target. A later SetFilter(0) from the delayed toggle finds Treasure already chosen and
    // changes nothing. A chest that is not in the list gives a negative index, which is raised to
    // 0, the top.
    _filter = CategoryKind::Treasure;
    FillItemsList(false);
    if (_infiniteScroll) _infiniteScroll->RefreshContent(std::max(0, _data.IndexOf(MaterialChestIds.front())));
    _needScrollToMaterialsChest = false;
  } else {
    FillItemsList(true);
  }
  MakeBindReadyAndRebindAll();
}

void Store::FillItemsList(bool reset) {
  std::vector<Ref<AllianceShopItem>> rows;
  for (const auto& item : AllianceShopKindEx::GetItems(State(), _kind)) {
    if (!item) continue;
    // An item without an article has no shop text to tell its category, so it is shown in none.
    // The rows must be replaced before Refresh, since the scroll reads its count and rows from
    // them.
    const auto article = AllianceShopKindEx::ToShopItemDescriptor(*item);
    if (article && InCategory(*article, _filter)) rows.push_back(item);
  }
  _data.Reset(std::move(rows));
  Refresh(reset);
  RaisePropertyChanged("NoItems");
}

void Store::Refresh(bool fromTop) {
  if (!_infiniteScroll) return;
  if (fromTop) {
    _infiniteScroll->RefreshContent(0);
  } else {
    _infiniteScroll->RefreshContent();
  }
}

void Store::SelectLoot(const Ref<AllianceShopItem>& item) {
  // A materials chest never opens its contents in the list. For other items the refresh is needed
  // because the contents take a row of their own and so change the number of rows.
  if (!item || IsMaterialChest(item->ItemId.Value())) return;
  _data.Toggle(item);
  Refresh(false);
}

// The scroll passes the type that GetItemType gave for this index, and a view to reuse or none. A
// view is refilled, otherwise a template is cloned under the scroll's content. If the template is
// missing, the view is handed back untouched, even when it is empty.
engine::Handle<engine::SceneObject> Store::GetListItem(int index, int itemType,
                                                       const engine::Handle<engine::SceneObject>& view) {
  const auto parent = _infiniteScroll ? _infiniteScroll->content : engine::Handle<engine::SceneObject>();
  // Anchors at 0 and 1 with no extra width make the row as wide as its parent: in a parent 600
  // wide it gets 600 * (1 - 0) + 0 = 600. The vertical anchors stay and the height is given
  // outright.
  const auto place = [](const engine::Handle<engine::SceneObject>& row, float height) {
    auto& rect = row->Transform();
    rect.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
    rect.SetSizeDelta({0, height});
  };
  if (itemType == 1) {
    if (!_contentPanelTemplate || !_data.Selected()) return view;
    auto row = view ? view : engine::SceneCloner::Clone(_contentPanelTemplate->Object(), parent);
    // The contents row has an empty entry in the data, so the chest is taken from the selection
    // and not from the index. The row's height follows the number of the chest's slots.
    const std::string id(_data.Selected()->ItemId.Value());
    if (Game::Data().HasLootContainer(id)) {
      const auto loot = Game::Data().GetLootContainer(id);
      if (auto panel = row->GetComponent<WidgetContentPanel>()) panel->Show(*loot);
      place(row, WidgetContentPanel::RowHeight(loot->Slots.size()));
    }
    return row;
  }
  if (!_itemTemplate) return view;
  auto row = view ? view : engine::SceneCloner::Clone(_itemTemplate->Object(), parent);
  place(row, _itemTemplate->Object().Transform().Size().y);
  // The index must lie within the rows, as nothing checks it here; the scroll gets its limit from
  // GetItemCount.
  const auto& item = _data.Rows()[static_cast<std::size_t>(index)];
  if (auto card = row->GetComponent<AllianceItemWidget>()) {
    card->Init(item, _kind, false);
    card->SetBuyVisible(true);
    // The card's init drops the tap it was given last, so a reused card is given its tap again; it reads the item
    // the card shows at the time.
    card->AddClick(card->Existence(), [self = engine::HandleOf(*this), card] {
      if (!self || !card || !card->ShopItem()) return;
      if (ItemId(card->ShopItem()->ItemId).Kind() == ItemKind::Loot) self->SelectLoot(card->ShopItem());
    });
    // Init has already bound the card, so what was set after it needs another rebind to show.
    card->RebindAll();
  }
  return row;
}

// ---- The history.

using History = AllianceShopHistoryTab;

void History::Describe(engine::Members<History>& members) {
  members.Base<Tab>()
      .Field("_infiniteScroll", &History::_infiniteScroll)
      .Field("_addedTemplate", &History::_addedTemplate)
      .Field("_boughtTemplate", &History::_boughtTemplate)
      .Property("NoHistory", &History::NoHistory);
}

void History::ActivateCore(const std::any&) {
  auto& shop = State().AllianceShop();
  shop.GetHistory();
  _events.clear();
  // What the manager already holds is shown at once; the listener replaces it whenever the history
  // changes.
  Fill(shop.History());
  shop.ListenOnShopHistoryChanged(Activation(),
                                  [this](const std::vector<Ref<AllianceShopEvent>>& events) { Fill(events); });
}

void History::OnClose() {
  // The next showing starts from the newest event again. Fills that come while the tab stays open
  // do not ask for the top a second time.
  _refreshOnNextFill = true;
  Tab::OnClose();
}

void History::Fill(const std::vector<Ref<AllianceShopEvent>>& events) {
  // The reply's last event first.
  _events.assign(events.rbegin(), events.rend());
  RefreshFromTheStartOnce(_infiniteScroll, _refreshOnNextFill);
  MakeBindReadyAndRebindAll();
}

// Type 0 is an entry that was added, type 1 one that was bought. An index out of range or a null
// event counts as bought, so the lookup never reads past the list.
int History::GetItemType(int index) {
  return index >= 0 && static_cast<std::size_t>(index) < _events.size() && _events[index] &&
                 _events[index]->IsAddedOrBought
             ? 0
             : 1;
}

engine::Handle<engine::SceneObject> History::GetListItem(int index, int itemType,
                                                         const engine::Handle<engine::SceneObject>& view) {
  // The two types are cloned from different templates, so a reused view has to be of the same type
  // as the entry it is filled with.
  const auto& prototype = itemType == 0 ? _addedTemplate : _boughtTemplate;
  if (!prototype) return view;
  auto row =
      view ? view
           : engine::SceneCloner::Clone(prototype->Object(), _infiniteScroll ? _infiniteScroll->content
                                                                             : engine::Handle<engine::SceneObject>());
  auto& rect = row->Transform();
  rect.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
  rect.SetSizeDelta({0, prototype->Object().Transform().Size().y});
  if (auto widget = row->GetComponent<AllianceShopHistoryWidget>())
    widget->Init(_events[static_cast<std::size_t>(index)]);
  return row;
}

// ---- The quantity popup.

using QuantityPopup = AllianceShopItemContent;

void QuantityPopup::Describe(engine::Members<QuantityPopup>& members) {
  members.Base<PopupContent>()
      .Field("_card", &QuantityPopup::_card)
      .Field("_slider", &QuantityPopup::_slider)
      .Property("ItemsSummCost", &QuantityPopup::ItemsSummCost)
      .Property("ShowBuyButton", &QuantityPopup::ShowBuyButton)
      .Property("SumPrice", &QuantityPopup::SumPrice)
      .ForCode()
      .Property("ShopKind", [](const QuantityPopup& self) { return static_cast<std::int32_t>(self.ShopKind()); })
      .ForCode()
      .Property("Quantity", &QuantityPopup::Quantity)
      .ForCode()
      .Action("BuyAllianceShopItem", &QuantityPopup::BuyAllianceShopItem);
}

void QuantityPopup::Show(const std::any& data) {
  const auto* given = std::any_cast<Data>(&data);
  // Other data, or data without an item, end here before the base Show, so the popup does not
  // appear.
  if (!given || !given->item) return;
  _data = *given;
  // Points and price are read once per showing; the limit, the sum and the button all work from
  // these same two numbers.
  _points = AllianceShopKindEx::GetUserPoints(State(), _data.kind);
  _price = AllianceShopKindEx::GetItemPrice(_data.item, _data.kind);
  // The division rounds down: 1250 points at a price of 300 give 4, since 5 would cost 1500. A
  // price of 0 is kept out of the division and allows one item.
  _max = _price == 0 ? 1 : _points / _price;
  // Only buying is held to the stock: of those 4, a limited item with 3 left allows 3. In the
  // Store the player adds to the stock, so it sets no limit.
  if (_data.kind == AllianceShopKind::Shop && _data.item->IsLimited) _max = std::min(_max, _data.item->Quantity);
  if (const auto article = AllianceShopKindEx::ToShopItemDescriptor(*_data.item)) {
    title = ItemIdEx::GetLocalizedName(Game::Data(), ItemId(_data.item->ItemId));
    if (_card) {
      _card->SetAutoApply(false);
      _card->Init(*article, false);
      _card->SetBuyVisible(false);
      _card->MakeBindReadyAndRebindAll();
    }
  }
  if (_slider) {
    // The slider starts at 1, or at 0 when not even one can be paid for: 200 points at 300 give a
    // limit of 0.
    _slider->Init(_max, 0, 0, std::min<std::uint64_t>(1, _max));
    // Cost and button are computed from the slider, so each move rebinds the popup. The
    // subscription ends with the showing, and so does not pile up when the popup is shown again.
    _slider->OnValueChanged(Showing(), [self = engine::HandleOf(*this)](std::uint64_t, std::int64_t, const auto&) {
      if (self) self->RebindAll();
    });
    _slider->MakeBindReadyAndRebindAll();
  }
  PopupContent::Show(data);
  MakeBindReadyAndRebindAll();
}

std::uint64_t QuantityPopup::Count() const { return _slider ? _slider->Value() : 0; }

// While the slider stays within its limit, the product is at most the points, so it cannot
// overflow.
std::uint64_t QuantityPopup::SumPrice() const { return Count() * _price; }

// Without points there is no button, even when the sum is 0.
bool QuantityPopup::ShowBuyButton() const { return _points > 0 && _points >= SumPrice(); }

std::string QuantityPopup::Quantity() const {
  return _data.item ? std::to_string(_data.item->Quantity) : std::string();
}

std::string QuantityPopup::ItemsSummCost() const {
  const std::uint64_t sum = SumPrice();
  const std::string amount = DataFormatEx::ToCommaString(sum);
  // The sum is gold under the same test that shows the button and pale otherwise, so the two
  // agree.
  const std::string colored = _points > 0 && _points >= sum ? Format("<color=#DFB961FF>{0}</color>", amount)
                                                            : Format("<color=#F1E2B4FF>{0}</color>", amount);
  const char* term = _data.kind == AllianceShopKind::Store ? "AllianceStoreAddText" : "AllianceStoreBuyText";
  return Format(LocalizationTerms::Get(term), colored);
}

void QuantityPopup::BuyAllianceShopItem() {
  // A count of 0 sends nothing and only closes the popup. After a request the popup closes without
  // waiting for the answer.
  if (Count() > 0 && _data.item)
    AllianceShopKindEx::BuyItems(State(), _data.kind, std::string(_data.item->ItemId.Value()), Count());
  CloseSelf();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AllianceItemWidget)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceShopHistoryWidget)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceStoreTab)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceShopHistoryTab)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceShopItemContent)
