#include "sandbox/forge_and_workshop.h"

#include "sandbox/city_works.h"
#include "sandbox/prerequisites.h"

namespace orbisk::sandbox {

void GiveForgeAndWorkshop(Player& player, const GDBundle& gameData, DateTime now, Outbox& pushes) {
  if (BuildingLevelIn(*player.State, BuildingType::Forge) == 0)
    PlaceBuilding(player, gameData, kForgeCell, BuildingType::Forge, 1, now, pushes);
  if (BuildingLevelIn(*player.State, BuildingType::Workshop) == 0)
    PlaceBuilding(player, gameData, kWorkshopCell, BuildingType::Workshop, 1, now, pushes);
  if (ResearchLevelIn(*player.State, kForgeResearch) == 0) LearnResearch(player, gameData, kForgeResearch, 1, pushes);
}

}  // namespace orbisk::sandbox
