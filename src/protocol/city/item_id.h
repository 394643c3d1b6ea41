// ItemId: the text id of anything a player can own, spend or be granted ("Food", "Infantry1", "CardTimeBoost_5m",
// "Gem12_4"), with the parts that code reads off it.
//
// An id is a kind name, optional digits that tell items of one kind apart, and an optional number part: "_", digits,
// an optional fraction and an optional suffix (K/k thousands, M millions, B billions, d days, h hours, m minutes in
// seconds). For equipment, materials and gems the number is the rarity. The text is normalised (first letter upper
// case) and interned, so equal ids share one string; ids compare and hash as their text. Nothing but a null or empty
// text fails: unknown prefixes give Unknown, malformed numbers give what the scan reads, overflow wraps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "protocol/city/item_kind.h"
#include "protocol/messages.h"
#include "protocol/nullable.h"

namespace orbisk {

class ItemId {
 public:
  // ArgumentError for an empty text.
  explicit ItemId(std::string_view text);
  explicit ItemId(const std::string& text) : ItemId(std::string_view(text)) {}
  explicit ItemId(const char* text);
  // ArgumentNullError "ItemId can not be null" for an absent field.
  explicit ItemId(const NullableString& text);
  // The kind's name; an undeclared kind gives its number as text.
  explicit ItemId(ItemKind kind);

  static ItemId Make(ItemKind kind) { return ItemId(kind); }
  // The kind's name followed by the uid in decimal: Make(Infantry, 1) is "Infantry1".
  static ItemId Make(ItemKind kind, std::uint32_t uid);

  const std::string& Str() const noexcept { return *_text; }
  const std::string& ToString() const noexcept { return *_text; }

  ItemKind Kind() const;
  // The digits before the first "_", wherever they stand, read as one number.
  std::uint32_t Uid() const noexcept;
  // The text before the first "_".
  std::string_view CroppedId() const noexcept;
  // The text after the first "_"; empty without one.
  std::string_view NumberText() const noexcept;
  // The last character when the id has a number part and it does not end in a digit, else 0.
  char16_t NumberSuffix() const noexcept;
  std::uint64_t Number() const noexcept;
  // The number taken as a rarity, unchecked: "CardVipTime_1d" gives 86400.
  ItemRarityKind Rarity() const noexcept;
  // The cropped id with "_" and the rarity's number: Gem12_4 with Epic is Gem12_5.
  ItemId GetWithRarity(ItemRarityKind rarity) const;

  // The number of a number part: "5m" is 300, "1.5K" 1500, "12" 12, "1.5" 1 (a fraction counts only with a suffix).
  static std::uint64_t SuffixedToNumber(std::string_view text) noexcept;
  // number × multiplier + ⌊afterPeriod × multiplier / 10^afterPeriodDigits⌋, wrapping.
  static std::uint64_t MakeResult(std::uint64_t number, std::uint64_t afterPeriod, std::uint32_t afterPeriodDigits,
                                  std::uint64_t multiplier) noexcept;

  friend bool operator==(const ItemId& a, const ItemId& b) noexcept { return a._text == b._text; }

 private:
  const std::string* _text;  // the pool's instance, which lives as long as the process
};

// The ids that the client names itself; each is its kind's name, built once on first use.
namespace ItemIds {
const ItemId& Unknown();
const ItemId& Food();
const ItemId& Stone();
const ItemId& Iron();
const ItemId& Wood();
const ItemId& Silver();
const ItemId& Gold();
const ItemId& Drafts();
const ItemId& XP();
const ItemId& Energy();
const ItemId& Influence();
const ItemId& PVPRanking();
const ItemId& VipPoints();
const ItemId& HeroSkillPoints();
const ItemId& HeroInvaderSkillPoints();  // "HeroSkillPointsInvaders"
const ItemId& CardRefreshDailyQuest();
const ItemId& CardRefreshClanQuest();
const ItemId& CardRefreshVipQuest();
const ItemId& CardDeleteBuilding();
const ItemId& CardChangeHeroName();
const ItemId& CardChangeHero();
const ItemId& CardChangePlayerName();
const ItemId& CardChangePlayerAvatar();
const ItemId& CardChangeCityName();
const ItemId& CardRecallMarch();
const ItemId& CardTeleportCity();  // "CardTeleport"
const ItemId& LoyaltyPoints();
const ItemId& CardMoveToDifferentKingdom();
const ItemId& CardNewbieMoveToDifferentKingdom();
const ItemId& PrestigePoints();
const ItemId& FragmentGem();
}  // namespace ItemIds

}  // namespace orbisk

template <>
struct std::hash<orbisk::ItemId> {
  std::size_t operator()(const orbisk::ItemId& id) const noexcept { return std::hash<std::string>{}(id.Str()); }
};
