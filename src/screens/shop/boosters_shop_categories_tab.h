// BoostersShopCategoriesTab: the boosters shop, one expandable row per boost kind in a recycling list, the kinds with
// a running booster first. A row shows the kind, the boosters of it owned and the running one with its time; opened,
// it lists the kind's booster cards, each of which buys and uses, or uses, a booster after the question whether it may
// replace the running one. Only one row is open; opening one brings it to the top of the list a frame later. Each
// start or end of a booster rebuilds the list, which keeps the row just used in view at its new place; a change of the
// boosters held redraws the rows where they stand, so that their counts follow it whichever comes first.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"
#include "ui/lists/scroll_position.h"

namespace orbisk {

class GenericItemWidget;
class InfiniteScroll;
class PlayerState;

class BoostersShopCategoriesItem : public BindableBehaviour {
 public:
  using Action = std::function<void(std::int32_t, BoostKind)>;
  static void Describe(engine::Members<BoostersShopCategoriesItem>& members);
  static constexpr float kCollapsedHeight = 300;
  static constexpr float kCardHeight = 318;

  BoostersShopCategoriesItem() = default;
  BoostersShopCategoriesItem(const BoostersShopCategoriesItem& other)
      : BindableBehaviour(other),
        _itemsContainer(other._itemsContainer),
        _boostItemTemplate(other._boostItemTemplate) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<GenericItemWidget> _boostItemTemplate;

  void Init(std::int32_t itemIndex, BoostKind item, bool isOpened, Action openCategoryAction, Action applyBoostAction);
  bool CategoryIsOpened() const noexcept { return _categoryIsOpened; }
  void SetCategoryIsOpened(bool opened);
  bool IsDetailInfoOpen() const noexcept { return _categoryIsOpened; }
  bool IsHaveItems() const noexcept { return _isHaveItems; }
  bool CanOpen() const noexcept { return _isHaveItems && !_categoryIsOpened; }
  void OpenCategory();
  float GetItemSize() const;

  IconPreloader::Sprite CategoryIcon() const;
  IconPreloader::Sprite CatgoryBackground() const;
  std::string CategoryName() const;
  std::string CategoryDesc() const;
  bool HaveActiveBoost() const noexcept { return _activeBooster != nullptr; }
  bool NoActiveBoost() const noexcept { return _activeBooster == nullptr; }
  IconPreloader::Sprite ActiveBoostIcon() const;
  std::string ActiveBoostDesc() const;
  float TimerProgress() const;
  std::string TimerText() const;
  bool ShowBoostCount() const noexcept { return _count > 0; }
  std::string BoostCount() const;

  BoostKind Kind() const noexcept { return _boostKind; }
  // The shop articles listed under the kind, in game-data order: boosters enabled or owned.
  static std::vector<Ref<ShopItemDescriptor>> BoostersOf(BoostKind kind, const PlayerState& state);

 protected:
  bool ReadsPlayerState() const override { return true; }

 private:
  void FillCards();
  void SetUpCard(GenericItemWidget& card, const Ref<ShopItemDescriptor>& article);

  bool _isHaveItems = false;
  bool _categoryIsOpened = false;
  BoostKind _boostKind{};
  std::uint64_t _count = 0;
  Ref<TimerInfo> _timerInfo;
  Ref<ActiveBoosterCardData> _activeBooster;
  Action _openCategoryAction, _applyBoostAction;
  std::int32_t _itemIndex = 0;
};

class BoostersShopCategoriesTab : public AnItemsTab, public IContentFiller {
 public:
  static void Describe(engine::Members<BoostersShopCategoriesTab>& members);
  static constexpr std::int32_t kNoCategory = -1;

  BoostersShopCategoriesTab() = default;
  BoostersShopCategoriesTab(const BoostersShopCategoriesTab& other)
      : AnItemsTab(other), _infiniteScroll(other._infiniteScroll), _categoryTemplate(other._categoryTemplate) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<BoostersShopCategoriesItem> _categoryTemplate;

  // Opens the shop fresh: nothing expanded, from the top.
  void Open();
  void OnCategoryClick(std::int32_t itemIndex, BoostKind boostKind);
  void OnApplyBoost(std::int32_t itemIndex, BoostKind boostKind);

  const std::vector<BoostKind>& Categories() const noexcept { return _categories; }
  std::int32_t OpenedCategory() const noexcept { return _openedCategory; }
  bool IsEmpty() const noexcept { return _categories.empty(); }

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_categories.size()); }
  int GetItemType(int) override { return 0; }

  // The rows in display order: the kinds of `enabledKinds` with a running booster first, then the others, each
  // in the given order, then the running kinds that no article offers.
  static std::vector<BoostKind> OrderCategories(const std::vector<BoostKind>& articleKinds,
                                                const std::vector<BoostKind>& activeKinds);

 protected:
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;
  void PopupWillShown() override;
  bool ReadsPlayerState() const override { return true; }
  void OnEndOfFrame() override;

 private:
  void FillBoosters();
  void SaveScroll();
  engine::Routine ScrollToCategory(std::int32_t itemIndex);

  std::vector<BoostKind> _categories;
  std::optional<ScrollPosition> _scrollData;
  std::int32_t _openedCategory = kNoCategory;
  bool _refillShown = false;
};

}  // namespace orbisk
