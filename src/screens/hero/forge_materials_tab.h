// Forge_MaterialsTab, the forge's second tab: every material the player holds, a row a kind with the count of each
// rarity, sorted by a rarity ("best" first, a second press of the same button reverses); a rarity picked in a row
// fills the four input places and the result, and the forge combines four into one of the next rarity. A change of
// the inventory that holds a resource is not looked at; a material used up keeps its row until the next opening.
//
// RarityCounts is what the forge's materials and the workshop's gems share: the count of each rarity of one kind and
// the weight of what of it can be fused.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "ui/binding/collection.h"
#include "ui/lists/content_filler.h"
#include "ui/tab.h"

namespace orbisk {

class Forge_EquipmentItem;
class GenericItemListWidget;
class InfiniteScroll;
class InfiniteScrollFiller;

struct RarityCounts {
  static constexpr std::size_t kRarities = 7;
  std::array<std::uint64_t, kRarities> counts{};

  std::uint64_t At(std::int32_t rarity) const {
    return rarity >= 0 && rarity < static_cast<std::int32_t>(kRarities) ? counts[static_cast<std::size_t>(rarity)] : 0;
  }
  // The sum over the rarities None to Epic holding at least four of count × (7 − rarity) / 4, in whole numbers.
  std::int32_t FuseWeight() const;
  std::uint64_t Total() const;
};

class Forge_MaterialsTab : public Tab, public IContentFiller {
 public:
  static void Describe(engine::Members<Forge_MaterialsTab>& members);

  Forge_MaterialsTab() = default;
  Forge_MaterialsTab(const Forge_MaterialsTab& other)
      : Tab(other),
        _itemTemplate(other._itemTemplate),
        _infiniteScroll(other._infiniteScroll),
        _tweenScaleObjects(other._tweenScaleObjects) {}

  engine::Handle<GenericItemListWidget> _itemTemplate;
  engine::Handle<InfiniteScroll> _infiniteScroll;
  // The four input places and, last, the result place: they pulse when a material is picked.
  std::vector<engine::Handle<engine::SceneObject>> _tweenScaleObjects;

  // Opens the forge's window on this tab.
  static bool OpenMaterials();
  // Sorts `entries` by `rarity` (0 the best, above 6 by name) as the sort buttons do; `names` gives an entry's name.
  // The best (rarity 0) looks for the largest count among the rarities below `bestBelow` only; with none there it
  // picks no rarity (`countFilter` 0) and sorts by the rarity None.
  struct SortState {
    std::int32_t rarityFilter = 0;
    bool reverseFilter = false;
    std::uint64_t countFilter = 0;
  };
  static void Sort(std::vector<Ref<InventoryItem>>& entries, const std::vector<RarityCounts>& counts,
                   const std::vector<std::string>& names, std::int32_t rarity, bool withReverse, SortState& state,
                   std::int32_t bestBelow = static_cast<std::int32_t>(RarityCounts::kRarities));

  Collection Materials() const;
  bool HaveMaterials() const noexcept { return !_materials.empty(); }
  bool IsCombineButtonInteractable() const;
  IconPreloader::Sprite MaterialIcon(std::int32_t index) const;
  ItemRarityKind MaterialRarity(std::int32_t index) const;
  std::string Material1Text() const;
  IconPreloader::Sprite ResultMaterialIcon() const;
  bool ResultMaterialLocked() const;
  ItemRarityKind ResultMaterialRarity() const;
  std::string ResultMaterialText() const;
  std::int32_t CombineState() const;
  std::int32_t RarityFilter() const noexcept { return _sort.rarityFilter; }
  bool IsRarityChoosen(std::int32_t rarity) const noexcept { return rarity == _sort.rarityFilter; }
  bool ReverseFilter() const noexcept { return _sort.reverseFilter; }
  const Ref<InventoryItem>& Selected() const noexcept { return _selectedItem; }
  const std::vector<Ref<InventoryItem>>& Entries() const noexcept { return _materials; }

  void Craft();
  void OpenMaterialsStore();
  void SortByRarity(std::int32_t rarity);
  std::function<void()> SortClick(const std::string& rarity);
  virtual void SelectMaterial(const Ref<InventoryItem>& item);

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_materials.size()); }
  int GetItemType(int) override { return 1; }

 protected:
  void ActivateCore(const std::any& data) override;
  void OnClose() override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void RefillMaterials();
  void SortMaterials(std::int32_t rarity, bool withReverse);
  void UpdateItems();
  void RebuildList();
  void ActivateTweens();
  void StopAllTweens();
  std::vector<RarityCounts> CountsInOrder() const;
  std::string NameOf(const ItemId& id) const;
  std::string CountedName(bool result, const ItemId& id, ItemRarityKind rarity) const;

  Ref<InventoryItem> _selectedItem;
  std::vector<Ref<InventoryItem>> _materials;
  std::vector<RarityCounts> _counts;
  SortState _sort;
};

// The PC's materials tab: beside the list, the recipes that use the picked material.
class Forge_MaterialsStandaloneTab : public Forge_MaterialsTab {
 public:
  static void Describe(engine::Members<Forge_MaterialsStandaloneTab>& members);
  Forge_MaterialsStandaloneTab() = default;
  Forge_MaterialsStandaloneTab(const Forge_MaterialsStandaloneTab& other)
      : Forge_MaterialsTab(other),
        _equipmentInfiniteScrollFiller(other._equipmentInfiniteScrollFiller),
        _equipmentTemplate(other._equipmentTemplate),
        _equipmentInfiniteScroll(other._equipmentInfiniteScroll) {}

  engine::Handle<InfiniteScrollFiller> _equipmentInfiniteScrollFiller;
  engine::Handle<Forge_EquipmentItem> _equipmentTemplate;
  engine::Handle<InfiniteScroll> _equipmentInfiniteScroll;

  bool IsEquipmentAvailable() const noexcept { return !_data.empty(); }
  const std::vector<Ref<CraftRecipeDescriptor>>& Recipes() const noexcept { return _data; }
  void SelectMaterial(const Ref<InventoryItem>& item) override;

 protected:
  void ActivateCore(const std::any& data) override;

 private:
  std::vector<Ref<CraftRecipeDescriptor>> _data;
};

}  // namespace orbisk
