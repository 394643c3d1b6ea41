// The pieces every equipment screen shares: the card of one owned piece (Equipment_ItemWidget), the set decoration
// of a slot button (EquipmentButtonWidget, over an EquippedSet: a set with the slots and pieces found of it) and the
// comparer that takes two pieces of one descriptor and level for one kind of item (EquipmentItemComparer).
//
// The card numbers its gem slots 1 to 4, the wire 0 to 3; slot 4 holds relics and is open whatever the rarity, the
// others up to the piece's slot count. Without a workshop in the city every slot is locked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class GameDataStorage;

enum class SlotState : std::int32_t { Locked = 0, Unlocked = 1, Inserted = 2 };
ORBISK_ENUM_NAMES(SlotState, Locked, Unlocked, Inserted)

// A set as worn: the set's own record, copied from the game data, and what of it was found.
struct EquippedSet : SetDescriptor {
  EquippedSet(const GameDataStorage& data, const std::string& croppedSetId);
  // An empty set that a test fills.
  struct ForTest {};
  explicit EquippedSet(ForTest) {}
  std::vector<EquipmentSlot> equippedItemSlots;
  std::vector<std::string> equippedItems;
};

class EquipmentButtonWidget : public BindableBehaviour {
 public:
  enum class SlotColor : std::int32_t {
    FirstSetColor = 0,
    SecondSetColor = 1,
    ThirdSetColor = 2,
    ForthSetColor = 3,
    FifthSetColor = 4,
    SixthSetColor = 5,
  };
  static void Describe(engine::Members<EquipmentButtonWidget>& members);

  // Stores both; the caller rebinds.
  void Init(Ref<EquippedSet> set, std::int32_t setIndex);

  // 0 without a set.
  float StartCirclePercent() const;
  SlotColor ColorIndex() const noexcept { return static_cast<SlotColor>(_colorIndex); }
  bool IsFullSetEquipped() const;
  bool IsIndexInTier(std::int32_t index) const;
  bool IsIndexInItemCount(std::int32_t index) const;
  bool HasSet() const noexcept { return _itemSet != nullptr; }
  const Ref<EquippedSet>& ItemSet() const noexcept { return _itemSet; }
  std::int32_t SetIndex() const noexcept { return _colorIndex; }

 private:
  Ref<EquippedSet> _itemSet;
  std::int32_t _colorIndex = -1;
};

class Equipment_ItemWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Equipment_ItemWidget>& members);
  static constexpr std::int32_t kGemSlots = 4;

  virtual std::string GetTutorialValue() const { return _itemId ? std::string(_itemId->CroppedId()) : std::string(); }
  virtual void Init(const Ref<EquipmentItem>& item);
  virtual void OpenEquipmentInfo();

  Ref<SetDescriptor> Set;
  // Off where the card is the piece's own page: its tap then opens nothing.
  bool opensInfo = true;

  std::string Name() const;
  std::string Description() const;
  IconPreloader::Sprite ItemIcon() const;
  bool IsWearing() const noexcept { return _item && _item->IsEquipped; }
  std::string Rarity() const;
  std::string SetName() const;
  ItemRarityKind SetRarity() const;
  std::string MaxGemRarity() const;
  std::string NumberOfSlots() const { return std::to_string(_numberOfSlots); }
  ItemRarityKind ItemRarity() const noexcept { return _itemId ? _itemId->Rarity() : ItemRarityKind::None; }
  const Ref<EquipmentItem>& Item() const noexcept { return _item; }
  // Stores the piece, its id and its slot count; no rebind.
  void SetItem(const Ref<EquipmentItem>& item);
  const std::optional<ItemId>& GetItemId() const noexcept { return _itemId; }

  IconPreloader::Sprite GemIcon(std::int32_t slot) const;
  ItemRarityKind GemRarity(std::int32_t slot) const;
  bool IsGemInserted(std::int32_t slot) const { return Gem(slot) != nullptr; }
  bool IsSlotUnlocked(std::int32_t slot) const { return slot == kGemSlots || _numberOfSlots >= slot; }
  orbisk::SlotState SlotState(std::int32_t slot) const;

  // A gem slot's tap as a template binds it: a locked slot explains itself, an open one asks for a gem, a filled one
  // shows its gem; and the removal of a slot's gem.
  std::function<void()> GemSlotClick(const std::string& slot);
  std::function<void()> GemRemoveClick(const std::string& slot);
  void OpenGemInfo(std::int32_t slot);
  void OpenInsertWindow(std::int32_t slot);
  void OpenGemHelp(std::int32_t slot);
  void RemoveGem(std::int32_t slot);
  // The stash's choice for the slot last opened for insertion.
  void InsertGem(const GemId& gem);
  std::int32_t SelectedSlot() const noexcept { return _selectedSlot; }

 private:
  const GemSlot* Gem(std::int32_t slot) const;

  Ref<EquipmentItem> _item;
  std::optional<ItemId> _itemId;
  std::int32_t _numberOfSlots = 0;
  std::int32_t _selectedSlot = 0;
};

// Two pieces are one kind of item when their descriptor-and-level ids are equal.
struct EquipmentItemComparer {
  bool Equals(const EquipmentItem& a, const EquipmentItem& b) const;
  std::size_t GetHashCode(const EquipmentItem& item) const;
  bool operator()(const Ref<EquipmentItem>& a, const Ref<EquipmentItem>& b) const { return Equals(*a, *b); }
  std::size_t operator()(const Ref<EquipmentItem>& item) const { return GetHashCode(*item); }
};

}  // namespace orbisk
