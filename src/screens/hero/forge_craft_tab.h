// Forge_CraftItemTab, the craft screen of one recipe: the product with its bonuses by level and its set, up to four
// ingredient slots filled with the best the player owns, the rarity of each slot changed in a panel (phone) or in
// the slot's row (PC, Forge_CraftItemStandaloneTab), the odds of each rarity of the result, and the craft for time
// or gold. While the forge crafts this recipe the screen shows the timer and what the craft used. Every push of the
// queue, or of the inventory or equipment touching the recipe, fills the slots again and closes the panel.
//
// RarityProgressBarWidget, the odds as one bar of a segment per rarity.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "screens/hero/forge_recipes.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class GenericBindableWidget;
class GenericItemListWidget;
class TimerWidget;

class RarityProgressBarWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<RarityProgressBarWidget>& members);
  // Segment i stands for rarity i + 1.
  std::vector<engine::Handle<engine::SceneObject>> _rarityArray;
  // Without odds every segment shows at width 0; with them a rarity's segment is as wide as its chance, and a
  // rarity without a chance is hidden.
  void Init(const std::optional<CraftPercents>& percents);
};

class Forge_CraftItemTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Forge_CraftItemTab>& members);
  static constexpr std::size_t kSlots = 4;

  Forge_CraftItemTab() = default;
  Forge_CraftItemTab(const Forge_CraftItemTab& other)
      : AnItemsTab(other),
        _bonusItemTemplate(other._bonusItemTemplate),
        _setBonusesContainer(other._setBonusesContainer),
        _setBonusItemTemplate(other._setBonusItemTemplate),
        _chooseRarityPanel(other._chooseRarityPanel),
        _timer(other._timer),
        _previewsContainer(other._previewsContainer),
        _itemPreviewTemplate(other._itemPreviewTemplate),
        _rarityProgressBars(other._rarityProgressBars),
        _tweenScaleObjects(other._tweenScaleObjects),
        MaterialsSlots(other.MaterialsSlots),
        MaterialsRaritySlots(other.MaterialsRaritySlots) {}

  engine::Handle<GenericBindableWidget> _bonusItemTemplate;
  engine::Handle<engine::SceneObject> _setBonusesContainer;
  engine::Handle<GenericBindableWidget> _setBonusItemTemplate;
  engine::Handle<engine::SceneObject> _chooseRarityPanel;
  engine::Handle<TimerWidget> _timer;
  engine::Handle<engine::SceneObject> _previewsContainer;
  engine::Handle<GenericBindableWidget> _itemPreviewTemplate;
  std::vector<engine::Handle<RarityProgressBarWidget>> _rarityProgressBars;
  std::vector<engine::Handle<engine::SceneObject>> _tweenScaleObjects;
  // The ingredient slots' buttons, and the rarity buttons of the panel that a slot opens (where the layout has them).
  std::vector<engine::Handle<engine::SceneObject>> MaterialsSlots;
  std::vector<engine::Handle<engine::SceneObject>> MaterialsRaritySlots;

  // Opens the craft screen on the recipe.
  static void Open(const Ref<CraftRecipeDescriptor>& recipe);

  const Ref<CraftRecipeDescriptor>& Recipe() const noexcept { return _recipeDesc; }
  const std::array<std::string, kSlots>& SlotItems() const noexcept { return _selectedSlotItems; }
  const std::optional<CraftPercents>& Odds() const noexcept { return _craftingPercents; }
  std::int32_t RarityPanelSlot() const noexcept { return _rarityPanelSlotIndex; }
  std::uint32_t Available(const std::string& ingredient, ItemRarityKind rarity) const;

  std::string EquipmentName() const;
  IconPreloader::Sprite EquipmentIcon() const;
  std::string SilverPrice() const;
  std::string CraftTime() const;
  std::string GoldPrice() const;
  IconPreloader::Sprite PanelIcon() const;
  ItemRarityKind PanelItemlRarity() const;
  ItemRarityKind ItemRarityResult() const noexcept { return _activeRarity; }
  bool InProgress() const noexcept { return _inProgress; }
  bool IsSetItem() const noexcept { return _setDescriptor != nullptr; }
  std::string BlockTitle() const;
  std::string SetName() const;
  std::string SetDescription() const;
  std::string ItemName() const;
  std::string ItemDescription() const;
  ItemRarityKind SetRarity() const;
  bool Filter(std::int32_t index) const noexcept { return index == static_cast<std::int32_t>(_activeRarity); }
  bool SelectRarityMode() const;
  bool GetSlotExists(std::int32_t slot) const;
  bool GetSlotItemExists(std::int32_t slot) const;
  IconPreloader::Sprite GetSlotIcon(std::int32_t slot) const;
  ItemRarityKind GetSlotRarity(std::int32_t slot) const;
  std::string GetPanelRarityItemsCount(std::int32_t rarity) const;
  bool GetPanelRarityItemAvailable(std::int32_t rarity) const;
  std::string GetRarityCraftPercent(std::int32_t rarity) const;

  void OpenRarityPanelForItem(std::int32_t slot);
  void ChooseItemRarity(std::int32_t rarity);
  void CloseItemRarityPanel();
  void CraftForTime();
  void CraftForGold();
  FilledCraftRequest GatherRequest() const;
  // The taps of a slot and of a rarity of the panel, as a template binds them.
  std::function<void()> SlotClick(const std::string& slot);
  std::function<void()> PanelRarityClick(const std::string& rarity);

 protected:
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;
  bool ReadsPlayerState() const override { return true; }
  virtual void UpdateUI();
  virtual bool ChoosesInRows() const { return false; }
  bool IsRarityPanelAvailable(std::int32_t slot);
  void InitRarityPanelForItem(std::int32_t slot);
  void UpdateCraftingPercents();
  // What the running craft used in the slot, when it is this recipe's: an id or empty.
  std::string RecordedIngredient(std::size_t slot) const;
  std::size_t IngredientCount() const;

 private:
  void ShowRecipe(const Ref<CraftRecipeDescriptor>& recipe);
  void CheckQueue();
  void GatherIngredients();
  void FillSlots();
  void FillBonuses();
  void Pulse(std::size_t slot);
  void Reply(const Ref<BoolAck>& ack, bool forGold);
  void CloseRarityPanel(bool keepChoice);

  Ref<CraftRecipeDescriptor> _recipeDesc;
  std::int32_t _rarityPanelSlotIndex = -1;
  std::optional<ItemId> _rarityPanelItem;
  Ref<SetDescriptor> _setDescriptor;
  Ref<EquipmentDescriptor> _equipmentDescriptor;
  ItemRarityKind _activeRarity = ItemRarityKind::None;
  std::map<std::string, RarityCountData> _availableIngredients;
  std::array<std::string, kSlots> _selectedSlotItems;
  std::optional<ItemRarityKind> _selectedSlotEquipment;
  std::optional<CraftPercents> _craftingPercents;
  bool _inProgress = false;
};

// The PC's craft screen: a row per slot with the owned count of each rarity; a tap on a rarity picks it at once.
class Forge_CraftItemStandaloneTab : public Forge_CraftItemTab {
 public:
  static void Describe(engine::Members<Forge_CraftItemStandaloneTab>& members);
  Forge_CraftItemStandaloneTab() = default;
  Forge_CraftItemStandaloneTab(const Forge_CraftItemStandaloneTab& other)
      : Forge_CraftItemTab(other), _items(other._items) {}

  std::vector<engine::Handle<GenericItemListWidget>> _items;

  void ChooseItemsByRarity(std::int32_t rarity);
  std::function<void()> AllRarityClick(const std::string& rarity);
  const std::array<Ref<InventoryItem>, kSlots>& RowItems() const noexcept { return _sectedItem; }
  void SelectItemRarity(const Ref<InventoryItem>& item, std::size_t slot);

 protected:
  void UpdateUI() override;
  bool ChoosesInRows() const override { return true; }

 private:
  std::array<Ref<InventoryItem>, kSlots> _sectedItem;
};

}  // namespace orbisk
