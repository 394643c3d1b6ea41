/*
 * Turns boosts, boosters and boost providers into display text and sprites. Much of it is driven
 * by the spelling of the BoostKind enumerator: its suffix selects the number format, and the whole
 * name, with an ending such as _Name or _Desc, forms the localization key. Percent kinds hold
 * their values in tenths of a percent, which the formatters here divide by ten. Provider names
 * come from the concrete research, talent, building or equipment item where it can be found, and
 * otherwise from the provider kind.
 */
#include "model/items/boost_value_ex.h"

#include "core/number_formatter.h"
#include "core/text_format.h"
#include "gamedata/equipment_inventory.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/equipment_ext.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

namespace {

// Added to a FreeTimerValue boost before it is shown, so a boost of 600 is displayed as the time
// for 900.
constexpr std::uint64_t FreeTimerGrace = 300;

// Renaming an enumerator changes both the suffix tests and the localization keys built from this
// text.
std::string NameOf(BoostKind kind) { return std::string(EnumName(kind)); }
bool EndsWith(BoostKind kind, std::string_view suffix) { return NameOf(kind).ends_with(suffix); }
// Divides as a float to keep the tenth: 125 gives 12.5, where integer division would give 12.
float PerMilleAsPercent(std::uint64_t value) { return static_cast<float>(value) / 10.0f; }

}  // namespace

namespace BoostValueEx {

std::string GetStringValue(std::uint64_t value, BoostKind kind) {
  if (EndsWith(kind, "Percent")) return Format("{0}%", PerMilleAsPercent(value));
  return DataFormatEx::ToCommaString(value);
}

std::string GetStringValue(const SimpleBoostValue& boost) { return GetStringValue(boost.Value, boost.Kind); }

// The order of the tests matters, since a name can match several of them and the first match wins.
// Kinds that no test catches get a plus sign before their ordinary value.
std::string GetSignStringValue(std::uint64_t value, BoostKind kind) {
  // Level kinds give no text here, because GetBoostName already puts the number into the name.
  if (EndsWith(kind, "LevelValue")) return {};
  // Must precede the general case, which would show this reduction with a plus: 50 becomes -5%.
  if (kind == BoostKind::ArmyUpkeepReductionPercent) return "-" + GetStringValue(value, kind);
  // Has to come before the TimerValue suffix test, which this kind also matches and which would
  // leave out the grace.
  if (kind == BoostKind::FreeTimerValue) return DataFormatEx::ToTimeString(value + FreeTimerGrace, false);
  if (kind == BoostKind::WatchTowerRangeValue) return Format("{0} {1}", value, LocalizationTerms::Get("distance"));
  if (EndsWith(kind, "SpeedPercent")) return Format("+{0}%", PerMilleAsPercent(value));
  if (EndsWith(kind, "TimerValue")) return DataFormatEx::ToTimeString(value, false);
  // Tier unlocks are shown as a plain number, without a sign.
  if (EndsWith(kind, "TierUnlock")) return GetStringValue(value, kind);
  return "+" + GetStringValue(value, kind);
}

std::string GetSignStringValue(const SimpleBoostValue& boost) { return GetSignStringValue(boost.Value, boost.Kind); }

std::string GetLocalizedName(BoostKind kind) { return LocalizationTerms::Get(NameOf(kind) + "_Name"); }

std::string GetLocalizedName(const SimpleBoostValue& boost) { return GetLocalizedName(boost.Kind); }

std::string GetBoostName(const SimpleBoostValue& boost) {
  const std::string name = GetLocalizedName(boost);
  // For level kinds the localized name is itself a format pattern that receives the raw value;
  // other names are returned untouched.
  return EndsWith(boost.Kind, "LevelValue") ? Format(name, boost.Value) : name;
}

std::string GetLocalizedDescription(const SimpleBoostValue& boost) {
  return LocalizationTerms::Get(NameOf(boost.Kind) + "_Desc");
}

std::string GetLocalizedDescription1(const SimpleBoostValue& boost) {
  return LocalizationTerms::Get(NameOf(boost.Kind) + "_Desc1");
}

std::string GetLocalizedEventDescription(const SimpleBoostValue& boost) {
  return LocalizationTerms::Get(NameOf(boost.Kind) + "Event_Desc");
}

// Groups kinds for the name and sprite overloads that take a BoostType. A kind not listed here
// becomes Undefined, which those show as Misc_Stat and undefined_troop.
BoostType GetBoostType(BoostKind kind) {
  switch (kind) {
    case BoostKind::InfantryAttackPercent:
    case BoostKind::ArchersAttackPercent:
    case BoostKind::SiegeAttackPercent:
    case BoostKind::CavalryAttackPercent:
    case BoostKind::UnitsHealthPercent:
    case BoostKind::UnitsDefencePercent: return BoostType::Military;
    case BoostKind::MiningSpeedPercent:
    case BoostKind::ResourceProductionSpeedPercent: return BoostType::Economy;
    case BoostKind::MarchSpeedPercent:
    case BoostKind::MarchCapacityPercent: return BoostType::Research;
    default: return BoostType::Undefined;
  }
}

std::string GetBoostName(BoostType type) {
  switch (type) {
    case BoostType::Military: return LocalizationTerms::Get("Military_Name");
    case BoostType::Research: return LocalizationTerms::Get("Research_Name");
    case BoostType::Economy: return LocalizationTerms::Get("Economy_Name");
    default: return LocalizationTerms::Get("Misc_Stat");
  }
}

IconPreloader::Sprite GetBoostSprite(const IconPreloader& icons, BoostType type) {
  switch (type) {
    case BoostType::Military: return icons.LoadExternalSprite("07_damage_troops");
    case BoostType::Research: return icons.LoadExternalSprite("marches_number");
    case BoostType::Economy: return icons.LoadExternalSprite("received_trade_convoy");
    default: return icons.LoadExternalSprite("undefined_troop");
  }
}

IconPreloader::Sprite GetBuildingSprite(const IconPreloader& icons, BuildingType building) {
  switch (building) {
    case BuildingType::Farm: return icons.LoadExternalSprite("45_food_capacity");
    case BuildingType::Sawmill: return icons.LoadExternalSprite("46_wood");
    case BuildingType::Quarry: return icons.LoadExternalSprite("44_stone_capacity");
    case BuildingType::Mine: return icons.LoadExternalSprite("47_iron_capacity");
    case BuildingType::Villa: return icons.LoadExternalSprite("48_silver_capacity");
    default: return icons.LoadExternalSprite("");
  }
}

}  // namespace BoostValueEx

namespace BoosterDescriptorEx {

namespace {

// Fills a localized pattern with the duration as argument 0 and the amount as argument 1. The
// amount carries no percent sign, so the pattern has to provide one.
std::string WithDurationAndValue(const BoosterDescriptor& booster, std::string_view suffix) {
  // A booster without a value still gets a text, using the zero enumerator's key and an amount of
  // 0.
  const BoostKind kind = booster.Value ? booster.Value->Kind : BoostKind{};
  const std::uint64_t value = booster.Value ? booster.Value->Value : 0;
  const std::string text = LocalizationTerms::Get(NameOf(kind) + std::string(suffix));
  // Looks for Percent anywhere in the name, not just at the end. The format drops an empty
  // decimal: 125 gives 12.5 and 100 gives 10.
  const std::string amount = NameOf(kind).find("Percent") != std::string::npos
                                 ? FormatNumber(PerMilleAsPercent(value), "#0.#")
                                 : std::to_string(value);
  return Format(text, DataFormatEx::ToTimeString(booster.Seconds, true), amount);
}

}  // namespace

std::string GetLocalizedName(const BoosterDescriptor& booster) { return WithDurationAndValue(booster, "_Name"); }

std::string GetLocalizedDescription(const BoosterDescriptor& booster) { return WithDurationAndValue(booster, "_Desc"); }

}  // namespace BoosterDescriptorEx

namespace BoostProviderEx {

std::string GetLocalizedName(ProviderKind kind) {
  return LocalizationTerms::Get(std::string(EnumName(kind)) + "_Name");
}

// Each case that finds its object returns the specific name; a break leads to the generic name of
// the provider kind at the end.
std::string GetLocalizedName(const GameDataStorage& data, const EquipmentInventory& equipment,
                             const BoostProviderId& id) {
  const auto kind = static_cast<ProviderKind>(id.ProviderKind);
  switch (kind) {
    case ProviderKind::ResearchProvider:
      if (id.ResearchId)
        return LocalizationExt::GetLocalizedName(data.GetDescriptorForResearch(id.ResearchId->Id.Value()));
      break;
    case ProviderKind::HeroTalentProvider:
      return LocalizationExt::GetLocalizedName(data.GetDescriptorForTalent(id.TalentId));
    case ProviderKind::BuildingProvider:
      if (id.BuildingTypeWithCellId) return LocalizationExt::GetLocalizedName(id.BuildingTypeWithCellId->BuildingType);
      break;
    case ProviderKind::HeroEquipmentProvider:
      if (id.EquipmentItemUID) {
        // An item that the inventory does not return falls back to the generic name too.
        if (const Ref<EquipmentItem> item = equipment.GetEx(*id.EquipmentItemUID)) {
          return LocalizationExt::GetLocalizedName(data.GetEquipmentItemDescriptor(EquipmentExt::CroppedId(*item)));
        }
      }
      break;
    default: break;
  }
  return GetLocalizedName(kind);
}

}  // namespace BoostProviderEx
}  // namespace orbisk
