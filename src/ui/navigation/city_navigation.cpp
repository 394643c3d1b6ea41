/*
 * Chooses the window for a building, standing or under construction, and packs the data to open it
 * with. Resource buildings share one window, which gives way to the general one during the
 * tutorial, and types without a window of their own also get the general one.
 */
#include "ui/navigation/city_navigation.h"

#include <utility>

#include "game/game.h"
#include "protocol/messages.h"
#include "state/client_city_manager.h"
#include "state/player_state.h"

namespace orbisk::CityNavigation {
namespace {

bool IsResource(BuildingType type) {
  switch (type) {
    case BuildingType::Farm:
    case BuildingType::Sawmill:
    case BuildingType::Quarry:
    case BuildingType::Mine:
    case BuildingType::Villa: return true;
    default: return false;
  }
}

// Searched from the top by BuildingWindowOf, so the first entry for a type wins; a resource type
// added here would not be reached, as those are answered before the search.
constexpr std::pair<BuildingType, WindowId> kOwnWindows[] = {
    {BuildingType::Hospital, WindowId::Hospital},
    {BuildingType::Barracks, WindowId::BarracksWide},
    {BuildingType::Market, WindowId::Market},
    {BuildingType::Forge, WindowId::Forge},
    {BuildingType::HeroHouse, WindowId::HeroHouseWide},
    {BuildingType::Academy, WindowId::Academy},
    {BuildingType::Citadel, WindowId::Citadel},
    {BuildingType::Menagerie, WindowId::Menagerie},
    {BuildingType::Staff, WindowId::Staff},
    {BuildingType::Workshop, WindowId::Workshop},
    {BuildingType::ShrineOfWar, WindowId::ShrineOfWar},
    {BuildingType::Garrison, WindowId::Garrison},
    {BuildingType::WatchTower, WindowId::Watchtower},
};

}  // namespace

WindowId BuildingWindowOf(BuildingType type, bool tutorialInProgress) {
  if (IsResource(type)) return tutorialInProgress ? WindowId::GeneralInformation : WindowId::GeneralResourceInformation;
  for (const auto& [building, window] : kOwnWindows)
    if (building == type) return window;
  return WindowId::GeneralInformation;
}

// Buildings with a window of their own get the general one here: Hospital gives
// GeneralInformation, while BuildingWindowOf gives Hospital.
WindowId ConstructionWindowOf(BuildingType type, bool tutorialInProgress) {
  return IsResource(type) && !tutorialInProgress ? WindowId::GeneralResourceInformation : WindowId::GeneralInformation;
}

// The result holds one of two types, BuildingWindowData when the city has a cell for the type and
// a bare BuildingType otherwise, so a reader has to handle both.
std::any BuildingData(BuildingType type) {
  if (!Game::HasState()) return type;
  if (const auto cell = Game::State().City().GetCellId(type)) return BuildingWindowData{.type = type, .placeId = *cell};
  return type;
}

}  // namespace orbisk::CityNavigation
