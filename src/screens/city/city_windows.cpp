/*
 * Turns a building type into its window, which may differ while the tutorial runs, and puts
 * GeneralInformation in place of a window the catalogue marks as unbuilt. OpenForConstruction goes
 * through the same choice.
 */
#include "screens/city/city_windows.h"

#include "screens/city/city_screens_host.h"
#include "screens/city/city_ui.h"
#include "ui/navigation/city_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::CityWindows {
namespace {

// Without a UI manager there is no catalogue to ask, and the window is returned unchanged.
WindowId BuiltOr(WindowId window) {
  const auto manager = CityUi::Manager();
  if (manager && manager->Catalogue().IsUnbuilt(window)) return WindowId::GeneralInformation;
  return window;
}

}  // namespace

void OpenForConstruction(BuildingType type) { WidgetServices::OpenTab(GetConstructionWindow(type), 0, type); }

WindowId GetBuildingWindow(BuildingType type) {
  return BuiltOr(CityNavigation::BuildingWindowOf(type, CityScreensHost::TutorialInProgress()));
}

WindowId GetConstructionWindow(BuildingType type) {
  return BuiltOr(CityNavigation::ConstructionWindowOf(type, CityScreensHost::TutorialInProgress()));
}

}  // namespace orbisk::CityWindows
