/*
 * Holds a building type and an active flag, and answers the template's bindings from them. Icon,
 * name and description are worked out at each read, so a changed field shows only after a rebind.
 */
#include "ui/widgets/game/build_tab_item.h"

#include "engine/templates/component_members.h"
#include "model/localization/localization_ext.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void BuildTabItem::Describe(engine::Members<BuildTabItem>& members) {
  members.Property("BuildingIcon", &BuildTabItem::BuildingIcon)
      .Property("BuildingName", &BuildTabItem::BuildingName)
      .Property("BuildingDesc", &BuildTabItem::BuildingDesc)
      .Property("ItemIsActive", &BuildTabItem::ItemIsActive)
      .Action("SelectBuildindClick", &BuildTabItem::SelectBuildindClick);
}

void BuildTabItem::Initialize(BuildingType building) {
  _building = building;
  // An entry that is set up again may still be marked inactive, so the flag is reset before the
  // bind reads it.
  _isActive = true;
  MakeBindReadyAndRebindAll();
}

void BuildTabItem::SelectBuildindClick() {
  // Without a handler the tap does nothing.
  if (onButtonclick) onButtonclick(_building);
}

void BuildTabItem::SetItemActive(bool active) {
  _isActive = active;
  // The bindings do not watch the field, hence the rebind.
  RebindAll();
}

IconPreloader::Sprite BuildTabItem::BuildingIcon() const { return WidgetServices::Icons().LoadIcon(_building, 1); }

std::string BuildTabItem::BuildingName() const { return LocalizationExt::GetLocalizedName(_building); }

std::string BuildTabItem::BuildingDesc() const {
  // An entry not set up yet names no building.
  if (_building == BuildingType::EmptyBuilding) return {};
  return LocalizationExt::GetLocalizedDescription(_building);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BuildTabItem)
