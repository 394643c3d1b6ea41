#include "ui/widgets/game/upgrade_boost_value.h"

#include <algorithm>
#include <cmath>

#include "core/text_format.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/name_or_number.h"

namespace orbisk {
namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

constexpr uint64_t kTopRarity = static_cast<uint64_t>(ItemRarityKind::Legendary);

float Fraction(uint64_t value, uint64_t max) {
  return max == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(max);
}

}  // namespace

bool UpgradeBoostValue::HaveProgress() const { return !EndsWith(NameOrNumber(Kind), "LevelValue"); }

float UpgradeBoostValue::ProgressCurrent() const { return Fraction(IsDecremental ? ValueNext : Value, ValueMax); }

float UpgradeBoostValue::ProgressNext() const { return Fraction(IsDecremental ? Value : ValueNext, ValueMax); }

std::string UpgradeBoostValue::GetSignValue(uint64_t value) const {
  if (Kind == BoostKind::GemMaxFuseRarityValue) {
    return LocalizationExt::GetLocalizedName(static_cast<ItemRarityKind>(std::min<uint64_t>(value, kTopRarity)));
  }
  if (Kind == BoostKind::WatchTowerRangeValue) {
    return Format("{0} {1}", value, LocalizationTerms::Get("distance"));
  }
  if (EndsWith(NameOrNumber(Kind), "Percent")) return Format("{0}%", static_cast<float>(value) / 10.0f);
  return DataFormatEx::ToCommaString(value);
}

std::string UpgradeBoostValue::StringValue() const {
  // The rarest gem that fusing makes is a name, not a number: the one reached (a first level's alone), or the way
  // from the one made now to it.
  if (Kind == BoostKind::GemMaxFuseRarityValue) {
    if (Value == 0 || ValueNext == Value) return GetSignValue(Value == 0 ? ValueNext : Value);
    return Format("{0} \u2192 {1}", GetSignValue(Value), GetSignValue(ValueNext));
  }
  // A range names its unit once, after the step: "3 + 1 cells".
  if (Kind == BoostKind::WatchTowerRangeValue && !IsDecremental && ValueNext > Value) {
    return Format("{0} + {1} {2}", Value, ValueNext - Value, LocalizationTerms::Get("distance"));
  }
  if (!IsDecremental) {
    if (ValueNext == Value) return GetSignValue(Value);
    // A value that falls although the row is not marked decremental shows the fall rather than a wrapped step.
    if (ValueNext < Value) return GetSignValue(Value) + " - " + GetSignValue(Value - ValueNext);
    return GetSignValue(Value) + GetOperator() + GetSignValue(ValueNext - Value);
  }
  if (NextLevel == 1) return GetSignValue(ValueNext);
  const float step = std::fabs(static_cast<float>(Value) - static_cast<float>(ValueNext));
  if (step == 0.0f || Value == 0) return GetSignValue(Value);
  return GetSignValue(Value) + GetOperator() + GetSignValue(static_cast<uint64_t>(step));
}

std::string CapacityBoostValue::GetBoostIconName() const {
  switch (Building) {
    case BuildingType::Farm: return "45_food_capacity";
    case BuildingType::Sawmill: return "46_wood";
    case BuildingType::Quarry: return "44_stone_capacity";
    case BuildingType::Mine: return "47_iron_capacity";
    case BuildingType::Villa: return "48_silver_capacity";
    default: return {};
  }
}

}  // namespace orbisk
