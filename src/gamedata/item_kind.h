// ItemKind: the kind of an item, named by the prefix of its id ("Wood", "FragmentGem7"). The game-data rules need
// the kinds below; the protocol carries item kinds only as numbers and ids as text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/enum_info.h"

namespace orbisk {

enum class ItemKind : std::uint8_t {
  Unknown = 0,
  Food = 1,
  Stone = 2,
  Iron = 3,
  Wood = 4,
  Silver = 5,
  Gold = 6,
  CardFood = 8,
  CardStone = 9,
  CardIron = 10,
  CardWood = 11,
  CardSilver = 12,
  CardGold = 13,
  CardVipPoints = 14,
  CardVipTime = 15,
  CardHeroEnergy = 16,
  CardXP = 17,
  CardTeleport = 18,
  CardRandomTeleport = 19,
  CardRevertTeleport = 20,
  CardMoveToDifferentKingdom = 21,
  CardNewbieMoveToDifferentKingdom = 22,
  CardChangeHeroName = 23,
  CardChangePlayerName = 24,
  CardChangePlayerAvatar = 25,
  CardChangeCityName = 26,
  CardChangeAllianceName = 27,
  CardChangeAllianceBanner = 28,
  CardMarchSpeed = 29,
  CardChangeHero = 30,
  CardDeleteBuilding = 31,
  CardHeroPointsReset = 32,
  CardRefreshDailyQuest = 33,
  CardRefreshClanQuest = 34,
  CardRefreshVipQuest = 35,
  CardAddInventorySlot = 36,
  CardGroupAttackSlot = 37,
  CardTimeBoost = 38,
  CardMarchBoost = 39,
  CardRecallMarch = 40,
  CardIncreaseLandmarksLimit = 41,
  Booster = 45,
  Loot = 48,
  FragmentGem = 65,
};

template <>
struct EnumInfo<ItemKind> {
  static constexpr std::string_view Name = "ItemKind";
  static constexpr std::array<EnumValue<ItemKind>, 44> Values = {{
      {ItemKind::Unknown, "Unknown"},
      {ItemKind::Food, "Food"},
      {ItemKind::Stone, "Stone"},
      {ItemKind::Iron, "Iron"},
      {ItemKind::Wood, "Wood"},
      {ItemKind::Silver, "Silver"},
      {ItemKind::Gold, "Gold"},
      {ItemKind::CardFood, "CardFood"},
      {ItemKind::CardStone, "CardStone"},
      {ItemKind::CardIron, "CardIron"},
      {ItemKind::CardWood, "CardWood"},
      {ItemKind::CardSilver, "CardSilver"},
      {ItemKind::CardGold, "CardGold"},
      {ItemKind::CardVipPoints, "CardVipPoints"},
      {ItemKind::CardVipTime, "CardVipTime"},
      {ItemKind::CardHeroEnergy, "CardHeroEnergy"},
      {ItemKind::CardXP, "CardXP"},
      {ItemKind::CardTeleport, "CardTeleport"},
      {ItemKind::CardRandomTeleport, "CardRandomTeleport"},
      {ItemKind::CardRevertTeleport, "CardRevertTeleport"},
      {ItemKind::CardMoveToDifferentKingdom, "CardMoveToDifferentKingdom"},
      {ItemKind::CardNewbieMoveToDifferentKingdom, "CardNewbieMoveToDifferentKingdom"},
      {ItemKind::CardChangeHeroName, "CardChangeHeroName"},
      {ItemKind::CardChangePlayerName, "CardChangePlayerName"},
      {ItemKind::CardChangePlayerAvatar, "CardChangePlayerAvatar"},
      {ItemKind::CardChangeCityName, "CardChangeCityName"},
      {ItemKind::CardChangeAllianceName, "CardChangeAllianceName"},
      {ItemKind::CardChangeAllianceBanner, "CardChangeAllianceBanner"},
      {ItemKind::CardMarchSpeed, "CardMarchSpeed"},
      {ItemKind::CardChangeHero, "CardChangeHero"},
      {ItemKind::CardDeleteBuilding, "CardDeleteBuilding"},
      {ItemKind::CardHeroPointsReset, "CardHeroPointsReset"},
      {ItemKind::CardRefreshDailyQuest, "CardRefreshDailyQuest"},
      {ItemKind::CardRefreshClanQuest, "CardRefreshClanQuest"},
      {ItemKind::CardRefreshVipQuest, "CardRefreshVipQuest"},
      {ItemKind::CardAddInventorySlot, "CardAddInventorySlot"},
      {ItemKind::CardGroupAttackSlot, "CardGroupAttackSlot"},
      {ItemKind::CardTimeBoost, "CardTimeBoost"},
      {ItemKind::CardMarchBoost, "CardMarchBoost"},
      {ItemKind::CardRecallMarch, "CardRecallMarch"},
      {ItemKind::CardIncreaseLandmarksLimit, "CardIncreaseLandmarksLimit"},
      {ItemKind::Booster, "Booster"},
      {ItemKind::Loot, "Loot"},
      {ItemKind::FragmentGem, "FragmentGem"},
  }};
};

// The kind named by an item id's prefix, up to the first digit or underscore; Unknown when it names none. An empty
// id is an ArgumentError: an id always names something.
ItemKind ItemKindOf(std::string_view itemId);

// The well-known item ids: the text of a kind's id is the kind's name.
namespace ItemIds {
inline constexpr std::string_view Food = "Food";
inline constexpr std::string_view Stone = "Stone";
inline constexpr std::string_view Iron = "Iron";
inline constexpr std::string_view Wood = "Wood";
inline constexpr std::string_view Silver = "Silver";
inline constexpr std::string_view Gold = "Gold";
inline constexpr std::string_view FragmentGem = "FragmentGem";
}  // namespace ItemIds

}  // namespace orbisk
