/*
 * Stores a unit kind with its damage change and turns them into a localized name and an unsigned
 * percentage when the bindings read them.
 */
#include "ui/widgets/game/modifier_item.h"

#include <cstdlib>

#include "core/enum_names.h"
#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

void ModifierItem::Describe(engine::Members<ModifierItem>& members) {
  members.Property("Type", &ModifierItem::Type)
      .ForCode()
      .Property("ClassName", &ModifierItem::UnitClassName)
      .Property("Value", &ModifierItem::Value);
}

void ModifierItem::Init(const UnitKindModificator& modificator) {
  _modificator = modificator;
  // Until this is set both texts stay empty, so an unfilled row does not show a default kind.
  _initialized = true;
  MakeBindReadyAndRebindAll();
}

std::string ModifierItem::UnitClassName() const {
  if (!_initialized) return {};
  return LocalizationTerms::Get(std::string(EnumName(_modificator.Kind)) + "_name");
}

std::string ModifierItem::Value() const {
  if (!_initialized) return {};
  // Drops the sign and turns percent into a fraction: -20 becomes 20, then 0.2.
  const auto size = static_cast<float>(std::llabs(_modificator.Modificator)) / 100.0f;
  return DataFormatEx::ToPersentString(size);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ModifierItem)
