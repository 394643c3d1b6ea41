/*
 * Opens the equipment and hero screens by giving the current Navigator a window, a tab index and a
 * typed record.
 */
#include "ui/navigation/heroes_navigation.h"

#include <any>

#include "game/game.h"
#include "state/client_city_manager.h"
#include "state/player_state.h"
#include "ui/navigation/navigator.h"

namespace orbisk {

bool OpenEquipmentItemInfo(int64_t uid) {
  return Navigator::Current().OpenTab(WindowId::EquipmentItemInfoWide, 0, EquipmentItemInfoData{uid});
}

bool OpenHeroDoll() {
  // Stays empty without a game state or a hero house; the second tab is requested either way.
  std::any data;
  if (Game::HasState()) {
    if (const auto cell = Game::State().City().GetCellId(BuildingType::HeroHouse)) {
      auto id = MakeRef<CityCellId>();
      id->Id = *cell;
      data = id;
    }
  }
  return Navigator::Current().OpenTab(WindowId::HeroHouseWide, 1, data);
}

}  // namespace orbisk
