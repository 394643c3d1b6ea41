// The queries of the inventory that combine the hero, the boosts and the equipment.
#include <algorithm>

#include "core/errors.h"
#include "gamedata/game_data_storage.h"
#include "model/items/equipment_ext.h"
#include "model/players/hero_info_ex.h"
#include "state/client_boosts_bag.h"
#include "state/client_equipment.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"

namespace orbisk {

namespace {

// A manager that was never linked and a linked one without a hero yet end in the same error, so
// the XP queries need no test of their own.
const HeroInfo& HeroOf(const ClientHeroManager* hero) {
  if (!hero || !hero->HeroInfo()) throw InvalidOperationError("The hero's experience is read before the hero");
  return *hero->HeroInfo();
}

bool HasSet(const EquipmentDescriptor& descriptor) { return !descriptor.CroppedSetId.Value().empty(); }

}  // namespace

// The getter is asked again on each call and no pointer is kept. Queries that filter take the
// reference once, before their loop, so absent game data throws even when there is nothing to
// filter.
const GameDataStorage& ClientInventory::Data() const {
  const GameDataStorage* data = _hero.Data ? _hero.Data() : nullptr;
  if (!data) throw InvalidOperationError("The hero and equipment queries need the game data");
  return *data;
}

std::vector<Ref<InventoryItem>> ClientInventory::GetGems(GemType type) const {
  const GameDataStorage& data = Data();
  std::vector<Ref<InventoryItem>> gems = GetGems();
  // GetGems() returns a list of its own, so erasing from it leaves the stored records alone. A gem
  // without a descriptor matches no type and is dropped.
  std::erase_if(gems, [&](const Ref<InventoryItem>& item) {
    const Ref<GemDescriptor> gem = data.GetGemDescriptor(ItemId(item->Itemid.Value()).CroppedId());
    return !gem || gem->Type != type;
  });
  return gems;
}

std::uint64_t ClientInventory::GetBoostsCountByKind(BoostKind kind) const {
  const GameDataStorage& data = Data();
  std::uint64_t total = 0;
  for (const auto& [id, item] : _items) {
    if (!id.starts_with("Booster")) continue;
    Ref<BoosterDescriptor> booster;
    try {
      booster = data.GetBooster(id);
    } catch (const KeyNotFoundError&) {
      continue;  // a booster the game data do not know boosts nothing that can be named
    }
    // Adds the stored count of the record, not a projected one, and a booster without a Value adds
    // nothing. Two boosters of this kind with counts 3 and 2 give 5, whatever order the map yields
    // them in.
    if (booster && booster->Value && booster->Value->Kind == kind) total += item->Count;
  }
  return total;
}

const ClientEquipment& ClientInventory::Equipment() const {
  if (!_hero.Equipment) throw InvalidOperationError("The equipment queries are read before the equipment");
  return *_hero.Equipment;
}

std::uint64_t ClientInventory::XpOnLevel() const {
  return HeroInfoEx::GetXpOnLevel(Data(), HeroOf(_hero.Hero), Get("XP"));
}

std::uint64_t ClientInventory::XpToNextLevel() const {
  return HeroInfoEx::GetXpToNextLevel(Data(), HeroOf(_hero.Hero));
}

float ClientInventory::XpProgress() const {
  // Both sides become float before the division: 250 of 1000 gives 0.25, where whole numbers would
  // give 0.
  return static_cast<float>(XpOnLevel()) / static_cast<float>(XpToNextLevel());
}

float ClientInventory::EnergyFillProgress() const {
  if (!_hero.Boosts) throw InvalidOperationError("The hero's energy is read before the boosts");
  // The energy is the projected count, so the ratio can move between pushes. It is not clamped:
  // 150 against a maximum of 100 gives 1.5.
  return static_cast<float>(Get("Energy")) /
         static_cast<float>(_hero.Boosts->GetCurrentValue(BoostKind::HeroEnergyMaxValue));
}

// The one scan behind the equipment queries. Empty entries are skipped before the predicate, which
// can therefore take a plain reference, and the result shares the manager's items instead of
// copying them. The body is visible in this source file only, so a call from another one would not
// link.
template <class Predicate>
std::vector<Ref<EquipmentItem>> ClientInventory::EquipmentWhere(Predicate predicate) const {
  std::vector<Ref<EquipmentItem>> items;
  for (const auto& item : Equipment().GetAllItems()) {
    if (item && predicate(*item)) items.push_back(item);
  }
  return items;
}

std::vector<Ref<EquipmentItem>> ClientInventory::GetEquipmentItems(EquipmentKind kind) const {
  const GameDataStorage& data = Data();
  return EquipmentWhere([&](const EquipmentItem& item) { return EquipmentExt::IsInCategory(data, item, kind); });
}

std::vector<Ref<EquipmentItem>> ClientInventory::GetEquipmentItems(EquipmentSlot slot) const {
  const GameDataStorage& data = Data();
  return EquipmentWhere([&](const EquipmentItem& item) {
    return data.GetEquipmentItemDescriptor(EquipmentExt::CroppedId(item))->EquipmentSlot == slot;
  });
}

// Compares ids alone, so it works without game data, as do the lookups built on it.
std::vector<Ref<EquipmentItem>> ClientInventory::GetEquipmentItems(std::string_view equipmentCroppedId) const {
  return EquipmentWhere([&](const EquipmentItem& item) { return EquipmentExt::CroppedId(item) == equipmentCroppedId; });
}

Ref<EquipmentItem> ClientInventory::GetEquipmentItem(const EquipmentDescriptor& descriptor) const {
  const auto items = GetEquipmentItems(descriptor.CroppedId.Value());
  return items.empty() ? Ref<EquipmentItem>{} : items.front();
}

// Matches the item's own id with level, while the overload above goes by the cropped id that
// EquipmentExt derives. Of several matches the first in the manager's order wins; without one the
// result is an empty Ref.
Ref<EquipmentItem> ClientInventory::GetEquipmentItem(std::string_view equipmentDescriptorWithLevelCroppedId) const {
  const auto items = EquipmentWhere([&](const EquipmentItem& item) {
    return item.EquipmentDescriptorWithLevelCroppedId.Value() == equipmentDescriptorWithLevelCroppedId;
  });
  return items.empty() ? Ref<EquipmentItem>{} : items.front();
}

std::vector<Ref<EquipmentItem>> ClientInventory::GetEquipmentSetItems() const {
  const GameDataStorage& data = Data();
  return EquipmentWhere([&](const EquipmentItem& item) {
    return HasSet(*data.GetEquipmentItemDescriptor(EquipmentExt::CroppedId(item)));
  });
}

std::vector<Ref<EquipmentItem>> ClientInventory::GetEquippedItems() const {
  return EquipmentWhere([](const EquipmentItem& item) { return item.IsEquipped; });
}

std::vector<Ref<EquipmentItem>> ClientInventory::GetEquippedSetItems() const {
  const GameDataStorage& data = Data();
  return EquipmentWhere([&](const EquipmentItem& item) {
    // IsEquipped is tested first, so descriptors are looked up for equipped items only.
    return item.IsEquipped && HasSet(*data.GetEquipmentItemDescriptor(EquipmentExt::CroppedId(item)));
  });
}

std::vector<Ref<SetDescriptor>> ClientInventory::GetEquippedSets() const {
  const GameDataStorage& data = Data();
  const auto equipped = GetEquippedSetItems();
  // All ids are gathered before any set is checked, because a piece may be completed by one that
  // comes later in the list.
  std::vector<std::string> croppedIds;
  croppedIds.reserve(equipped.size());
  for (const auto& item : equipped) croppedIds.push_back(EquipmentExt::CroppedId(*item));
  std::vector<Ref<SetDescriptor>> sets;
  for (const auto& croppedId : croppedIds) {
    const auto descriptor = data.GetEquipmentItemDescriptor(croppedId);
    const auto set = data.GetEquipmentSetDescriptor(descriptor->CroppedSetId.Value());
    // With parts A, B and C and only A and B equipped, the search for C fails and the set is left
    // out. A set that lists no parts counts as complete.
    const bool complete = std::ranges::all_of(set->EquipmentComponentsCroppedIds, [&](const std::string& part) {
      return std::ranges::find(croppedIds, part) != croppedIds.end();
    });
    // Once C is equipped too, all three items find the set complete; the first adds it and this
    // search stops the other two.
    if (complete && std::ranges::find_if(sets, [&](const auto& held) { return Same(held, set); }) == sets.end()) {
      sets.push_back(set);
    }
  }
  return sets;
}

// Looks through the equipment only; a record held in _items is not found here.
bool ClientInventory::IsItemPresentInInventory(std::string_view croppedId) const {
  return !GetEquipmentItems(croppedId).empty();
}

// Answers from the game data alone, whether or not the player owns such an item.
bool ClientInventory::IsItemInSet(std::string_view croppedId) const {
  return HasSet(*Data().GetEquipmentItemDescriptor(croppedId));
}

}  // namespace orbisk
