/*
 * Builds a unit type's localization terms from its name plus a lower-case suffix, and picks a unit
 * kind's pictogram by a fixed sprite name.
 */
#include "model/items/combat_unit_type_ex.h"

#include "model/localization/localization_terms.h"

namespace orbisk::CombatUnitTypeEx {

std::string GetLocalizedName(const CombatUnitType& type) { return LocalizationTerms::Get(type.Name.Value() + "_name"); }

std::string GetLocalizedDescription(const CombatUnitType& type) {
  return LocalizationTerms::Get(type.Name.Value() + "_desc");
}

IconPreloader::Sprite LoadIcon(const IconPreloader& icons, CombatUnitKind kind) {
  switch (kind) {
    case CombatUnitKind::Beasts: return icons.LoadExternalSprite("beasts");
    case CombatUnitKind::Infantry: return icons.LoadExternalSprite("17_troops_infantry");
    case CombatUnitKind::Cavalry: return icons.LoadExternalSprite("18_troops_cavalery");
    case CombatUnitKind::Archers: return icons.LoadExternalSprite("20_archer");
    case CombatUnitKind::Siege: return icons.LoadExternalSprite("21_troops_castle");
    case CombatUnitKind::Spies: return icons.LoadExternalSprite("36_spy");
    // Kinds outside the six cases, UnknownType among them, share this branch, so a caller gets the
    // loader's answer and not an error.
    default: return icons.LoadExternalSprite("");
  }
}

}  // namespace orbisk::CombatUnitTypeEx
