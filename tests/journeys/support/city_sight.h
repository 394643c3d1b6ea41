// The city as a journey's player sees and touches it: a tap on a place, through the real pointer, with the camera
// first moved over it, and what stands on a place.
#pragma once

#include <optional>
#include <string>

#include "journeys/support/journey.h"
#include "protocol/messages.h"

namespace orbisk::journeys {

struct PlaceSight {
  BuildingType type = BuildingType::EmptyBuilding;
  int level = 0;
  // The hammer stands over a building being built, upgraded or demolished.
  bool hammer = false;
  // The template the view was made of (its root's name) and the picture it shows; empty while none is shown.
  std::string view;
  std::string picture;
};

// Moves the city's camera over the place and taps it where it shows, through the city's own hit test; fails the
// journey without a city.
void TapPlace(Player& player, int placeId);
// What the city shows on the place; none for an empty one.
std::optional<PlaceSight> SeesBuildingAt(Player& player, int placeId);

}  // namespace orbisk::journeys
