// GenericItemWidget: the card of one item everywhere in the client: its icon, name, rarity, set and owned count, and
// the two actions of a card, buying for gold and using. A screen sets it up with the Init of its source (an id, an
// inventory entry, a report entry, a loot slot, an equipment piece, a shop article, a booster article), then sets
// the hooks and switches it needs and rebinds.
//
// Replies of Buy and Apply belong to the card's existence: they land on the card even after its screen moved on,
// never after the card is gone. A reply acts on the item that was tapped: when the card was set up again for
// another item meanwhile, the bought item is still used (without the new set-up's hooks) and the new set-up's count
// and callbacks are left alone. A refused buy or use shows the reply's error and runs none of the success hooks.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/ref.h"
#include "game/listener_list.h"
#include "model/icons/icon_preloader.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

// What the booster confirmation asks: whether a new booster may replace `boosterCard`, the one of its kind that runs
// now. `callback` is told the answer once; closing the popup otherwise tells it nothing.
struct ApplyBoosterConfirmData {
  Ref<ActiveBoosterCardData> boosterCard;
  std::function<void(bool)> callback;
};

// Whether the booster `boosterId` may be used now: yes at once unless a booster of the same boost kind with another
// value runs, in which case the player is asked first. `answer` runs at most once.
void CanApplyBoost(const std::string& boosterId, std::function<void(bool)> answer);

class GenericItemWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<GenericItemWidget>& members);
  enum class NumberUsageKind { None = 0, Count = 1, Rarity = 2 };
  // The number of rarity values, one past the highest.
  static constexpr int32_t kRarityCount = 7;

  void Init(const ItemId& id, bool negative = false);
  void Init(const GemId& gem);
  void Init(const InventoryItem& item, bool negative = false);
  void InitForReport(const InventoryItem& item, bool negative = false);
  void Init(const MaterialId& material);
  void Init(const SlotItem& slot);
  void Init(const EquipmentItem& piece);
  void Init(const ShopItemDescriptor& article, bool canApply);
  void InitBooster(const ShopItemDescriptor& article);

  void SetCount(uint64_t count);
  void SetCountVisible(bool visible);
  void SetRecommended(bool recommended);
  void UpdateItem();
  void Buy();
  void Apply();
  void OnWidgetButtonClick();
  std::any GetTutorialValue() const;
  // Until `lifetime` or the card ends (none for a lifetime that has ended already); Remove drops the newest.
  void AddClick(const Lifetime& lifetime, std::function<void()> handler);
  void RemoveNewestClick();
  // Kinds a card may use without a hook.
  static bool IsItemApplyable(ItemKind kind);

  bool BuyVisible() const;
  void SetBuyVisible(bool visible) noexcept { _buyVisible = visible; }
  bool AutoApply() const;
  void SetAutoApply(bool autoApply) noexcept { _autoApply = autoApply; }
  bool IsNamePreviewOpened() const noexcept { return _isNamePreviewOpened; }
  void SetNamePreviewOpened(bool opened);
  bool IsNegative() const noexcept { return _isNegative; }
  bool ApplyVisible() const;
  bool BuyOrApplyVisible() const { return _buyVisible || ApplyVisible(); }
  bool HaveCountVisible() const noexcept { return !_hideHaveCount; }
  // The words before the owned count on a card; none when there is no count to follow them.
  std::string HaveCountLabel() const;
  IconPreloader::Sprite ItemIcon() const;
  IconPreloader::Sprite ItemCategoryIcon() const;
  std::string ItemValue() const;
  // The amount the id names, over a picture that the amounts share; empty for a picture of its own.
  std::string PictureAmount() const;
  virtual std::string HaveCount() const;
  bool IsSetItem() const;
  std::string Name() const;
  Ref<SetDescriptor> Set() const;
  std::string SetName() const;
  int32_t SetRarity() const;
  std::string RarityName() const;
  std::string Description() const;
  std::string SetDescription() const;
  std::string BuyPrice() const;
  bool HaveRarity() const noexcept { return _numberUsage == NumberUsageKind::Rarity; }
  ItemRarityKind Rarity() const;
  ItemKind CurrentItemKind() const;
  ItemRarityKind ItemRarity() const { return Rarity(); }
  bool IsSetItemAbsentInInventory() const;
  std::string RewardCount() const;
  bool ShowRecomendedFrame() const noexcept { return _isRecommended; }

  const std::optional<ItemId>& Item() const noexcept { return _itemId; }
  const std::string& HaveCountText() const noexcept { return _haveCount; }
  uint64_t GoldPrice() const noexcept { return _goldPrice; }
  bool CanApply() const noexcept { return _canApply; }
  NumberUsageKind NumberUsage() const noexcept { return _numberUsage; }

  bool preferSmallIcon = false;
  // Set in the template where the card has the room to give its description on as many lines as it takes; elsewhere
  // the description keeps to one line.
  bool wholeDescription = false;
  std::string shopItemId;
  std::function<void(const ItemId&)> applyAction;
  std::function<void(const ItemId&)> buyAction;
  std::function<void(const ItemId&)> buyAndApplyAction;
  std::function<void()> onApplyCallback;
  Ref<GemId> gemId;

 protected:
  // Runs a set-up step; an error is logged and leaves the card as far as it got.
  template <class F>
  void Guarded(const char* what, F&& step);

 private:
  void Identity(const ItemId& id, bool negative);
  void FromInventory(const InventoryItem& item, bool negative, bool forReport);
  // The built-in use of `id`, without the set-up's hooks; its reply refreshes the card only while the card still
  // shows the set-up it was tapped on.
  void ApplyBuiltIn(const ItemId& id);
  void SendApply(const ItemId& id);
  bool Shows(uint64_t setup, const ItemId& id) const { return _setup == setup && _itemId && *_itemId == id; }
  bool HasApplyHook() const;
  Ref<EquipmentDescriptor> Equipment() const;

  std::string _haveCount;
  // The count is an amount given or taken (a loot slot, a report's entry), not what the player owns.
  bool _countIsAmount = false;
  // The inventory entry the count is read under: the full id, the article's id, or "Drafts".
  std::string _countId;
  // Grows with each set-up, so that a late reply can tell whether the card moved on.
  uint64_t _setup = 0;
  bool _hideHaveCount = false;
  std::optional<ItemId> _itemId;
  uint64_t _goldPrice = 0;
  bool _buyVisible = false;
  bool _canApply = false;
  NumberUsageKind _numberUsage = NumberUsageKind::None;
  bool _isNegative = false;
  bool _autoApply = false;
  bool _neededUserConfirm = false;
  bool _isNamePreviewOpened = false;
  bool _isRecommended = false;
  ListenerList<> _click{"Exception while telling a card's tap: {0}"};
  std::vector<std::shared_ptr<LifetimeDefinition>> _clickLifetimes;
};

}  // namespace orbisk
