// Forge_EquipmentTab, the forge's recipe list: on the phone first a choice of category, then the recipes of that
// category (Forge_EquipmentItem rows with their requirements, bonuses and odds) or, for the sets, the craftable sets
// (Forge_SetItem rows) under four size tabs that each keep their scroll position and expanded rows. Recipes above
// the tiers that the player's boosts unlock are hidden. A banner shows the piece being crafted with its timer. The
// PC tab never shows the categories.
//
// Forge_SetItem, a set's row: its name, tier and bonus table over previews of its pieces or, expanded, their recipe
// rows; in stock, a card per piece instead. Forge_SetsTab is the same list of sets as a tab of its own, offered only
// while the forge's open data is in the sets state.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_kinds.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "screens/hero/forge_recipes.h"
#include "ui/lists/an_items_panel.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"
#include "ui/lists/scroll_position.h"

namespace orbisk {

class ClientInventory;
class EquipmentButtonWidget;
class GameDataStorage;
class GenericBindableWidget;
class GenericItemWidget;
class InfiniteScroll;
class TimerWidget;

// A recipe's row.
class Forge_EquipmentItem : public AnItemsPanel {
 public:
  static void Describe(engine::Members<Forge_EquipmentItem>& members);

  Forge_EquipmentItem() = default;
  Forge_EquipmentItem(const Forge_EquipmentItem& other)
      : AnItemsPanel(other),
        _requirementsContainer(other._requirementsContainer),
        _requirementTemplate(other._requirementTemplate),
        _bonusesContainer(other._bonusesContainer),
        _setBonusesContainer(other._setBonusesContainer),
        _bonusItemTemplate(other._bonusItemTemplate),
        _setBonusItemTemplate(other._setBonusItemTemplate),
        _setItemWidget(other._setItemWidget) {}

  engine::Handle<engine::SceneObject> _requirementsContainer;
  engine::Handle<GenericBindableWidget> _requirementTemplate;
  engine::Handle<engine::SceneObject> _bonusesContainer;
  engine::Handle<engine::SceneObject> _setBonusesContainer;
  engine::Handle<GenericBindableWidget> _bonusItemTemplate;
  engine::Handle<GenericBindableWidget> _setBonusItemTemplate;
  engine::Handle<EquipmentButtonWidget> _setItemWidget;

  Ref<SetDescriptor> Set;

  // The player's pieces, fetched once a frame for all rows.
  static const std::vector<Ref<EquipmentItem>>& AllItems();

  virtual std::string GetTutorialValue() const;
  const Ref<CraftRecipeDescriptor>& RecipeDesc() const noexcept { return _recipeDesc; }
  void SetRecipeDesc(const Ref<CraftRecipeDescriptor>& recipe);

  IconPreloader::Sprite Icon() const;
  std::string Name() const;
  bool IsSetItem() const noexcept { return Set != nullptr; }
  std::string SetName() const;
  ItemRarityKind SetRarity() const;
  std::string ItemCount() const;
  std::string SilverRequirement() const;
  std::string LevelRequirement() const;
  bool SilverRequirementMeet() const;
  bool LevelRequirementMeet() const;
  std::string GetRarityCraftPercent(std::int32_t rarity) const;
  const std::optional<CraftPercents>& Odds() const noexcept { return _craftingPercents; }

  void Craft();

 private:
  void FillSet();
  void FillRequirements();
  void FillBonuses();

  Ref<CraftRecipeDescriptor> _recipeDesc;
  std::vector<ItemRarityKind> _bestCraftIngredientsPresented;
  std::optional<ItemRarityKind> _equipmentItemRarityKind;
  std::optional<CraftPercents> _craftingPercents;
};

// A set's row.
class Forge_SetItem : public AnItemsPanel {
 public:
  using OnToggle = std::function<void(const Ref<SetDescriptor>&, bool)>;
  static void Describe(engine::Members<Forge_SetItem>& members);

  Forge_SetItem() = default;
  Forge_SetItem(const Forge_SetItem& other)
      : AnItemsPanel(other),
        _itemPreviewTemplate(other._itemPreviewTemplate),
        _previewsContainer(other._previewsContainer),
        _itemTemplate(other._itemTemplate),
        _equipmentContainer(other._equipmentContainer),
        _itemStockTemplate(other._itemStockTemplate),
        _setBonusesContainer(other._setBonusesContainer),
        _setBonusItemTemplate(other._setBonusItemTemplate) {}

  bool IsOpened = false;
  engine::Handle<GenericBindableWidget> _itemPreviewTemplate;
  engine::Handle<engine::SceneObject> _previewsContainer;
  engine::Handle<Forge_EquipmentItem> _itemTemplate;
  engine::Handle<engine::SceneObject> _equipmentContainer;
  engine::Handle<GenericItemWidget> _itemStockTemplate;
  engine::Handle<engine::SceneObject> _setBonusesContainer;
  engine::Handle<GenericBindableWidget> _setBonusItemTemplate;

  // A card of the in-stock mode: the first piece held of that cropped id, or the piece's cropped id when none is.
  struct StockCard {
    std::string croppedId;
    Ref<EquipmentItem> held;
  };
  // The set's pieces in game data order, each with the first one the inventory holds.
  static std::vector<StockCard> StockCards(const GameDataStorage& data, const ClientInventory& inventory,
                                           const SetDescriptor& set);

  // In stock, the row shows a card per piece (a held one opens its page, another its recipe) in place of the
  // previews and recipe rows.
  void Init(const Ref<SetDescriptor>& data, bool inStock, bool isOpened, OnToggle onClickCallBack);
  std::string Name() const;
  std::string Description() const;
  ItemRarityKind SetTier() const;
  const Ref<SetDescriptor>& Data() const noexcept { return _data; }
  void OpenDetailInfo();

 private:
  void FillContainer();
  void FillStock();
  void FillBonuses();

  Ref<SetDescriptor> _data;
  OnToggle _callback;
  bool _inStock = false;
};

class Forge_EquipmentTab : public AnItemsTab, public IContentFiller {
 public:
  enum class ForgeOpenedState : std::int32_t {
    CategoriesOpened = 0,
    StandartEquipmentOpened = 1,
    SetsEquipmentOpened = 2
  };
  // The forge window's open data: the forge's cell and where the recipe list stands.
  struct ForgeData : CityCellId {
    ForgeOpenedState OpenedState = ForgeOpenedState::CategoriesOpened;
  };
  struct ScrollData : ScrollPosition {
    std::vector<Ref<SetDescriptor>> openSets;
  };
  static constexpr std::int32_t kDefaultForgeCell = 12;

  static void Describe(engine::Members<Forge_EquipmentTab>& members);
  Forge_EquipmentTab() = default;
  Forge_EquipmentTab(const Forge_EquipmentTab& other)
      : AnItemsTab(other),
        _infiniteScroll(other._infiniteScroll),
        _craftingTimer(other._craftingTimer),
        _itemTemplate(other._itemTemplate),
        _setTemplate(other._setTemplate) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<TimerWidget> _craftingTimer;
  engine::Handle<Forge_EquipmentItem> _itemTemplate;
  engine::Handle<Forge_SetItem> _setTemplate;
  std::function<void(std::int32_t)> OnFilterChanged;

  // Opens the forge on the recipes of `kind`; without a built forge, the quest that builds it.
  static void Open(EquipmentKind kind);
  // The sets of `sets` of that size tab (0: two pieces, 1: four, 2: five or six, 3: any) that are craftable (when
  // asked) and unlocked (or would be by research, with `allTiers`).
  static std::vector<Ref<SetDescriptor>> FilterSets(const GameDataStorage& data, const BoostsBagBase& boosts,
                                                    const std::vector<Ref<SetDescriptor>>& sets, std::int32_t tabIndex,
                                                    bool craftableOnly, bool allTiers = false);

  ForgeOpenedState OpenedState() const;
  // Where the list stands, shared with the sets tab; null before the first showing.
  const Ref<ForgeData>& CurrentForgeData() const noexcept { return _forgeData; }
  const std::vector<Ref<CraftRecipeDescriptor>>& EquipmentData() const noexcept { return _data; }
  const std::vector<Ref<SetDescriptor>>& FilteredSets() const noexcept { return _filteredSets; }
  const std::vector<Ref<SetDescriptor>>& OpenedSets() const noexcept { return _openedSets; }
  std::string ForgeResearchId() const;
  std::int32_t SelectedTabIndex() const noexcept { return _selectedTabIndex; }
  void SetSelectedTabIndex(std::int32_t index);
  bool IsCraftingActive() const;
  IconPreloader::Sprite CraftingEqipmentIcon() const;
  std::string CraftingEqipmentName() const;
  bool IsCraftingEqipmentInSet() const;
  std::string CraftingEqipmentSetName() const;
  ItemRarityKind CraftingEqipmentSetRarity() const;
  bool IsInCategory() const { return OpenedState() == ForgeOpenedState::CategoriesOpened; }
  std::int32_t Filter() const noexcept { return static_cast<std::int32_t>(_equipmentKind); }
  bool IsEquipmentKindActive(std::int32_t kind) const noexcept { return kind == Filter(); }
  bool AnyEquipmentAvailable() const noexcept { return _anyEquipmentAvailable; }
  // What the empty list says: that research opens the tiers of what is hidden, or that there is nothing to forge.
  std::string EmptyText() const;
  bool IsSetsTab(std::int32_t index) const noexcept { return index == _selectedTabIndex; }

  void OpenCraftList(std::int32_t equipmentKind);
  void OpenCraftItem();
  // Shows the forge window's sets tab, with every set rather than the craftable ones.
  void OpenSets();
  void OpenSetResearch();
  std::function<void()> CategoryClick(const std::string& kind);
  std::function<void()> SetsTabClick(const std::string& index);

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override;
  int GetItemType(int) override;

 protected:
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;
  bool ReadsPlayerState() const override { return true; }
  virtual bool ShowsCategories() const { return true; }

 private:
  bool BackCallback();
  void SetState(ForgeOpenedState state);
  void RefillItems();
  void SaveInfiniteScrollPosition();
  void RefreshInfiniteScrollPosition();
  void ChangeSetState(const Ref<SetDescriptor>& set, bool isOpened);
  Ref<CraftRecipeDescriptor> CraftingRecipe() const;
  std::string CraftingProduct() const;

  std::vector<Ref<CraftRecipeDescriptor>> _data;
  EquipmentKind _equipmentKind = EquipmentKind::Helmets;
  Ref<ForgeData> _forgeData;
  mutable std::string _forgeResearchId;
  std::vector<Ref<SetDescriptor>> _setsData;
  std::int32_t _selectedTabIndex = 0;
  std::vector<Ref<SetDescriptor>> _filteredSets;
  std::map<EquipmentKind, std::vector<std::optional<ScrollData>>> _infiniteScrollPositions;
  std::vector<Ref<SetDescriptor>> _openedSets;
  std::array<std::optional<ScrollData>, 4> _filterScrollDatas;
  bool _anyEquipmentAvailable = true;
  // Whether research would open something where the list is empty.
  bool _anyLocked = false;
};

// The PC's recipe list: no category step.
class Forge_EquipmentStandaloneTab : public Forge_EquipmentTab {
 public:
  static void Describe(engine::Members<Forge_EquipmentStandaloneTab>& members);

 protected:
  bool ShowsCategories() const override { return false; }
};

}  // namespace orbisk
