#include "ui/navigation/watchtower_navigation.h"

#include "engine/scene/stage.h"
#include "game/game.h"
#include "gamedata/city_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "ui/navigation/navigator.h"
#include "ui/ui_manager.h"

namespace orbisk {

LocationTypeQuery QueryOf(ELocationType type) {
  using O = KingdomCellObjectType;
  using G = KingdomCellGeneratorType;
  switch (type) {
    case ELocationType::Town: return {O::UserCity, G::EmptyGenerator, false};
    case ELocationType::Farmlands: return {O::ResourceGenerator, G::FoodGenerator, false};
    case ELocationType::GoldFields: return {O::ResourceGenerator, G::GoldGenerator, false};
    case ELocationType::IronDeposits: return {O::ResourceGenerator, G::IronGenerator, false};
    case ELocationType::SilverAltar: return {O::ResourceGenerator, G::SilverGenerator, false};
    case ELocationType::HewersCamp: return {O::ResourceGenerator, G::StoneGenerator, false};
    case ELocationType::LumberjacksShed: return {O::ResourceGenerator, G::WoodGenerator, false};
    case ELocationType::Invader: return {O::Monster, G::EmptyGenerator, false};
    case ELocationType::InvadersLair: return {O::ResourceGenerator, G::EmptyGenerator, true};
    case ELocationType::Ruins: return {O::PassiveRuins, G::EmptyGenerator, false};
    case ELocationType::Satellite: return {O::SatelliteCity, G::EmptyGenerator, false};
    case ELocationType::RuinResource: return {O::RuinResourceGenerator, G::EmptyGenerator, false};
  }
  return {};
}

WatchtowerSearchState& WatchtowerSearchState::Current() {
  static WatchtowerSearchState state;
  return state;
}

namespace WatchtowerNavigation {

bool Open(std::optional<ELocationType> filter) {
  if (!Game::HasState()) return false;
  auto& search = WatchtowerSearchState::Current();
  auto& state = Game::State();
  const bool newFilter = filter && static_cast<int>(*filter) != search.selectedTypeIndex;
  const auto& city = state.MapManager().Context().User().Location();
  const bool moved =
      search.myCoordinates && (!city || search.myCoordinates->X != city->X || search.myCoordinates->Y != city->Y);
  if (filter) search.selectedTypeIndex = static_cast<int>(*filter);
  search.myCoordinates = city ? std::optional<KingdomLocation>(*city) : std::nullopt;
  if (newFilter || moved) {
    search.pageCount = 0;
    search.pageLoadedCount = 0;
    search.selectedLevelIndex = 0;
  }
  search.totalFoundCount = 0;
  auto tower = state.City().GetCellIdOfMaxLevelBuilding(BuildingType::WatchTower);
  if (!tower) return false;
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  return manager && Navigator(manager).OpenTab(WindowId::Watchtower, 1, tower);
}

}  // namespace WatchtowerNavigation
}  // namespace orbisk
