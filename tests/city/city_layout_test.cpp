// The town's plates: each stands on its own spot, nearest the citadel first, and no building whose plate is fixed in
// advance stands right behind a plate nearer the citadel, where the building on that plate would hide it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "city/scene/city_layout.h"
#include "city/scene/place_component.h"
#include "gamedata/city_descriptor.h"

namespace orbisk {
namespace {

float Ring(const CityPlaceLayout& place) { return std::max(std::abs(place.gx), std::abs(place.gy)); }

TEST(CityLayout, TownPlatesStandApartNearestFirst) {
  const auto places = CityLayout::Places();
  std::set<std::pair<float, float>> spots;
  float ring = 0;
  for (const auto& place : places) {
    EXPECT_TRUE(spots.insert({place.gx, place.gy}).second) << "two plates on the spot of " << place.id;
    if (place.type != PlaceType::InTown || place.id == 0) continue;
    EXPECT_GE(Ring(place), ring) << place.id;
    ring = Ring(place);
  }
}

TEST(CityLayout, NoPresetBuildingStandsBehindAPlateNearerTheCitadel) {
  const auto places = CityLayout::Places();
  for (const auto& [cell, type] : CityDescriptor::CellsPresets()) {
    const auto& preset = places[static_cast<size_t>(cell)];
    EXPECT_EQ(preset.exact, type);
    for (const auto& other : places) {
      EXPECT_FALSE(other.type == PlaceType::InTown && other.gx == preset.gx + CityLayout::kPlateSpacing &&
                   other.gy == preset.gy + CityLayout::kPlateSpacing && Ring(other) < Ring(preset))
          << "plate " << other.id << " stands in front of the preset plate " << cell;
    }
  }
}

}  // namespace
}  // namespace orbisk
