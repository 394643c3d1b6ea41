// EquipmentExt: what the screens read off an equipment item or slot: its cropped id, the category a slot belongs
// to, the gem slots its rarity allows, names and pictures. A slot outside the table is an
// ArgumentOutOfRangeError; an item without a descriptor makes the game data's lookup throw.
#pragma once

#include <cstdint>
#include <string>

#include "model/icons/icon_kinds.h"
#include "model/icons/icon_preloader.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"

namespace orbisk {

class CityManager;
class GameDataStorage;

namespace EquipmentExt {

// The first number of the simple pieces among the server's equipment numbers; the client reads none.
inline constexpr std::uint32_t SimpleEquipmentFirstId = 1000;

// The cropped id of the item's descriptor-with-level id.
std::string CroppedId(const EquipmentItem& item);
bool IsInCategory(EquipmentSlot slot, EquipmentKind kind);
bool IsInCategory(const GameDataStorage& data, const EquipmentItem& item, EquipmentKind kind);
// A two-handed weapon also fits either arm's slot.
bool IsInCategory(const GameDataStorage& data, const EquipmentItem& item, EquipmentSlot slot);
EquipmentKind ToEquipmentKind(EquipmentSlot slot);
// The gem slots of an item of that rarity; a legendary one has its fourth once the city has a level-21 workshop.
std::int32_t KindToSlotsAmount(const ItemId& item, const CityManager& city);
inline ItemRarityKind GetMaxGemRarity(const ItemId& item) { return item.Rarity(); }
std::string GetLocalizedName(EquipmentKind kind, bool shieldSlot);
std::string GetLocalizedName(EquipmentSlot slot);
IconPreloader::Sprite GetEquipmentTypeSprite(const IconPreloader& icons, EquipmentKind kind);
IconPreloader::Sprite GetEquipmentTypeSprite(const IconPreloader& icons, EquipmentSlot slot);

}  // namespace EquipmentExt
}  // namespace orbisk
