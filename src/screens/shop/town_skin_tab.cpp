/*
 * Registers the skin row and the skins tab as components and describes their members by name. The
 * tab's three handles are also copied one by one in its copy constructor, so a new field needs
 * adding there too.
 */
#include "screens/shop/town_skin_tab.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void Town_SkinTabItem::Describe(engine::Members<Town_SkinTabItem>& members) {
  members.Property("Icon", &Town_SkinTabItem::Icon)
      .Property("Name", &Town_SkinTabItem::Name)
      .Property("Value", &Town_SkinTabItem::Value);
}

void Town_SkinTab::Describe(engine::Members<Town_SkinTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Town_SkinTab::_itemTemplate)
      .Field("_rowTemplate", &Town_SkinTab::_rowTemplate)
      .Field("_groupContainer", &Town_SkinTab::_groupContainer);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Town_SkinTabItem)
ORBISK_REGISTER_COMPONENT(orbisk::Town_SkinTab)
