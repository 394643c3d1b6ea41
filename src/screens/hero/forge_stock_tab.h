// Forge_StockTab, the forge's last tab: what the player owns for the forge, under three sub-tabs: the pieces of no
// set (one card per kind and rarity), the materials, and the set pieces, each the rarest first. A piece's card opens
// its page. The list is built at each opening and sub-tab switch; it does not follow the inventory while shown.
// Forge_StockStandaloneTab, the PC tab, keeps one card per kind and rarity of set pieces too, and puts the list at
// its top on each switch.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"

namespace orbisk {

class GenericItemWidget;
class InfiniteScroll;

class Forge_StockTab : public AnItemsTab, public IContentFiller {
 public:
  enum class StockTabType : std::int32_t { Equipment = 0, Materials = 1, Sets = 2 };
  static void Describe(engine::Members<Forge_StockTab>& members);
  static constexpr const char* SetResearchId = "Tech101";
  static constexpr float kPieceCardHeight = 320;
  static constexpr float kMaterialCardHeight = 240;

  Forge_StockTab() = default;
  Forge_StockTab(const Forge_StockTab& other)
      : AnItemsTab(other), _infiniteScroll(other._infiniteScroll), _itemTemplate(other._itemTemplate) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<GenericItemWidget> _itemTemplate;

  // The pieces of one kind and rarity once each, in order; then the rarest first, in order within a rarity.
  static std::vector<Ref<EquipmentItem>> OnePerKind(const std::vector<Ref<EquipmentItem>>& pieces);
  static void RarestFirst(std::vector<Ref<EquipmentItem>>& pieces);
  // The rarest first, then the most, then by id.
  static void SortMaterials(std::vector<Ref<InventoryItem>>& materials);

  StockTabType TabType() const noexcept { return _tabType; }
  bool ShowNoEqipment() const { return _tabType == StockTabType::Equipment && _dataEquipment.empty(); }
  bool ShowNoMaterials() const { return _tabType == StockTabType::Materials && _dataMaterials.empty(); }
  bool ShowNoSets() const { return _tabType == StockTabType::Sets && _dataSetEquipment.empty(); }
  bool IsTab(std::int32_t type) const noexcept { return static_cast<std::int32_t>(_tabType) == type; }
  const std::vector<Ref<EquipmentItem>>& Pieces() const noexcept {
    return _tabType == StockTabType::Sets ? _dataSetEquipment : _dataEquipment;
  }
  const std::vector<Ref<InventoryItem>>& MaterialsShown() const noexcept { return _dataMaterials; }

  virtual void EnableMaterials();
  virtual void EnableInventory();
  virtual void EnableSets();
  void OpenSetResearch();

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override;
  int GetItemType(int) override { return 0; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

  void Build(StockTabType type);
  void Switch(StockTabType type);
  void ShowList();

  StockTabType _tabType = StockTabType::Materials;
  bool _onePerKindOfSets = false;

 private:
  std::vector<Ref<EquipmentItem>> _dataEquipment;
  std::vector<Ref<InventoryItem>> _dataMaterials;
  std::vector<Ref<EquipmentItem>> _dataSetEquipment;
  // The click of each pooled card, ended when the card shows another entry.
  std::unordered_map<const engine::SceneObject*, std::shared_ptr<LifetimeDefinition>> _cardClicks;
};

class Forge_StockStandaloneTab : public Forge_StockTab {
 public:
  static void Describe(engine::Members<Forge_StockStandaloneTab>& members);
  Forge_StockStandaloneTab() { _onePerKindOfSets = true; }

  void EnableMaterials() override;
  void EnableInventory() override;
  void EnableSets() override;
};

}  // namespace orbisk
