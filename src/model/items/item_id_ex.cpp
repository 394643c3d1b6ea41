/*
 * Turns an item id into the texts the player reads and the shelf it belongs on. Boosters leave the
 * common path early: their name and description come from the descriptor in the game data, their
 * number from its boost value. Other ids form a localization term from the cropped id and, where
 * the text has a {0}, fill it with what GetLocalizedNumber makes of the id's number and suffix.
 * Shelves come from a table searched by kind, and small switches answer the remaining questions
 * about a kind.
 */
#include "model/items/item_id_ex.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/log.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/boost_value_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

namespace ItemIdEx {

namespace {

using enum ItemKind;

// In seconds, 2,592,000, the unit in which GetLocalizedNumber compares a time id's number.
constexpr std::uint64_t ThirtyDays = 30ull * 86400;

// A kind with no row, such as FragmentGem, ends up in Other. The size is written by hand and must
// match the rows: too small does not compile, while too large leaves zeroed pairs at the end that
// would put the kind numbered 0 under Resources.
constexpr std::array<std::pair<ItemKind, ItemCategory>, 39> Categories{{
    {Food, ItemCategory::Resources},
    {Stone, ItemCategory::Resources},
    {Iron, ItemCategory::Resources},
    {Wood, ItemCategory::Resources},
    {Silver, ItemCategory::Resources},
    {Gold, ItemCategory::Resources},
    {CardFood, ItemCategory::Resources},
    {CardStone, ItemCategory::Resources},
    {CardIron, ItemCategory::Resources},
    {CardWood, ItemCategory::Resources},
    {CardSilver, ItemCategory::Resources},
    {CardGold, ItemCategory::Resources},
    {CardTimeBoost, ItemCategory::TimeBooster},
    {ItemKind::Equipment, ItemCategory::Equipment},
    {CardVipPoints, ItemCategory::VIPItem},
    {CardVipTime, ItemCategory::VIPItem},
    {VipPoints, ItemCategory::VIPItem},
    {Booster, ItemCategory::ResBooster},
    {CardHeroEnergy, ItemCategory::HeroItem},
    {CardXP, ItemCategory::HeroItem},
    {CardChangeHeroName, ItemCategory::HeroItem},
    {CardChangeHero, ItemCategory::HeroItem},
    {CardHeroPointsReset, ItemCategory::HeroItem},
    {XP, ItemCategory::HeroItem},
    {Energy, ItemCategory::HeroItem},
    {Influence, ItemCategory::HeroItem},
    {HeroSkillPoints, ItemCategory::HeroItem},
    {HeroSkillPointsInvaders, ItemCategory::HeroItem},
    {CardMarchSpeed, ItemCategory::ArmyBoosters},
    {CardMarchBoost, ItemCategory::ArmyBoosters},
    {CardRecallMarch, ItemCategory::ArmyBoosters},
    {ItemKind::Material, ItemCategory::Material},
    {ItemKind::Gem, ItemCategory::Gem},
    {Beasts, ItemCategory::Unit},
    {Infantry, ItemCategory::Unit},
    {Cavalry, ItemCategory::Unit},
    {Archers, ItemCategory::Unit},
    {Siege, ItemCategory::Unit},
    {Spies, ItemCategory::Unit},
}};

constexpr std::array<std::string_view, 4> ShieldBoosters{"Booster25", "Booster26", "Booster27", "Booster28"};

// The term's text, with its {0} filled by the id's number where it has one.
std::string WithNumber(const GameDataStorage& data, const ItemId& id, std::string text) {
  if (text.find("{0}") == std::string::npos) return text;
  // Asks for the long form, so a time inside a name or description is spelled out.
  const std::string number = GetLocalizedNumber(data, id, true);
  return FormatComposite(text, std::span<const std::string>(&number, 1));
}

}  // namespace

std::string GetLocalizedName(const GameDataStorage& data, const ItemId& id) {
  if (id.Kind() == ItemKind::Booster) {
    return BoosterDescriptorEx::GetLocalizedName(*data.GetBooster(id.CroppedId()));
  }
  const std::string cropped(id.CroppedId());
  // The term is looked up in two spellings: "_Name" first, where a missing term just gives an
  // empty text, then "_name" below.
  std::string text = LocalizationTerms::TryGet(cropped + "_Name").value_or("");
  // A name with a place for the number fits only an id that carries one: a bare "FragmentGem" is named by its kind.
  if (text.find("{0}") != std::string::npos && GetLocalizedNumber(data, id, true).empty()) text.clear();
  // Reached when the first term is missing or empty, or was dropped above because its {0} had no
  // number to take.
  if (text.empty()) text = LocalizationTerms::Get(cropped + "_name");
  return WithNumber(data, id, std::move(text));
}

std::string GetLocalizedDescription(const GameDataStorage& data, const ItemId& id) {
  if (id.Kind() == ItemKind::Booster) {
    return BoosterDescriptorEx::GetLocalizedDescription(*data.GetBooster(id.CroppedId()));
  }
  return WithNumber(data, id, LocalizationTerms::Get(std::string(id.CroppedId()) + "_Desc"));
}

// The long form matters only for ids with a time suffix; amounts, percentages, plain numbers and
// boosters read the same either way.
std::string GetLocalizedNumber(const GameDataStorage& data, const ItemId& id, bool longLocalization) {
  if (id.Kind() == ItemKind::Booster) {
    const Ref<BoosterDescriptor> booster = data.GetBooster(id.Str());
    const SimpleBoostValue& value = *booster->Value;
    // An immunity boost is told by how long it lasts, so its duration text stands in for the
    // value.
    if (value.Kind == BoostKind::AttackImmuneFlag) return booster->TimeStr;
    const std::string text = BoostValueEx::GetStringValue(value);
    // The stored value carries no sign, so the minus is added here: an upkeep reduction of 150 per
    // mille reads "-15%".
    return value.Kind == BoostKind::ArmyUpkeepReductionPercent ? "-" + text : text;
  }
  const std::uint64_t number = id.Number();
  // The suffix only picks the formatter; a time's number is already in seconds, whichever of the
  // four letters it has. Case matters: 'm' leads to a time, 'M' to an amount.
  switch (id.NumberSuffix()) {
    case u'h':
    case u'm':
    case u's':
    case u'd':
      // Thirty days read as days, not as four weeks and two; at length as the other spans do ("30 days").
      if (number == ThirtyDays) {
        return longLocalization ? "30 " + DataFormatEx::GetLongTimeString(30, DataFormatEx::TimeKind::Days)
                                : "30" + LocalizationTerms::Get("DayFormat");
      }
      return DataFormatEx::ToTimeString(number, longLocalization);
    case u'k':
    case u'K':
    case u'M':
    case u'B': return DataFormatEx::ToResourceString(number, false);
    case u'p': return DataFormatEx::ToPersentString(number);
    // Without a known suffix the number stays as the id spells it. An id with no number gives an
    // empty text, which GetLocalizedName relies on to reject a name with a {0}.
    default: return std::string(id.NumberText());
  }
}

std::string GetLocalizedRarity(const ItemId& id) { return LocalizationExt::GetLocalizedName(id.Rarity()); }

ItemCategory ToCategory(const ItemId& id) {
  const ItemKind kind = id.Kind();
  // Shields have to be picked out before the table search, whose Booster row would put them under
  // ResBooster.
  if (kind == Booster) {
    for (auto shield : ShieldBoosters) {
      if (id.Str() == shield) return ItemCategory::Shield;
    }
  }
  for (const auto& [from, category] : Categories) {
    if (from == kind) return category;
  }
  return ItemCategory::Other;
}

// ToCategory still shelves CardGold with the resources, so the two answers differ for that card.
bool IsResourceCard(const ItemId& id) {
  switch (id.Kind()) {
    case ItemKind::CardFood:
    case ItemKind::CardStone:
    case ItemKind::CardIron:
    case ItemKind::CardWood:
    case ItemKind::CardSilver: return true;
    default: return false;
  }
}

// Lists the exceptions only, so a newly added kind counts as applicable until it gets a case here.
bool CanApplyFromShop(const ItemId& id) {
  switch (id.Kind()) {
    case ItemKind::CardTimeBoost:
    case ItemKind::CardGroupAttackSlot:
    case ItemKind::CardChangeAllianceName:
    case ItemKind::CardChangeAllianceBanner: return false;
    default: return true;
  }
}

}  // namespace ItemIdEx

namespace ItemKingEx {

// A kind that is not a unit gives UnknownType and no error, so a caller can use the result as a
// test.
CombatUnitKind ToCombatUnitKind(ItemKind kind) {
  switch (kind) {
    case ItemKind::Beasts: return CombatUnitKind::Beasts;
    case ItemKind::Infantry: return CombatUnitKind::Infantry;
    case ItemKind::Cavalry: return CombatUnitKind::Cavalry;
    case ItemKind::Archers: return CombatUnitKind::Archers;
    case ItemKind::Siege: return CombatUnitKind::Siege;
    case ItemKind::Spies: return CombatUnitKind::Spies;
    default: return CombatUnitKind::UnknownType;
  }
}

// Only the bare resource kinds convert: Food gives ResourceType::Food, but CardFood gives
// UnknownResource.
ResourceType ToResourceType(ItemKind kind) {
  switch (kind) {
    case ItemKind::Food: return ResourceType::Food;
    case ItemKind::Stone: return ResourceType::Stone;
    case ItemKind::Iron: return ResourceType::Iron;
    case ItemKind::Wood: return ResourceType::Wood;
    case ItemKind::Silver: return ResourceType::Silver;
    case ItemKind::Gold: return ResourceType::Gold;
    default: return ResourceType::UnknownResource;
  }
}

}  // namespace ItemKingEx
}  // namespace orbisk
