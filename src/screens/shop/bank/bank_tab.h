// Bank_Tab: the bank's offers, one card each in a recycling list, with the refresh strip above them. A card buys its
// offer (BankPurchase) and unfolds its contents. The offers are taken again at every change of the bank's offers
// while the tab shows. A refresh asks the server for a new set at most once in 10 seconds; a freshly made tab allows
// none for its first 10 seconds. An empty set shows the list's empty state, with no card left over from before.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "gamedata/local_ticks.h"
#include "model/text/rich_text.h"
#include "protocol/forward.h"
#include "screens/shop/bank/bank_card_list.h"
#include "screens/shop/bank/bank_refresh_pause.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"

namespace orbisk {

class BankUpdateOffersItem;
class BundleOfferView;
class InfiniteScroll;

class Bank_Tab : public AnItemsTab, public IContentFiller {
 public:
  static void Describe(engine::Members<Bank_Tab>& members);

  Bank_Tab() = default;
  Bank_Tab(const Bank_Tab& other)
      : AnItemsTab(other),
        _infiniteScroll(other._infiniteScroll),
        _itemTemplate(other._itemTemplate),
        _updateStrip(other._updateStrip) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<BundleOfferView> _itemTemplate;
  engine::Handle<BankUpdateOffersItem> _updateStrip;

  void PopulateItems();
  void UpdateOffers();
  void RefreshContent(int index);

  bool IsRefreshEnabled() const;
  RichText RefreshWillEnabledText() const;
  bool IsEmpty() const;
  bool IsLoading() const;
  const std::vector<Ref<BankOffer>>& Data() const noexcept { return _data; }
  const BankCardList& Cards() const noexcept { return _cards; }

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_data.size()); }
  int GetItemType(int) override { return 1; }

  void OnClose() override;

 protected:
  void ActivateCore(const std::any& data) override;
  void OnStart() override;
  bool ReadsPlayerState() const override { return true; }

 private:
  engine::Routine RepopulateLater();
  // The cards show the very offer records that the manager lists now.
  bool ShowsCurrentOffers() const;

  std::vector<Ref<BankOffer>> _data;
  void RaiseRefreshChanged() const;

  mutable BankRefreshPause _refresh;
  bool _updating = false;
  bool _populated = false;
  BankCardList _cards;
};

}  // namespace orbisk
