#include "model/items/item_id_ex.h"

#include "core/log.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/boost_value_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

namespace ItemIdEx {

namespace {

constexpr std::uint64_t ThirtyDays = 30ull * 86400;

// The term's text, with its {0} filled by the id's number where it has one.
std::string WithNumber(const GameDataStorage& data, const ItemId& id, std::string text) {
  if (text.find("{0}") == std::string::npos) return text;
  const std::string number = GetLocalizedNumber(data, id, true);
  return FormatComposite(text, std::span<const std::string>(&number, 1));
}

}  // namespace

std::string GetLocalizedName(const GameDataStorage& data, const ItemId& id) {
  if (id.Kind() == ItemKind::Booster) {
    return BoosterDescriptorEx::GetLocalizedName(*data.GetBooster(id.CroppedId()));
  }
  const std::string cropped(id.CroppedId());
  std::string text = LocalizationTerms::TryGet(cropped + "_Name").value_or("");
  if (text.empty()) text = LocalizationTerms::Get(cropped + "_name");
  return WithNumber(data, id, std::move(text));
}

std::string GetLocalizedDescription(const GameDataStorage& data, const ItemId& id) {
  if (id.Kind() == ItemKind::Booster) {
    return BoosterDescriptorEx::GetLocalizedDescription(*data.GetBooster(id.CroppedId()));
  }
  return WithNumber(data, id, LocalizationTerms::Get(std::string(id.CroppedId()) + "_Desc"));
}

std::string GetLocalizedNumber(const GameDataStorage& data, const ItemId& id, bool longLocalization) {
  if (id.Kind() == ItemKind::Booster) {
    const Ref<BoosterDescriptor> booster = data.GetBooster(id.Str());
    const SimpleBoostValue& value = *booster->Value;
    if (value.Kind == BoostKind::AttackImmuneFlag) return booster->TimeStr;
    const std::string text = BoostValueEx::GetStringValue(value);
    return value.Kind == BoostKind::ArmyUpkeepReductionPercent ? "-" + text : text;
  }
  const std::uint64_t number = id.Number();
  switch (id.NumberSuffix()) {
    case u'h':
    case u'm':
    case u's':
    case u'd':
      if (number == ThirtyDays) return " 30" + LocalizationTerms::Get("DayFormat");
      return DataFormatEx::ToTimeString(number, longLocalization);
    case u'k':
    case u'K':
    case u'M':
    case u'B': return DataFormatEx::ToResourceString(number, false);
    case u'p': return DataFormatEx::ToPersentString(number);
    default: return std::string(id.NumberText());
  }
}

std::string GetLocalizedRarity(const ItemId& id) { return LocalizationExt::GetLocalizedName(id.Rarity()); }

ItemCategory ToCategory(const ItemId& id) {
  switch (id.Kind()) {
    case ItemKind::Food:
    case ItemKind::Stone:
    case ItemKind::Iron:
    case ItemKind::Wood:
    case ItemKind::Silver:
    case ItemKind::Gold:
    case ItemKind::CardFood:
    case ItemKind::CardStone:
    case ItemKind::CardIron:
    case ItemKind::CardWood:
    case ItemKind::CardSilver:
    case ItemKind::CardGold: return ItemCategory::Resources;
    case ItemKind::CardTimeBoost: return ItemCategory::TimeBooster;
    case ItemKind::Equipment: return ItemCategory::Equipment;
    case ItemKind::CardVipPoints:
    case ItemKind::CardVipTime:
    case ItemKind::VipPoints: return ItemCategory::VIPItem;
    case ItemKind::Booster: {
      const std::string& text = id.Str();
      const bool shield = text == "Booster25" || text == "Booster26" || text == "Booster27" || text == "Booster28";
      return shield ? ItemCategory::Shield : ItemCategory::ResBooster;
    }
    case ItemKind::CardHeroEnergy:
    case ItemKind::CardXP:
    case ItemKind::CardChangeHeroName:
    case ItemKind::CardChangeHero:
    case ItemKind::CardHeroPointsReset:
    case ItemKind::XP:
    case ItemKind::Energy:
    case ItemKind::Influence:
    case ItemKind::HeroSkillPoints:
    case ItemKind::HeroSkillPointsInvaders: return ItemCategory::HeroItem;
    case ItemKind::CardMarchSpeed:
    case ItemKind::CardMarchBoost:
    case ItemKind::CardRecallMarch: return ItemCategory::ArmyBoosters;
    case ItemKind::Material: return ItemCategory::Material;
    case ItemKind::Gem: return ItemCategory::Gem;
    case ItemKind::Beasts:
    case ItemKind::Infantry:
    case ItemKind::Cavalry:
    case ItemKind::Archers:
    case ItemKind::Siege:
    case ItemKind::Spies: return ItemCategory::Unit;
    default: return ItemCategory::Other;
  }
}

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
