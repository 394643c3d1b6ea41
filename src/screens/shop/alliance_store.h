// The alliance's shop, in one window of three tabs: the Shop, where a member buys for his loyalty points; the
// history of what was stocked and bought, newest first; and the Store, where the treasurer or the chief stocks
// limited items for the alliance's prestige points (the others do not see that tab). Both lists go by the item
// store's categories (an article's shop text holds the exact token of the category) and open a chest's contents
// under it. A card's buy opens the quantity popup, whose slider stops at what the points pay for (and, in the Shop,
// at the stock of a limited item).
//
// AllianceShopKindEx: what differs between the two sides: the points, their name, the title, the items, the price
// and the request that buys.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "screens/shop/item_store_tabs.h"
#include "state/alliance_shop_kind_ex.h"
#include "state/client_alliance_shop_manager.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/content_filler.h"
#include "ui/popup_content.h"
#include "ui/tab.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

class GoToggleGroup;
class InfiniteScroll;
class PlayerState;
class SmartSlider;
class WidgetContentPanel;

namespace AllianceShopKindEx {

std::uint64_t GetUserPoints(const PlayerState& state, AllianceShopKind kind);
std::string PointName(AllianceShopKind kind);
std::string Name(AllianceShopKind kind);
std::vector<Ref<AllianceShopItem>> GetItems(const PlayerState& state, AllianceShopKind kind);
void BuyItems(PlayerState& state, AllianceShopKind kind, const std::string& itemId, std::uint64_t count);
// None when the game data lack the article.
Ref<ShopItemDescriptor> ToShopItemDescriptor(const AllianceShopItem& item);

}  // namespace AllianceShopKindEx

// The card of an item of the shop or the store: the item, its stock, whether it is limited and its price in the
// side's points; the buy checks the points and opens the quantity popup.
class AllianceItemWidget : public GenericItemWidget {
 public:
  static void Describe(engine::Members<AllianceItemWidget>& members);

  void Init(const Ref<AllianceShopItem>& item, AllianceShopKind kind, bool isNegative);
  void Init(const ShopItemDescriptor& item, AllianceShopKind kind, bool isNegative);
  // After the item was used from the card: its stock again, and the player's count of it.
  void UpdateItem();
  void Buy();

  const Ref<AllianceShopItem>& ShopItem() const noexcept { return _item; }
  std::string Quantity() const;
  bool IsLimited() const noexcept { return _item && _item->IsLimited; }
  std::string BuyPrice() const;
  bool ApplyVisible() const { return _shopKind != AllianceShopKind::Store && GenericItemWidget::ApplyVisible(); }
  AllianceShopKind ShopKind() const noexcept { return _shopKind; }

 protected:
  bool ReadsPlayerState() const override { return true; }

 private:
  Ref<AllianceShopItem> _item;
  AllianceShopKind _shopKind = AllianceShopKind::Shop;
};

// A row of the history: who stocked or bought which item, how many and when.
class AllianceShopHistoryWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<AllianceShopHistoryWidget>& members);

  AllianceShopHistoryWidget() = default;
  AllianceShopHistoryWidget(const AllianceShopHistoryWidget& other) : BindableBehaviour(other), _item(other._item) {}

  engine::Handle<GenericItemWidget> _item;

  void Init(const Ref<AllianceShopEvent>& historyEvent);
  void OnUserInfoClick();

  std::string UserName() const;
  Ref<UserInfoCropped> UserInfo() const { return _event ? _event->User : nullptr; }
  Ref<AllianceBanner> AllianceBanner() const;
  bool IsInAlliance() const;
  bool IsAdded() const noexcept { return _event && _event->IsAddedOrBought; }
  std::string AllianceTag() const;
  std::string ItemsCount() const;
  std::string TimeUtc() const;

 private:
  Ref<AllianceShopEvent> _event;
};

class AllianceStoreTab : public Tab, public IContentFiller {
 public:
  enum class CategoryKind : std::int32_t { Treasure = 1, Resources = 2, Boosts = 3, Bonuses = 4, Military = 5 };
  static void Describe(engine::Members<AllianceStoreTab>& members);
  // Whether the article's shop text holds the category's token exactly.
  static bool InCategory(const ShopItemDescriptor& item, CategoryKind category);

  AllianceStoreTab();
  AllianceStoreTab(const AllianceStoreTab& other);

  AllianceShopKind _kind = AllianceShopKind::Shop;
  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<AllianceItemWidget> _itemTemplate;
  engine::Handle<WidgetContentPanel> _contentPanelTemplate;
  engine::Handle<GoToggleGroup> _toggleGroup;

  bool AvailableToShow(const std::any& data) const override;
  void Open();
  void OpenOnMaterialsChest();

  std::string Points() const;
  std::string PointName() const;
  AllianceShopKind TabKind() const noexcept { return _kind; }
  bool NoItems() const noexcept { return _data.Rows().empty(); }
  std::int32_t Filter() const noexcept { return static_cast<std::int32_t>(_filter) - 1; }
  void SetFilter(std::int32_t index);
  bool ShowOnlyExistsItems() const noexcept { return _showOnlyExistsItems; }
  void SetShowOnlyExistsItems(bool value);
  void SwitchExistsFilterState();
  // A category button's tap, by its toggle index.
  std::function<void()> CategoryClick(const std::string& index);
  void SelectLoot(const Ref<AllianceShopItem>& item);
  // The list's entries; an empty one stands for the opened chest's contents.
  const std::vector<Ref<AllianceShopItem>>& Data() const noexcept { return _data.Rows(); }

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_data.Rows().size()); }
  int GetItemType(int index) override { return _data.IsContentRow(index) ? 1 : 0; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void FillItemsList(bool reset);
  void Refresh(bool fromTop);

  CategoryKind _filter = CategoryKind::Treasure;
  bool _showOnlyExistsItems = true;
  bool _needScrollToMaterialsChest = false;
  ContentRowList<AllianceShopItem> _data;
};

class AllianceShopHistoryTab : public Tab, public IContentFiller {
 public:
  static void Describe(engine::Members<AllianceShopHistoryTab>& members);

  AllianceShopHistoryTab() = default;
  AllianceShopHistoryTab(const AllianceShopHistoryTab& other)
      : Tab(other),
        _infiniteScroll(other._infiniteScroll),
        _addedTemplate(other._addedTemplate),
        _boughtTemplate(other._boughtTemplate) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<AllianceShopHistoryWidget> _addedTemplate;
  engine::Handle<AllianceShopHistoryWidget> _boughtTemplate;

  bool NoHistory() const noexcept { return _events.empty(); }
  const std::vector<Ref<AllianceShopEvent>>& Events() const noexcept { return _events; }

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_events.size()); }
  int GetItemType(int index) override;

 protected:
  void ActivateCore(const std::any& data) override;
  void OnClose() override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void Fill(const std::vector<Ref<AllianceShopEvent>>& events);

  std::vector<Ref<AllianceShopEvent>> _events;
  bool _refreshOnNextFill = true;
};

class AllianceShopItemContent : public PopupContent {
 public:
  struct Data {
    Ref<AllianceShopItem> item;
    AllianceShopKind kind = AllianceShopKind::Shop;
  };
  static void Describe(engine::Members<AllianceShopItemContent>& members);

  AllianceShopItemContent() = default;
  AllianceShopItemContent(const AllianceShopItemContent& other)
      : PopupContent(other), _card(other._card), _slider(other._slider) {}

  engine::Handle<GenericItemWidget> _card;
  engine::Handle<SmartSlider> _slider;

  std::string ItemsSummCost() const;
  bool ShowBuyButton() const;
  std::uint64_t SumPrice() const;
  AllianceShopKind ShopKind() const noexcept { return _data.kind; }
  std::string Quantity() const;
  std::uint64_t SliderMax() const noexcept { return _max; }
  void BuyAllianceShopItem();

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  std::uint64_t Count() const;

  Data _data;
  std::uint64_t _price = 0;
  std::uint64_t _points = 0;
  std::uint64_t _max = 1;
};

}  // namespace orbisk
