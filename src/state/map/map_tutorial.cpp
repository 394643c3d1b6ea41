/*
 * Lets others listen for the loaded map view and for selected cells, and builds the tutorial's
 * made-up resource cell. The constructor ties the view's loaded event to NotifyMapLoaded.
 * CreateFakeKingdom fills the Tutorial fields, takes the cell's place from FindAvailable and puts
 * the cell into the player's kingdom. CheckForTutorial and GetTutorialObjectPosition depend on the
 * location it sets and return false before that.
 */
#include "state/map/map_tutorial.h"

#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_view_front.h"
#include "state/player_state.h"

namespace orbisk {

MapTutorial::MapTutorial(MapManager& manager, GameContextProvider& provider, MapContext& context, MapViewFront& view)
    : _provider(manager),
      _contextProvider(provider),
      _context(context),
      _mapViewManager(view),
      _onMapSelect(provider.Lifetime(), "Exception while firing event MapTutorial->OnMapSelect: {0}") {
  view.SubscribeOnLoaded(provider.Lifetime(), [this] { NotifyMapLoaded(); });
}

// Asks the context provider on every call; this class's own TutorialInProgress is a constant false
// and plays no part here.
bool MapTutorial::BlockTutorialMapSelect() const { return _contextProvider.TutorialInProgress(); }

void MapTutorial::SubscribeOnMapLoaded(const Lifetime& lifetime, std::function<void()> action) {
  // Functions cannot be compared, so each is held by a shared pointer, and that pointer identifies
  // the entry to erase. Subscribing the same function twice gives two separate entries.
  auto entry = std::make_shared<std::function<void()>>(std::move(action));
  lifetime.AddBracket([&] { _onMapLoadedListeners.push_back(entry); },
                      [this, entry] { std::erase(_onMapLoadedListeners, entry); });
}

void MapTutorial::NotifyMapLoaded() {
  // The copy lets a listener subscribe or unsubscribe while the loop runs. One added meanwhile is
  // not called this time, and one removed meanwhile still is.
  const auto listeners = _onMapLoadedListeners;
  for (const auto& listener : listeners) (*listener)();
}

void MapTutorial::SubscribeOnMapSelect(const Lifetime& lifetime, ManagerEvent<MapPoint>::Handler handler) {
  _onMapSelect.Subscribe(lifetime, std::move(handler));
}

bool MapTutorial::CheckForTutorial(const KingdomLocation& location) const {
  return TutorialLocation && TutorialLocation->X == location.X && TutorialLocation->Y == location.Y;
}

bool MapTutorial::GetTutorialObjectPosition(DVector3& position) const {
  if (!TutorialLocation) {
    position = DVector3{};
    return false;
  }
  position = _context.Converter().MapToWorld(MapPoint(TutorialLocation->X, TutorialLocation->Y));
  return true;
}

// The resource info placed in the cell info is the same object as TutorialResourceInfo, so a
// change made through one shows in the other.
void MapTutorial::CreateFakeKingdom(const LockGrid& lockCells) {
  TutorialResourceInfo = MakeRef<ResourceInfo>();
  TutorialResourceInfo->Amount = 400;
  TutorialResourceInfo->Delta = 0;
  TutorialResourceInfo->ResourceType = ResourceType::Stone;
  TutorialCellInfo = MakeRef<KingdomCellInfo>();
  TutorialCellInfo->ResourceStorage = MakeRef<ResourceState>();
  TutorialCellInfo->ResourceStorage->Resources = {TutorialResourceInfo};
  TutorialObject = MakeRef<KingdomCellObjectRpc>();
  TutorialObject->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator);
  TutorialObject->GeneratorKind = static_cast<std::int32_t>(KingdomCellGeneratorType::StoneGenerator);
  TutorialObject->ObjectLevel = 1;

  const auto& city = _context.User().Location();
  // Without a known city the search starts from the grid's origin.
  const Point start = city ? Point{city->X, city->Y} : Point{0, 0};
  const Point found = FindAvailable(lockCells, start);
  TutorialLocation = MakeRef<KingdomLocation>();
  TutorialLocation->X = found.x;
  TutorialLocation->Y = found.y;

  const auto& info = _contextProvider.State().StartUserInfo();
  auto cityObject = MakeRef<KingdomCellObjectRpc>();
  cityObject->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
  // Without start user info the city is built with level 0 and an empty name.
  cityObject->ObjectLevel = info ? info->CitadelLevel : 0;
  cityObject->CityName = info ? info->CityName.Value() : std::string();
  cityObject->ShouldShowCityShield = true;
  KingdomArea area;
  area.X = start.x;
  area.Y = start.y;
  area.Width = 1;
  area.Height = 1;
  _context.UserKingdom().UpdateArea(area, {{MapPoint(start), cityObject}, {MapPoint(found), TutorialObject}});
}

// Searches square rings of growing distance around the start, each in the order top row, bottom
// row, left column, right column. The start itself is never tested and is returned when nothing is
// free. From {0, 0} on an unlocked 5 by 5 grid, the top row of ring 1 lies outside, and the bottom
// row gives {0, 1}.
Point MapTutorial::FindAvailable(const LockGrid& lockCells, Point start) {
  // Cells outside the grid are never free. Without an IsLocked function every cell inside is.
  const auto free = [&](std::int32_t x, std::int32_t y) {
    return x >= 0 && x < lockCells.Width && y >= 0 && y < lockCells.Height &&
           !(lockCells.IsLocked && lockCells.IsLocked(Point{x, y}));
  };
  for (std::int32_t i = 1; i <= 9999; ++i) {
    // On a 5 by 5 grid with the start at {2, 2}, ring 3 runs from -1 to 5 on both axes, so the
    // search stops there.
    const std::int32_t left = start.x - i, right = start.x + i, top = start.y - i, bottom = start.y + i;
    // A ring that encloses the whole grid has no cell on it, nor has any after it.
    if (left < 0 && top < 0 && right >= lockCells.Width && bottom >= lockCells.Height) break;
    for (std::int32_t x = left; x <= right; ++x) {
      if (free(x, top)) return {x, top};
    }
    for (std::int32_t x = left; x <= right; ++x) {
      if (free(x, bottom)) return {x, bottom};
    }
    for (std::int32_t y = top; y <= bottom; ++y) {
      if (free(left, y)) return {left, y};
    }
    for (std::int32_t y = top; y <= bottom; ++y) {
      if (free(right, y)) return {right, y};
    }
  }
  return start;
}

}  // namespace orbisk
