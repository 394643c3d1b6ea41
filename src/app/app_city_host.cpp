/*
 * Each answer goes through the UI root's manager: queries look at its current controller, and
 * opening calls build a Navigator on it for that one call. Without a root, queries return false
 * and opening calls do nothing.
 */
#include "app/app_city_host.h"

#include "ui/frames/ui_root.h"
#include "ui/navigation/city_navigation.h"
#include "ui/navigation/navigator.h"
#include "ui/ui_controller.h"
#include "ui/ui_manager.h"

namespace orbisk {

bool AppCityHost::IsWindowOpen() const { return _root && _root->Manager().GetCurrentController() != nullptr; }

bool AppCityHost::IsConstructionTabCurrent() const {
  UIController* current = _root ? _root->Manager().GetCurrentController() : nullptr;
  // The match is by object name, so a construction window whose object is named otherwise than its
  // WindowId counts as not current.
  return current && current->Object().Name() == EnumName(WindowId::ConstructionWindow);
}

void AppCityHost::OpenConstruction(int placeId) {
  if (!_root) return;
  Navigator(engine::HandleOf(_root->Manager())).OpenTab(WindowId::ConstructionWindow, 0, ConstructionData{placeId});
}

void AppCityHost::OpenBuildingInfo(BuildingType type, int placeId, bool underConstruction) {
  if (!_root) return;
  // An empty std::function throws when called, so it is tested first; unset means no tutorial.
  const bool tutorial = _root->tutorialInProgress && _root->tutorialInProgress();
  // Construction outranks both type and tutorial, which choose the window only for a building not
  // under construction.
  const WindowId window = underConstruction ? WindowId::GeneralInformation : BuildingWindowOf(type, tutorial);
  auto cell = MakeRef<CityCellId>();
  cell->Id = placeId;
  Navigator(engine::HandleOf(_root->Manager())).OpenTab(window, 0, TabUpgradeData{.id = cell});
}

bool AppCityHost::IsBuildingTapLocked(BuildingType type) const { return _plugs.tapLocked && _plugs.tapLocked(type); }

void AppCityHost::NotifyTutorialAction(const std::any& action) {
  if (_plugs.tutorialAction) _plugs.tutorialAction(action);
}

void AppCityHost::PlaySound(const assets::AudioItemProp& sound) {
  if (_plugs.playSound) _plugs.playSound(sound);
}

}  // namespace orbisk
