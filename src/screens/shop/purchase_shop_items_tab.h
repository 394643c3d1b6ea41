// PurchaseShopItemsTab: the one tab of the item shop. Each opening serves one purpose, named by the type of the
// record it is opened with (ui/navigation/shop_navigation.h): a shop kind, a missing resource, the missing items of
// an order, a boost category, a running timer, one of the player's marches, or a gem to take out of a piece of
// equipment. It lists shop articles as item cards, to buy for gold, buy and use at once, or use when owned, and
// leaves by itself once what it was opened for is done (the items owned, the timer or march over, the gem out).
//
// Every reply is owned by the activation that sent it; a refused buy, use or speed-up shows the reply's error.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/lists/an_items_tab.h"
#include "ui/navigation/shop_navigation.h"

namespace orbisk {

class GenericItemWidget;
class GenericBoostTimerWidget;

class PurchaseShopItemsTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<PurchaseShopItemsTab>& members);

  engine::Handle<GenericItemWidget> _itemTemplate;
  engine::Handle<GenericBoostTimerWidget> _boostTimerWidget;
  // The row of the served timer or march, shown above the cards.
  engine::Handle<engine::SceneObject> _timerPanel;
  std::string _headerKeyResources, _headerKeyTimeBoosts, _headerKeyXp, _headerKeyEnergy, _headerKeyVipPoints,
      _headerKeyVipTime, _headerKeyGemCutter;

  ShopKind ShopItemsKind() const noexcept { return _shopKind; }
  bool ShowRequirementsPanel() const;
  Collection ResourceRequirements() const;
  // One row of the requirements panel: the item's name and how many of the needed the player has.
  void SetupResourceRequirement(CollectionRow row);
  bool IsXpShop() const noexcept { return _shopKind == ShopKind::Xp; }
  bool IsEnergyShop() const noexcept { return _shopKind == ShopKind::Energy; }
  bool IsVipShop() const noexcept { return _shopKind == ShopKind::VipPoints || _shopKind == ShopKind::VipTime; }
  std::string XpCurrentLevel() const;
  std::string XpNextLevel() const;
  std::string XpPoints() const;
  float XpProgress() const;
  std::string EnergyPoints() const;
  float EnergyProgress() const;
  bool IsInVipStatus() const;
  std::string VipCurrentLevel() const;
  std::string VipNextLevel() const;
  std::string VipPoints() const;
  float VipPointsProgress() const;
  std::string VipStatusTimer(const std::string& term) const;
  // The points still missing to the next level, in the format of `formatKey`.
  std::string GetFormattedVipPointsLeft(const std::string& formatKey) const;
  bool HasTimer() const noexcept { return _timer.has_value(); }
  std::string TimerTitle() const;
  std::string TimerLeft() const;
  float TimerProgress() const;
  bool IsEmpty() const;

  const std::vector<Ref<ShopItemDescriptor>>& Listed() const noexcept { return _listed; }

  PurchaseShopItemsTab() = default;
  PurchaseShopItemsTab(const PurchaseShopItemsTab& other);

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
  // The served timer's row counts down.
  void OnUpdate() override;

 private:
  enum class CardKind { Ordinary, Landmark, Knife, Time, March, Booster };

  void HangCardsFromTop();
  void BuildList();
  void List(CardKind kind, std::vector<Ref<ShopItemDescriptor>> articles);
  void ListTimeBoosts(const TimerId& timer);
  void ListMarch(bool lookUp);
  void ListMissing();
  void ListGemKnives(const GemExtractData& gem);
  void ListBoosters(BoostKind category);
  void SetUpCard(GenericItemWidget& card, CardKind kind, const Ref<ShopItemDescriptor>& article);
  void SetTitle();
  void Subscribe();
  void OnInventoryChanged(const Ref<InventoryItems>& changed);
  void OnRequirementChanged(const Ref<InventoryItems>& changed);
  void CheckMarch(const Ref<MarchInfo>& march);
  void BoostTimer(const ItemId& card);
  void TrackBoost(const ItemId& card, const TimerId& timer);
  void BoostMarch(const ItemId& card);
  void Extract(const ItemId& knife);
  void Leave();
  const Ref<TimerInfo> ServedTimer() const;

  ShopKind _shopKind = ShopKind::None;
  std::any _activateData;
  std::optional<MarchState> _lastMarchState;
  std::optional<TimerId> _timer;
  Ref<MarchId> _march;
  MissingItems _requirements;
  std::vector<Ref<ShopItemDescriptor>> _listed;
  // Whether this activation named the window yet: a list built again names it no more, so that a window that shows
  // the tab in a panel of its own (the PC doll) keeps the title it gave itself.
  bool _titled = false;
  uint64_t _iniTimerSecondsToFinish = 0;
  // The whole seconds the timer's row was last told.
  std::optional<std::uint64_t> _shownSeconds;
};

}  // namespace orbisk
