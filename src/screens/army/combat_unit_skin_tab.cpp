/*
 * Opens a window on one unit type and shows its large icon and localized name. Open wraps the unit
 * type in a CombatUnitSkinData, which ActivateCore unpacks into the field both bound getters read.
 */
#include "screens/army/combat_unit_skin_tab.h"

#include "engine/templates/component_members.h"
#include "model/items/combat_unit_type_ex.h"
#include "ui/generic_window.h"
#include "ui/navigation/army_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = CombatUnitSkinTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>().Property("CombatUnitSkin", &Self::CombatUnitSkin).Property("UnitName", &Self::UnitName);
}

bool Self::Open(const CombatUnitType& unitType) {
  return WidgetServices::OpenTab(WindowId::CombatUnitSkin, 0,
                                 CombatUnitSkinData{.unitType = MakeRef<CombatUnitType>(unitType)});
}

void Self::ActivateCore(const std::any& data) {
  // The pointer form of any_cast gives null for empty or differently typed data, so the unit type
  // is cleared and the getters yield a null sprite and an empty name. The title comes after this
  // because UnitName reads the field.
  const auto* record = std::any_cast<CombatUnitSkinData>(&data);
  _unitType = record ? record->unitType : nullptr;
  if (GenericWindow* window = ParentWindow()) window->SetLocalizedTitle(UnitName());
  MakeBindReadyAndRebindAll();
}

IconPreloader::Sprite Self::CombatUnitSkin() const {
  return _unitType ? WidgetServices::Icons().LoadIcon(*_unitType, true) : nullptr;
}

std::string Self::UnitName() const {
  return _unitType ? CombatUnitTypeEx::GetLocalizedName(*_unitType) : std::string();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::CombatUnitSkinTab)
