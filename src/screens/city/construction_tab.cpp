#include "screens/city/construction_tab.h"

#include "city/scene/city_root.h"
#include "city/scene/place_component.h"
#include "core/log.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/city_descriptor.h"
#include "gamedata/game_data_storage.h"
#include "screens/city/city_windows.h"
#include "ui/lists/an_items_panel.h"
#include "ui/navigation/city_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void ConstructionTab::Describe(engine::Members<ConstructionTab>& members) {
  members.Base<AnItemsTab>().Field("_itemTemplate", &ConstructionTab::_itemTemplate);
}

void ConstructionTab::Open(const engine::Handle<PlaceComponent>& sender) {
  WidgetServices::OpenTab(WindowId::ConstructionWindow, 0, sender);
}

std::vector<BuildingType> ConstructionTab::TypesFor(const PlaceComponent& place) {
  if (place.ExactBuilding() != BuildingType::EmptyBuilding) return {place.ExactBuilding()};
  std::vector<BuildingType> types;
  const auto root = place.GetComponentInParent<CityRoot>(engine::Inactive::Include);
  for (const auto& descriptor : Game::Data().GetAllBuildingDescriptors()) {
    if (static_cast<int>(descriptor->Slot) != static_cast<int>(place.placeType) + 1) continue;
    // A building that never comes down (the workshop, the academy, the hero's house and the like) stands once, so a
    // second is not offered; those that may be demolished (farms, barracks, hospitals) may stand many times.
    const auto type = descriptor->BuildingType;
    if (CityDescriptor::IsIndestructible(type) && root && root->IsBuildingAlreadyExist(type)) continue;
    types.push_back(type);
  }
  return types;
}

void ConstructionTab::ActivateCore(const std::any& data) {
  engine::Handle<PlaceComponent> place;
  if (const auto* sender = std::any_cast<engine::Handle<PlaceComponent>>(&data)) place = *sender;
  if (const auto* asked = std::any_cast<ConstructionData>(&data)) {
    const auto root = engine::Stage::Current().FindObjectOfType<CityRoot>(engine::Inactive::Include);
    if (root) place = root->GetPlaceComponent(asked->placeId);
  }
  if (!place) return;
  // The types stand from the top of the view down, however many the place offers.
  AnItemsPanel::PinToTop(ItemsContainer());
  RefillItems<BuildTabItem, BuildingType>(
      _itemTemplate, TypesFor(*place), [](BuildTabItem& item, const BuildingType& type) {
        item.Initialize(type);
        item.onButtonclick = [](BuildingType chosen) { CityWindows::OpenForConstruction(chosen); };
        item.SetItemActive(true);
      });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ConstructionTab)
