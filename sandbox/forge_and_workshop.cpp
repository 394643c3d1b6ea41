/*
 * Skips what the city already has and carries on past a building that finds no plate, so the
 * research is still learned when the result is false.
 */
#include "sandbox/forge_and_workshop.h"

#include "sandbox/city_works.h"
#include "sandbox/prerequisites.h"

namespace orbisk::sandbox {

bool GiveForgeAndWorkshop(Player& player, const GDBundle& gameData, DateTime now, Outbox& pushes) {
  bool placed = true;
  for (const auto type : {BuildingType::Forge, BuildingType::Workshop}) {
    if (BuildingLevelIn(*player.State, type) != 0) continue;
    const auto cell = FirstFreePlate(player, gameData, type);
    if (cell) {
      PlaceBuilding(player, gameData, *cell, type, 1, now, pushes);
    } else {
      placed = false;
    }
  }
  if (ResearchLevelIn(*player.State, kForgeResearch) == 0) LearnResearch(player, gameData, kForgeResearch, 1, pushes);
  return placed;
}

}  // namespace orbisk::sandbox
