/*
 * Sorts equipment by slot: an item's cropped id finds its descriptor in the game data, the
 * descriptor gives the slot, and the slot maps to the category that keys names and pictures. Gem
 * slots stand apart, since they follow from the item's rarity and, for legendary items, from the
 * city.
 */
#include "model/items/equipment_ext.h"

#include "core/enum_names.h"
#include "core/errors.h"
#include "gamedata/city_manager.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_terms.h"

namespace orbisk::EquipmentExt {

namespace {

constexpr std::int32_t WorkshopLevelForFourthGem = 21;

EquipmentSlot SlotOf(const GameDataStorage& data, const EquipmentItem& item) {
  return data.GetEquipmentItemDescriptor(CroppedId(item))->EquipmentSlot;
}

}  // namespace

std::string CroppedId(const EquipmentItem& item) {
  return std::string(ItemId(item.EquipmentDescriptorWithLevelCroppedId).CroppedId());
}

EquipmentKind ToEquipmentKind(EquipmentSlot slot) {
  switch (slot) {
    case EquipmentSlot::WeaponRightArmSlot:
    case EquipmentSlot::WeaponLeftArmSlot:
    case EquipmentSlot::WeaponBothArmsSlot: return EquipmentKind::Weapon;
    case EquipmentSlot::LegsSlot: return EquipmentKind::Boots;
    case EquipmentSlot::NeckSlot: return EquipmentKind::Amulets;
    case EquipmentSlot::HeadSlot: return EquipmentKind::Helmets;
    case EquipmentSlot::ChestSlot: return EquipmentKind::Armor;
  }
  // A slot without a case leaves the switch and ends here, so the slot overloads of IsInCategory,
  // GetLocalizedName and GetEquipmentTypeSprite throw for it too.
  throw ArgumentOutOfRangeError("slot", std::to_string(static_cast<int>(slot)));
}

bool IsInCategory(EquipmentSlot slot, EquipmentKind kind) { return ToEquipmentKind(slot) == kind; }

bool IsInCategory(const GameDataStorage& data, const EquipmentItem& item, EquipmentKind kind) {
  return IsInCategory(SlotOf(data, item), kind);
}

bool IsInCategory(const GameDataStorage& data, const EquipmentItem& item, EquipmentSlot slot) {
  const EquipmentSlot own = SlotOf(data, item);
  if (own == slot) return true;
  // The match runs one way: a both-arms weapon answers a query for the left or the right arm, but
  // a right-arm weapon does not answer a query for WeaponBothArmsSlot.
  return (slot == EquipmentSlot::WeaponRightArmSlot || slot == EquipmentSlot::WeaponLeftArmSlot) &&
         own == EquipmentSlot::WeaponBothArmsSlot;
}

std::int32_t KindToSlotsAmount(const ItemId& item, const CityManager& city) {
  switch (item.Rarity()) {
    case ItemRarityKind::Simple:
    case ItemRarityKind::Usual: return 1;
    case ItemRarityKind::Unusual:
    case ItemRarityKind::Rare: return 2;
    case ItemRarityKind::Epic: return 3;
    // The one rarity whose count depends on the city: without the workshop it gets 3, the same as
    // Epic.
    case ItemRarityKind::Legendary: {
      BuildingWithLevel workshop;
      workshop.BuildingType = BuildingType::Workshop;
      workshop.Level = WorkshopLevelForFourthGem;
      return city.BuildingOfLevelConstructed(workshop) ? 4 : 3;
    }
    // A rarity without a case has no gem slots; unlike an unknown slot, it is not an error.
    default: return 0;
  }
}

std::string GetLocalizedName(EquipmentKind kind, bool shieldSlot) {
  // With shieldSlot set the kind is ignored; otherwise Weapon, for example, gives the term
  // "Weapon_Name".
  return LocalizationTerms::Get(shieldSlot ? std::string("Shield_Name") : EnumName(kind) + "_Name");
}

// Passes false, so a left-arm slot is named as a weapon; a caller that wants the shield's name
// must use the other overload.
std::string GetLocalizedName(EquipmentSlot slot) { return GetLocalizedName(ToEquipmentKind(slot), false); }

IconPreloader::Sprite GetEquipmentTypeSprite(const IconPreloader& icons, EquipmentKind kind) {
  return icons.LoadExternalSprite(EnumName(kind));
}

IconPreloader::Sprite GetEquipmentTypeSprite(const IconPreloader& icons, EquipmentSlot slot) {
  return GetEquipmentTypeSprite(icons, ToEquipmentKind(slot));
}

}  // namespace orbisk::EquipmentExt
