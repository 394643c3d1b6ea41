// The kingdom screens open the popup of a tapped cell: the cell of the kingdom the map shows, by its object's type.
#include "game/game.h"
#include "screens/kingdom/kingdom_screens.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

void OpenMapObject(const KingdomLocation& location) {
  const auto object = KingdomScreens::GetCellData(location);
  const auto screen = KingdomNavigation::ScreenFor(location, object.Get(), Game::IsPCVersion());
  if (!screen) return;
  if (const auto* popup = std::get_if<PopupId>(&screen->screen)) {
    WidgetServices::OpenPopup(*popup, screen->data);
  } else {
    const auto& tab = std::get<MapObjectScreen::Tab>(screen->screen);
    WidgetServices::OpenTab(tab.window, tab.index, screen->data);
  }
}

const bool installed = [] {
  KingdomNavigation::InstallMapObjectOpener(OpenMapObject);
  return true;
}();

}  // namespace
}  // namespace orbisk
