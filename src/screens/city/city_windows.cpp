#include "screens/city/city_windows.h"

#include "city/scene/city_root.h"
#include "city/scene/place_component.h"
#include "core/log.h"
#include "engine/scene/stage.h"
#include "screens/city/city_screens_host.h"
#include "screens/city/city_ui.h"
#include "screens/city/construction_tab.h"
#include "ui/navigation/city_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::CityWindows {

void OpenConstruction(int placeId) {
  const auto root = engine::Stage::Current().FindObjectOfType<CityRoot>(engine::Inactive::Include);
  if (!root) {
    Log::Warning("No city to build in");
    return;
  }
  ConstructionTab::Open(root->GetPlaceComponent(placeId));
}

void OpenBuildingInfo(BuildingType type, int placeId, bool underConstruction) {
  auto cell = MakeRef<CityCellId>();
  cell->Id = placeId;
  const WindowId window = underConstruction ? WindowId::GeneralInformation : GetBuildingWindow(type);
  WidgetServices::OpenTab(window, 0, TabUpgradeData{.id = cell});
}

void OpenForConstruction(BuildingType type) { WidgetServices::OpenTab(WindowId::GeneralInformation, 0, type); }

WindowId GetBuildingWindow(BuildingType type) {
  const WindowId own = BuildingWindowOf(type, CityScreensHost::TutorialInProgress());
  // A building whose own window is not written yet shows in the general one meanwhile.
  const auto manager = CityUi::Manager();
  if (manager && manager->Catalogue().IsUnbuilt(own)) return WindowId::GeneralInformation;
  return own;
}

}  // namespace orbisk::CityWindows
