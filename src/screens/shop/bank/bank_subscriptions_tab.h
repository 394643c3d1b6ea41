// BankSubscriptions_Tab: the bank's subscription offers, one card each in a recycling list, and above them, while
// the player holds a subscription, the panel of the one whose reward comes first, with its time and the button that
// takes every held subscription's reward. A held subscription's card takes its reward; another one's card buys it.
// Each fill asks the server for the player's subscriptions; the tab fills at its first activation, after each reward
// taken and once three frames after it first starts. An empty list shows its empty state, with no card left over.
#pragma once

#include <any>
#include <optional>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "protocol/forward.h"
#include "screens/shop/bank/bank_card_list.h"
#include "screens/shop/bank/bank_subscription_item_view.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"

namespace orbisk {

class InfiniteScroll;

class BankSubscriptions_Tab : public AnItemsTab, public IContentFiller {
 public:
  static void Describe(engine::Members<BankSubscriptions_Tab>& members);

  BankSubscriptions_Tab() = default;
  BankSubscriptions_Tab(const BankSubscriptions_Tab& other)
      : AnItemsTab(other),
        _infiniteScroll(other._infiniteScroll),
        _itemTemplate(other._itemTemplate),
        rectScroolView(other.rectScroolView),
        sizeTopPanel(other.sizeTopPanel) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<BankSubscriptionItemView> _itemTemplate;
  engine::Handle<engine::SceneObject> rectScroolView;
  float sizeTopPanel = 125;

  void PopulateItems();
  void UpdateOffers();
  void RefreshContent(int index);
  void TakeAllReward();
  void OnCLickOffer(const SubsciprionOfferFullData& entry);

  bool isActiveTopPanel() const { return currentActiveSubscription.has_value(); }
  bool IsCanTakeRewad() const;
  std::string TimerRecoverReward() const;
  bool IsEmpty() const { return _filled && !_waiting && _data.empty(); }
  bool IsLoading() const { return !_filled || _waiting; }
  const std::vector<Ref<BankOffer>>& Data() const noexcept { return _data; }
  const BankCardList& Cards() const noexcept { return _cards; }

  std::uint32_t GetCompletedNotificationsCount() const override;

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_data.size()); }
  int GetItemType(int) override { return 1; }

  void OnClose() override;

  std::optional<SubsciprionOfferFullData> currentActiveSubscription;
  std::optional<std::vector<SubsciprionOfferFullData>> allCurrentActiveSubscriptions;

 protected:
  void ActivateCore(const std::any& data) override;
  void OnStart() override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void Fill(const Ref<SubscriptionResponse>& reply);
  engine::Routine RepopulateLater();

  std::vector<Ref<BankOffer>> _data;
  BankCardList _cards;
  bool _filled = false;
  bool _waiting = false;
};

}  // namespace orbisk
