/*
 * Fills a heading row's title and picture from a boost type or an equipment kind; a slot is first
 * turned into its kind and then takes the same path.
 */
#include "ui/widgets/game/workshop_type_separator_item.h"

#include "engine/templates/component_members.h"
#include "model/items/equipment_ext.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void WorkshopTypeSeparatorItem::Describe(engine::Members<WorkshopTypeSeparatorItem>& members) {
  members.Property("Image", &WorkshopTypeSeparatorItem::Image).Property("Text", &WorkshopTypeSeparatorItem::Text);
}

void WorkshopTypeSeparatorItem::Init(BoostType type) {
  Text = BoostValueEx::GetBoostName(type);
  Image = BoostValueEx::GetBoostSprite(WidgetServices::Icons(), type);
  // Comes last, once both fields hold their new values, so what is bound to them refreshes with a
  // matching title and picture.
  MakeBindReadyAndRebindAll();
}

void WorkshopTypeSeparatorItem::Init(EquipmentKind kind) {
  Text = EquipmentExt::GetLocalizedName(kind, false);
  Image = EquipmentExt::GetEquipmentTypeSprite(WidgetServices::Icons(), kind);
  MakeBindReadyAndRebindAll();
}

void WorkshopTypeSeparatorItem::Init(EquipmentSlot slot) { Init(EquipmentExt::ToEquipmentKind(slot)); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::WorkshopTypeSeparatorItem)
