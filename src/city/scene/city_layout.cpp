#include "city/scene/city_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "city/scene/place_component.h"
#include "gamedata/city_descriptor.h"

namespace orbisk {

namespace {

constexpr int kTownPlaces = 26;
constexpr int kCells = 52;
constexpr float kGrid[] = {-10.5f, -7, -3.5f, 3.5f, 7, 10.5f};

std::array<CityPlaceLayout, kCells> MakePlaces() {
  std::array<CityPlaceLayout, kCells> places{};
  places[0] = {0, 0, 0, PlaceType::InTown, BuildingType::EmptyBuilding};
  // Inside the walls: a grid of plates around the citadel's square, nearest first, leaving the corners free.
  std::vector<std::array<float, 2>> town;
  for (float gx : kGrid) {
    for (float gy : kGrid) {
      bool centre = std::abs(gx) < 4 && std::abs(gy) < 4;
      bool corner = std::abs(gx) > 10 && std::abs(gy) > 10;
      if (!centre && !corner) town.push_back({gx, gy});
    }
  }
  std::ranges::stable_sort(town, {}, [](const auto& p) { return std::max(std::abs(p[0]), std::abs(p[1])); });
  for (int id = 1; id < kTownPlaces; ++id) {
    const auto& at = town[static_cast<size_t>(id - 1)];
    places[id] = {id, at[0], at[1], PlaceType::InTown,
                  CityDescriptor::PresetOf(id).value_or(BuildingType::EmptyBuilding)};
  }
  // Outside: two rows of fields along each of the two front walls, and the corner between them.
  constexpr float kRows[] = {16.5f, 20};
  int id = kTownPlaces;
  // Nearest the gates first, so that the first fields stand by the roads.
  constexpr float kAlong[] = {3.5f, -3.5f, 7, -7, 10.5f, -10.5f};
  for (float row : kRows) {
    for (float along : kAlong) {
      places[id] = {id, along, row, PlaceType::OutTown, BuildingType::EmptyBuilding};
      ++id;
      places[id] = {id, row, along, PlaceType::OutTown, BuildingType::EmptyBuilding};
      ++id;
    }
  }
  places[id] = {id, kRows[0], kRows[0], PlaceType::OutTown, BuildingType::EmptyBuilding};
  ++id;
  places[id] = {id, kRows[1], kRows[1], PlaceType::OutTown, BuildingType::EmptyBuilding};
  return places;
}

}  // namespace

Vector3 CityLayout::ToWorld(float gx, float gy) { return {(gx - gy) * kStep, -(gx + gy) * kStep / 2, 0}; }

std::span<const CityPlaceLayout> CityLayout::Places() {
  static const std::array<CityPlaceLayout, kCells> places = MakePlaces();
  return places;
}

}  // namespace orbisk
