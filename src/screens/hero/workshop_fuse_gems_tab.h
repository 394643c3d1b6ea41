// Workshop_FuseGemsTab, the workshop's fusion: a row a gem kind held with the count of each rarity, sorted by a
// rarity as the forge's materials are ("best" first, a second press reverses). A rarity picked fills the four places
// and the result, with the fuse time and the prices; four gems fuse into one of the next rarity over the fuse timer,
// or at once for gold (common gems), up to the rarity the workshop allows; a relic gem may be taken apart. While a
// fusion runs the tab shows it with its timer; when it ends the ingredient stays picked.
//
// Workshop_FuseGemsStandaloneTab (PC) adds beside it the player's equipment under its kinds.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/enum_names.h"
#include "core/ref.h"
#include "engine/motion/particle_emitter.h"
#include "engine/ui/image.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "screens/hero/forge_materials_tab.h"
#include "ui/binding/collection.h"
#include "ui/lists/content_filler.h"
#include "ui/tab.h"

namespace orbisk {

class GenericItemListWidget;
class InfiniteScroll;
class InfiniteScrollFiller;
class TimerWidget;
class WorkshopEquipmentItemWidget;
class WorkshopTypeSeparatorItem;

// Where the pick of the fusion tab stands.
enum class SelectedGemsState : std::int32_t {
  NotSelected = 0,
  SelectedButNotEnouch = 1,
  SelectedCanFuse = 2,
  NotEnouchBuildingLevel = 3,
  SelectedIsMaxLevel = 4,
  InFuse = 5,
};
ORBISK_ENUM_NAMES(SelectedGemsState, NotSelected, SelectedButNotEnouch, SelectedCanFuse, NotEnouchBuildingLevel,
                  SelectedIsMaxLevel, InFuse)

class Workshop_FuseGemsTab : public Tab, public IContentFiller {
 public:
  static void Describe(engine::Members<Workshop_FuseGemsTab>& members);
  static constexpr std::uint64_t kFused = 4;

  using SelectedGemsState = orbisk::SelectedGemsState;

  Workshop_FuseGemsTab() = default;
  Workshop_FuseGemsTab(const Workshop_FuseGemsTab& other)
      : Tab(other),
        _fuseTimerWidget(other._fuseTimerWidget),
        _itemTemplate(other._itemTemplate),
        _infiniteScroll(other._infiniteScroll),
        _onChangeEffect(other._onChangeEffect),
        _tweenScaleObjects(other._tweenScaleObjects),
        _tweenAlphaObjects(other._tweenAlphaObjects) {}

  engine::Handle<TimerWidget> _fuseTimerWidget;
  engine::Handle<GenericItemListWidget> _itemTemplate;
  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<engine::ParticleEmitter> _onChangeEffect;
  // The four ingredient places and, last, the result place.
  std::vector<engine::Handle<engine::SceneObject>> _tweenScaleObjects;
  std::vector<engine::Handle<engine::ui::Image>> _tweenAlphaObjects;
  bool IsCanFuseForGold = false;

  // Opens the workshop's window on this tab, on the workshop's cell or a given one.
  static bool Open();
  static bool Open(const CityCellId& cellId);

  Collection Gems() const;
  bool HaveGems() const noexcept { return !_gems.empty(); }
  bool IsFuseButtonInteractable() const;
  IconPreloader::Sprite GemIcon(std::int32_t index) const;
  bool HaveGem(std::int32_t index) const;
  IconPreloader::Sprite ResultGemIcon() const;
  std::string ResultGemName() const;
  std::string ResultGemRarityText() const;
  std::string FuseTime() const;
  std::string FuseSilverCost() const;
  std::string FuseGoldCost() const;
  bool GemSelected() const;
  bool FuseProcess() const;
  bool CanFuse() const noexcept { return _selectedGemState == SelectedGemsState::SelectedCanFuse; }
  bool CanDismantle() const;
  IconPreloader::Sprite FusedGemIcon() const;
  std::string FusedGemName() const;
  std::string FusedGemRarity() const;
  std::string Gem1Text() const;
  std::string ResultGemText() const;
  ItemRarityKind GemInRarity() const;
  ItemRarityKind GemOutRarity() const;
  SelectedGemsState SelectedGemState() const noexcept { return _selectedGemState; }
  std::string NeedUprgadeWorkshop(const std::string& localeId) const;
  std::int32_t RarityFilter() const noexcept { return _sort.rarityFilter; }
  bool IsRarityChoosen(std::int32_t rarity) const noexcept { return rarity == _sort.rarityFilter; }
  bool ReverseFilter() const noexcept { return _sort.reverseFilter; }
  const Ref<InventoryItem>& Selected() const noexcept { return _selectedGem; }
  const std::vector<Ref<InventoryItem>>& Entries() const noexcept { return _gems; }

  void Fuse();
  void FuseForGold();
  void DismantleRelicGem();
  void SortByRarity(std::int32_t rarity);
  std::function<void()> SortClick(const std::string& rarity);
  void ShowInfoNotEnough();
  void ShowFusedGemInfo();
  void UnselectGem();
  void SelectGem(const Ref<InventoryItem>& item);

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_gems.size()); }
  int GetItemType(int) override { return 1; }

 protected:
  void ActivateCore(const std::any& data) override;
  void OnClose() override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void SetGemState(const Ref<InventoryItem>& item);
  void OnFuseGemQueueChanged();
  void Renew();
  void RefillGems();
  void RebuildGemDictionary();
  void SortGems(std::int32_t rarity, bool withReverse);
  void UpdateGems();
  void RebuildList();
  void ActivateTweens();
  void StopAllTweens();
  bool CheckFusePossibility() const;
  void DismantleItem();
  void SendFuse(bool forGold);
  void ClearSelection();
  std::int32_t FuseCap() const;
  bool PricesShown() const;
  GenericItemListWidget* ActiveRow() const;
  std::vector<GenericItemListWidget*> RowWidgets() const;
  std::string CountedName(std::int32_t count, ItemRarityKind rarity) const;
  Ref<GemLevelDescriptor> LevelOf(const std::string& gemId) const;

  Ref<InventoryItem> _selectedGem;
  Ref<InventoryItem> _nextLevelGem;
  Ref<GemLevelDescriptor> _selectedItemInfo;
  Ref<GemLevelDescriptor> _nextLevelItemInfo;
  std::int32_t _requirementLevelOfWorkshop = 0;
  ItemRarityKind _nextRarityLevel = ItemRarityKind::None;
  SelectedGemsState _selectedGemState = SelectedGemsState::NotSelected;
  std::vector<Ref<InventoryItem>> _gems;
  Ref<InventoryItem> _gemInFuse;
  std::vector<RarityCounts> _gemDictionary;
  Forge_MaterialsTab::SortState _sort;
};

class Workshop_FuseGemsStandaloneTab : public Workshop_FuseGemsTab {
 public:
  static void Describe(engine::Members<Workshop_FuseGemsStandaloneTab>& members);
  // A row of the side list: a kind's separator or one of its pieces.
  using Row = std::variant<EquipmentKind, Ref<EquipmentItem>>;

  Workshop_FuseGemsStandaloneTab() = default;
  Workshop_FuseGemsStandaloneTab(const Workshop_FuseGemsStandaloneTab& other)
      : Workshop_FuseGemsTab(other),
        _workshopTypeSeparatorTemplate(other._workshopTypeSeparatorTemplate),
        _equipmentInfoTemplate(other._equipmentInfoTemplate),
        _infiniteScrollFiller(other._infiniteScrollFiller),
        _equipmentInfiniteScroll(other._equipmentInfiniteScroll) {}

  engine::Handle<WorkshopTypeSeparatorItem> _workshopTypeSeparatorTemplate;
  engine::Handle<WorkshopEquipmentItemWidget> _equipmentInfoTemplate;
  engine::Handle<InfiniteScrollFiller> _infiniteScrollFiller;
  engine::Handle<InfiniteScroll> _equipmentInfiniteScroll;

  bool HaveItems() const noexcept { return !_items.empty(); }
  const std::vector<Row>& Items() const noexcept { return _items; }

  engine::Handle<engine::SceneObject> GetListEquipmentItem(int index, int itemType,
                                                           const engine::Handle<engine::SceneObject>& view);
  int GetEquipmentItemCount() const { return static_cast<int>(_items.size()); }
  int GetEquipmentItemType(int index) const;

 protected:
  void ActivateCore(const std::any& data) override;

 private:
  std::vector<Row> _items;
};

}  // namespace orbisk
