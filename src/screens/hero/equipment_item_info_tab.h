// Equipment_ItemInfoTab: one piece of equipment: its card with the gems in its slots, the boosts of the piece and its
// gems, the boosts of its set, and equip or take off, dismantle (after a question) and help. It opens in two modes:
// the player's own piece (Open), looked up by its unique id and kept current from the equipment pushes, whose
// actions are live except that a worn piece is locked while the hero marches; or a piece shown as given (OpenInfo),
// such as another player's, never refreshed and never locked. A piece that leaves the inventory while shown stays on
// the page as last seen.
//
// Equipment_ItemInfoStandaloneTab, the PC layout, adds a gem panel beside the card: the player's gems that fit the
// selected slot (of its type, not rarer than the piece, of a kind the piece does not hold yet), a preview of a chosen
// gem in that slot with its bonuses, and the insertion.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "ui/binding/collection.h"
#include "ui/tab.h"

namespace orbisk {

class BoostItemWidget;
class BoostsPanel;
class ClientEquipment;
class Equipment_ItemWidget;
class GameDataStorage;
class GenericItemWidget;
struct CollectionRow;

class Equipment_ItemInfoTab : public Tab {
 public:
  static void Describe(engine::Members<Equipment_ItemInfoTab>& members);

  // What the tab is opened with.
  struct Data {
    Ref<EquipmentItem> Item;
    bool IsInfo = false;
  };

  Equipment_ItemInfoTab() = default;
  Equipment_ItemInfoTab(const Equipment_ItemInfoTab& other)
      : Tab(other),
        _equipmentItemWidget(other._equipmentItemWidget),
        _boostsPanel(other._boostsPanel),
        _setBoostsPanel(other._setBoostsPanel),
        _gems(other._gems) {}

  engine::Handle<Equipment_ItemWidget> _equipmentItemWidget;
  engine::Handle<BoostsPanel> _boostsPanel;
  engine::Handle<BoostsPanel> _setBoostsPanel;
  // One per gem slot, in the wire's slot order 0 to 3.
  std::vector<engine::Handle<GenericItemWidget>> _gems;

  // The player's own piece of that unique id, in the wide info window; false without a UI.
  static bool Open(const EquipmentItemUid& itemUid);
  // A piece shown as given, in the info window.
  static bool OpenInfo(const Ref<EquipmentItem>& item);
  // Whether the forge takes the piece of that cropped id apart: it has a recipe with an ingredient.
  static bool HasDismantleRecipe(const GameDataStorage& data, std::string_view croppedId);

  bool IsInfo() const noexcept { return _isInfo; }
  bool HasItem() const noexcept { return _item != nullptr; }
  bool IsItemOnSet() const;
  bool IsHeroOnMarch() const;
  bool IsEquipmentLocked() const;
  std::string WarningText() const;
  std::string EquipButtonText() const;
  bool CanDismantle() const;
  const Ref<EquipmentItem>& Item() const noexcept { return _item; }

  // Whether the wire slot holds a gem, and the tap of its take-out button (the card's removal of that gem).
  bool HasGem(std::int32_t slot) const;
  std::function<void()> RemoveGemClick(const std::string& slot);

  void Equip();
  void Dismantle();
  void Help();
  void SetItemWidget(BoostItemWidget& itemWidget, const SimpleBoostValue& boost);

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

  // Shows `item` (for an own piece, the inventory's current one of its unique id).
  void RenewPage(const Ref<EquipmentItem>& item);
  void DismantleItem();
  const std::optional<ItemId>& ShownItemId() const noexcept { return _itemId; }

 private:
  Ref<EquipmentItem> _item;
  std::optional<ItemId> _itemId;
  bool _isInfo = false;
};

class Equipment_ItemInfoStandaloneTab : public Equipment_ItemInfoTab {
 public:
  static void Describe(engine::Members<Equipment_ItemInfoStandaloneTab>& members);

  Equipment_ItemInfoStandaloneTab() = default;
  Equipment_ItemInfoStandaloneTab(const Equipment_ItemInfoStandaloneTab& other)
      : Equipment_ItemInfoTab(other),
        _gemBonusesPanel(other._gemBonusesPanel),
        _tweenScaleObjects(other._tweenScaleObjects) {}

  engine::Handle<BoostsPanel> _gemBonusesPanel;
  // One per slot, pulsed when a gem is previewed in it.
  std::vector<engine::Handle<engine::SceneObject>> _tweenScaleObjects;
  bool HaveItems = false;

  // The wire slot numbers: the last one takes relics, the others common gems.
  static GemType SlotGemType(std::int32_t slot) { return slot == 3 ? GemType::Relic : GemType::Common; }
  // The gems offered for `item`: of `type`, not rarer than the piece, none of a kind the piece holds, the rarest first
  // and then by id.
  static std::vector<Ref<InventoryItem>> OfferedGems(const GameDataStorage& data,
                                                     const std::vector<Ref<InventoryItem>>& gems,
                                                     const EquipmentItem& item, GemType type);

  Collection GemCollection() const { return Collection::Of(_items); }
  const std::vector<Ref<InventoryItem>>& Offered() const noexcept { return _items; }
  std::int32_t SelectedGem() const noexcept { return _selectedSlot; }
  void SetSelectedGem(std::int32_t slot);
  bool CanInsert(std::int32_t slot) const;
  bool IsSlotSelected(std::int32_t slot) const noexcept { return slot == _selectedSlot; }
  const Ref<GemId>& ActiveGem() const noexcept { return _activeGem; }

  void ChooseGem(const GemId& gemId);
  void OnInsertGemClick(std::int32_t slot);
  void ShowGemInfo(const InventoryItem& item);
  void SetupGems(const CollectionRow& row);
  // OpenForInsert's record is not read: the panel inserts in place.
  void OpenForInsert(const std::any& openData);

  // The taps of a slot's selection and insertion as the template binds them.
  std::function<void()> SelectSlotClick(const std::string& slot);
  std::function<void()> InsertClick(const std::string& slot);

 protected:
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;

 private:
  void Renew();
  void SelectAvailableSlot();
  void ClearSelection();
  void InsertGem(const GemId& gemId, std::int32_t slot);
  engine::Handle<GenericItemWidget> SlotWidget(std::int32_t slot) const;

  Ref<GemId> _activeGem;
  std::int32_t _selectedSlot = -1;
  std::vector<Ref<InventoryItem>> _items;
};

}  // namespace orbisk
