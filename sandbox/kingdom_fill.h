// KingdomFill: the objects of the sandbox's kingdom beyond the players' own: the alliance halls of the game data, the
// NPC citadel at the centre with its satellites around it, and, drawn cell by cell from the sample map's seed,
// monsters, orc camps, villages, ruins, resource fields and the cities of other lords, denser around the players'
// cities. Nothing stands on a cell that the sample map locks. The same seed and cities always give the same kingdom.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::sandbox {

class KingdomFill {
 public:
  static constexpr std::int32_t Width = 512, Height = 1024;
  static constexpr std::int32_t CitadelX = Width / 2, CitadelY = Height / 2;
  // Landmarks keep the cells this close to them free of anything else.
  static constexpr std::int32_t FreeRadius = 5;
  // Around a player's city the objects are this much denser, within this many cells.
  static constexpr std::int32_t NearCity = 14;
  // Two cities of other lords stand at least this many cells apart along one axis or the other.
  static constexpr std::int32_t LordsApart = 6;
  // The owners of other lords' cities: one id a lattice cell, from this one on, below FirstFillerLord + FillerLords.
  static constexpr std::int64_t FirstFillerLord = 1'000'000;
  static constexpr std::int64_t FillerLords = 1'000'000;

  // An empty kingdom: no locks, no halls.
  KingdomFill() = default;
  KingdomFill(std::uint64_t seed, std::vector<std::uint8_t> lockBits,
              std::span<const Ref<AllianceHallKindDescriptor>> halls);
  // The sample map of a folder (its seed and its locked cells); a missing file leaves its part out.
  static KingdomFill Load(const std::filesystem::path& mapFolder,
                          std::span<const Ref<AllianceHallKindDescriptor>> halls);

  std::uint64_t Seed() const noexcept { return _seed; }
  bool Locked(std::int32_t x, std::int32_t y) const;
  using Cells = std::span<const std::pair<std::int32_t, std::int32_t>>;
  // What the kingdom itself puts on the cell, given where the players' cities are (whose rings stay free) and where
  // they were founded (`homes`, around which the map is denser; the cities' own cells when none are given); none for
  // an empty cell.
  Ref<KingdomCellObjectRpc> ObjectAt(std::int32_t x, std::int32_t y, Cells cities, Cells homes = {}) const;
  // The cells on which the kingdom draws another lord's city, given the players' cities and homes, before two
  // drawn too close are kept apart: ObjectAt tells which of them stand.
  std::vector<std::pair<std::int32_t, std::int32_t>> LordCells(Cells cities, Cells homes = {}) const;

 private:
  std::uint64_t Hash(std::int32_t x, std::int32_t y, std::uint64_t salt) const;
  bool NearLandmark(std::int32_t x, std::int32_t y) const;
  Ref<KingdomCellObjectRpc> Landmark(std::int32_t x, std::int32_t y) const;
  // The cell's object before other lords' cities are kept apart.
  Ref<KingdomCellObjectRpc> Unspaced(std::int32_t x, std::int32_t y, Cells cities, Cells homes) const;
  Ref<KingdomCellObjectRpc> Drawn(std::int32_t x, std::int32_t y, bool nearCity) const;

  std::uint64_t _seed = 0;
  std::vector<std::uint8_t> _locks;
  std::map<std::pair<std::int32_t, std::int32_t>, Ref<AllianceHallKindDescriptor>> _halls;
  std::vector<std::pair<std::int32_t, std::int32_t>> _satellites;
};

}  // namespace orbisk::sandbox
