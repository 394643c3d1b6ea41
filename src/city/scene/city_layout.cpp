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
  const auto ring = [](const std::array<float, 2>& p) { return std::max(std::abs(p[0]), std::abs(p[1])); };
  std::ranges::stable_sort(town, {}, ring);
  // A building stands over the plate behind it (one step up the screen on both axes). A preset building's plate behind
  // a plate nearer the citadel, which a town fills first, would be hidden from the start: it trades places with the
  // nearest plate of its ring that has no such plate in front and holds no preset.
  const auto hidden = [&](const std::array<float, 2>& p) {
    const std::array<float, 2> front{p[0] + CityLayout::kPlateSpacing, p[1] + CityLayout::kPlateSpacing};
    return ring(front) < ring(p) && std::ranges::find(town, front) != town.end();
  };
  for (const auto& [cell, type] : CityDescriptor::CellsPresets()) {
    if (cell < 1 || cell >= kTownPlaces) continue;
    auto& at = town[static_cast<size_t>(cell - 1)];
    if (!hidden(at)) continue;
    std::array<float, 2>* best = nullptr;
    float bestDistance = 0;
    for (int other = 1; other < kTownPlaces; ++other) {
      auto& candidate = town[static_cast<size_t>(other - 1)];
      if (CityDescriptor::PresetOf(other) || ring(candidate) != ring(at) || hidden(candidate)) continue;
      const float distance = std::hypot(candidate[0] - at[0], candidate[1] - at[1]);
      if (!best || distance < bestDistance) best = &candidate, bestDistance = distance;
    }
    if (best) std::swap(at, *best);
  }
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
