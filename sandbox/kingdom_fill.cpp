/*
 * Works out what the kingdom itself puts on a map cell, computing each answer from the seed, the
 * lock bits and the halls instead of storing a finished map. ObjectAt asks Unspaced, which tries
 * the locks, the fixed landmarks and the free rings in turn and leaves the remaining cells to
 * Drawn, where hashes of the cell decide. ObjectAt then weighs a lord's city against its
 * neighbours, while LordCells stops before that step. The queries only read what construction set,
 * so equal arguments give equal objects in whatever order cells are asked for.
 */
#include "sandbox/kingdom_fill.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "sandbox/player_names.h"

namespace orbisk::sandbox {

namespace {

using T = KingdomCellObjectType;
using G = KingdomCellGeneratorType;

// Objects stand on a lattice of every third cell, so that their pictures keep apart; per thousand lattice cells,
// far from and near the players' cities.
constexpr std::int32_t kSpacing = 3;
// The lattice starts at 0, so both divisions round up: 171 columns times 342 rows make 58,482
// places, well under FillerLords.
static_assert((KingdomFill::Width + kSpacing - 1) / kSpacing * ((KingdomFill::Height + kSpacing - 1) / kSpacing) <=
                  KingdomFill::FillerLords,
              "every lattice cell has an owner id of its own");
constexpr std::uint64_t kSparse = 60;
constexpr std::uint64_t kDense = 380;

// Each step can be undone modulo 2^64, so different inputs never give the same output. Changing a
// constant or a shift redraws the whole kingdom for every seed.
std::uint64_t SplitMix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A file that cannot be opened reads as empty, which the callers take as "leave this part out".
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), {}};
}

// The lock-cell file: width and height as int32, then one bit per cell, x + y × width.
std::vector<std::uint8_t> LockBits(const std::vector<std::uint8_t>& file) {
  // A file too short for the header, or one made for another map size, gives no bits at all, and
  // then no cell inside the map is locked.
  if (file.size() < 8) return {};
  const auto int32At = [&](std::size_t at) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(file[at]) | static_cast<std::uint32_t>(file[at + 1]) << 8 |
        static_cast<std::uint32_t>(file[at + 2]) << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24);
  };
  if (int32At(0) != KingdomFill::Width || int32At(4) != KingdomFill::Height) return {};
  return {file.begin() + 8, file.end()};
}

}  // namespace

// Null halls and halls without a location are skipped; of two halls at the same location the later
// one replaces the earlier.
KingdomFill::KingdomFill(std::uint64_t seed, std::vector<std::uint8_t> lockBits,
                         std::span<const Ref<AllianceHallKindDescriptor>> halls)
    : _seed(seed), _locks(std::move(lockBits)) {
  for (const auto& hall : halls) {
    if (hall && hall->Location) _halls[{hall->Location->X, hall->Location->Y}] = hall;
  }
  // A ring around the citadel.
  static constexpr std::pair<std::int32_t, std::int32_t> ring[] = {{8, 0},  {6, 6},   {0, 8},  {-6, 6},
                                                                   {-8, 0}, {-6, -6}, {0, -8}, {6, -6}};
  // The offsets of 6 and 8 put every satellite outside the citadel's FreeRadius of 5. The order of
  // the ring matters, since Landmark takes a satellite's id and level from its index.
  for (const auto& [dx, dy] : ring) _satellites.emplace_back(CitadelX + dx, CitadelY + dy);
}

KingdomFill KingdomFill::Load(const std::filesystem::path& mapFolder,
                              std::span<const Ref<AllianceHallKindDescriptor>> halls) {
  const auto seedText = ReadBytes(mapFolder / "map_seed.txt");
  // The bytes are copied into a string because strtoull needs a terminating zero. A missing or
  // empty file gives seed 1024, but text that does not start with a number gives 0.
  const std::uint64_t seed =
      seedText.empty() ? 1024 : std::strtoull(std::string(seedText.begin(), seedText.end()).c_str(), nullptr, 10);
  return KingdomFill(seed, LockBits(ReadBytes(mapFolder / "map_lock_cells.bytes")), halls);
}

bool KingdomFill::Locked(std::int32_t x, std::int32_t y) const {
  // Cells off the map count as locked, so callers may probe past the edge, as ObjectAt does for
  // its neighbours.
  if (x < 0 || y < 0 || x >= Width || y >= Height) return true;
  const auto bit = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * Width;
  // Cell (10, 2) is bit 10 + 2 × 512 = 1034, that is bit 2 of byte 129. Cells past the end of a
  // short bit list are unlocked.
  return bit / 8 < _locks.size() && (_locks[bit / 8] >> (bit % 8)) & 1;
}

// The salt separates independent draws for one cell: 1 decides whether something stands there, 2
// what it is, 3 its rank among lords' cities. The cast of y to 32 bits keeps its sign from
// spilling into the bits of x.
std::uint64_t KingdomFill::Hash(std::int32_t x, std::int32_t y, std::uint64_t salt) const {
  return SplitMix(_seed ^ SplitMix(static_cast<std::uint64_t>(x) << 32 ^ static_cast<std::uint32_t>(y) ^ salt << 56));
}

bool KingdomFill::NearLandmark(std::int32_t x, std::int32_t y) const {
  const auto near = [&](std::int32_t lx, std::int32_t ly) {
    return std::abs(lx - x) <= FreeRadius && std::abs(ly - y) <= FreeRadius;
  };
  if (near(CitadelX, CitadelY)) return true;
  if (std::ranges::any_of(_halls, [&](const auto& hall) { return near(hall.first.first, hall.first.second); }))
    return true;
  // Satellites clear only the 3 × 3 cells around them, whereas the citadel and the halls clear 11
  // × 11.
  return std::ranges::any_of(_satellites,
                             [&](const auto& s) { return std::abs(s.first - x) <= 1 && std::abs(s.second - y) <= 1; });
}

Ref<KingdomCellObjectRpc> KingdomFill::Landmark(std::int32_t x, std::int32_t y) const {
  auto object = MakeRef<KingdomCellObjectRpc>();
  if (x == CitadelX && y == CitadelY) {
    object->ObjectType = static_cast<std::int32_t>(T::NpcCitadel);
    object->ObjectLevel = 1;
    object->IsNpc = true;
    return object;
  }
  if (const auto hall = _halls.find({x, y}); hall != _halls.end()) {
    object->ObjectType = static_cast<std::int32_t>(T::AllianceHall);
    object->ObjectLevel = 1;
    object->AllianceHallBonusKind = hall->second->AllianceHallBonusKind;
    object->AllianceHallId = MakeRef<AllianceHallId>();
    object->AllianceHallId->KingdomId = 1;
    object->AllianceHallId->Id = hall->second->Id;
    return object;
  }
  // With eight satellites the index gives ids 1 to 8 and levels 1 to 8.
  for (std::size_t i = 0; i < _satellites.size(); ++i) {
    if (_satellites[i] != std::pair{x, y}) continue;
    object->ObjectType = static_cast<std::int32_t>(T::SatelliteCity);
    object->ObjectLevel = 1 + static_cast<std::int32_t>(i) % 10;
    object->SatelliteData = MakeRef<CompressedSatelliteData>();
    object->SatelliteData->SatelliteId = static_cast<std::int32_t>(i) + 1;
    return object;
  }
  return {};
}

Ref<KingdomCellObjectRpc> KingdomFill::Drawn(std::int32_t x, std::int32_t y, bool nearCity) const {
  if (x % kSpacing != 0 || y % kSpacing != 0) return {};
  // The same draw is held against either threshold, so being near a city only adds objects: a draw
  // of 45 stands everywhere, one of 200 only near a city. The object itself comes from another
  // hash and does not change with the distance.
  const auto chance = Hash(x, y, 1) % 1000;
  if (chance >= (nearCity ? kDense : kSparse)) return {};
  const auto pick = Hash(x, y, 2);
  const auto level = [&](std::int32_t top) {
    // Kind, variant and level come from one hash: the remainder by 20, the bits from 8 up and the
    // bits from 16 up. The level runs from 1 to `top`.
    return 1 + static_cast<std::int32_t>((pick >> 16) % static_cast<std::uint64_t>(top));
  };
  auto object = MakeRef<KingdomCellObjectRpc>();
  // Resource fields are the commonest, then monsters; the rest are rarer.
  switch (pick % 20) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: {
      static constexpr G generators[] = {G::FoodGenerator, G::WoodGenerator,   G::StoneGenerator,
                                         G::IronGenerator, G::SilverGenerator, G::GoldGenerator};
      object->ObjectType = static_cast<std::int32_t>(T::ResourceGenerator);
      object->GeneratorKind = static_cast<std::int32_t>(generators[(pick >> 8) % 6]);
      object->ObjectLevel = level(5);
      break;
    }
    case 7:
    case 8:
    case 9:
    case 10:
    case 11: {
      object->ObjectType = static_cast<std::int32_t>(T::Monster);
      object->MonsterKindId = 1 + static_cast<std::int32_t>((pick >> 8) % 4);
      object->ObjectLevel = level(10);
      object->MonsterHealth = 1000ull * static_cast<std::uint64_t>(object->ObjectLevel);
      break;
    }
    case 12:
    case 13: {
      object->ObjectType = static_cast<std::int32_t>(T::NPC_Orcs);
      object->MonsterKindId = (pick >> 8) % 2 ? 101 : 102;
      object->ObjectLevel = level(5);
      object->MonsterHealth = 3000ull * static_cast<std::uint64_t>(object->ObjectLevel);
      object->IsNpc = true;
      break;
    }
    case 14:
      object->ObjectType = static_cast<std::int32_t>(T::NPC_Village);
      object->ObjectLevel = level(5);
      object->IsNpc = true;
      break;
    case 15:
      object->ObjectType = static_cast<std::int32_t>(T::PassiveRuins);
      object->ObjectLevel = level(10);
      // Ruins stand with their guard, which comes back whole at every refresh of the game data's period.
      object->RuinsData = MakeRef<CompressedRuinsData>();
      object->RuinsData->PassiveRuinState = static_cast<std::int32_t>(PassiveRuinState::GeneratingReinforcements);
      break;
    case 16:
    case 17: {
      static constexpr G ruins[] = {G::RuinFoodGenerator,  G::RuinWoodGenerator,   G::RuinIronGenerator,
                                    G::RuinStoneGenerator, G::RuinSilverGenerator, G::RuinGoldGenerator};
      object->ObjectType = static_cast<std::int32_t>(T::RuinResourceGenerator);
      object->GeneratorKind = static_cast<std::int32_t>(ruins[(pick >> 8) % 6]);
      object->ObjectLevel = level(5);
      break;
    }
    // Remainders 18 and 19 arrive here, so about one drawn object in ten is a city.
    default: {
      // Another lord's city, with a name and an owner of its own that no account has: both follow from the cell's
      // place on the lattice, so no two cities share either.
      const auto place = static_cast<std::uint64_t>(x / kSpacing) * ((Height + kSpacing - 1) / kSpacing) +
                         static_cast<std::uint64_t>(y / kSpacing);
      object->ObjectType = static_cast<std::int32_t>(T::UserCity);
      object->ObjectLevel = level(20);
      object->CityName = FillerLordName(place);
      object->CityOwnerId = MakeRef<UserId>();
      // Cell (6, 9) has place 2 × 342 + 3 = 687 and so owner 1,000,687.
      object->CityOwnerId->Id = FirstFillerLord + static_cast<std::int64_t>(place);
      break;
    }
  }
  return object;
}

Ref<KingdomCellObjectRpc> KingdomFill::Unspaced(std::int32_t x, std::int32_t y, Cells cities, Cells homes) const {
  if (Locked(x, y)) return {};
  // Landmarks must be looked up before NearLandmark, which is also true of a landmark's own cell
  // and would remove it. The lock test comes earlier still, so a landmark on a locked cell does
  // not appear.
  if (auto landmark = Landmark(x, y)) return landmark;
  if (NearLandmark(x, y)) return {};
  // A city keeps its own cell and the two rings around it free.
  for (const auto& [cx, cy] : cities)
    if (std::abs(cx - x) <= 2 && std::abs(cy - y) <= 2) return {};
  // The map is denser where the cities were founded, and stays so when a city moves on.
  bool nearCity = false;
  // Homes, when given, replace the cities here altogether; the free rings above still follow the
  // cities.
  for (const auto& [cx, cy] : homes.empty() ? cities : homes)
    nearCity = nearCity || (std::abs(cx - x) <= NearCity && std::abs(cy - y) <= NearCity);
  return Drawn(x, y, nearCity);
}

std::vector<std::pair<std::int32_t, std::int32_t>> KingdomFill::LordCells(Cells cities, Cells homes) const {
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;
  // Stepping by the lattice misses nothing, since Drawn leaves all other cells empty.
  for (std::int32_t x = 0; x < Width; x += kSpacing) {
    for (std::int32_t y = 0; y < Height; y += kSpacing) {
      const auto drawn = Unspaced(x, y, cities, homes);
      if (drawn && drawn->ObjectType == static_cast<std::int32_t>(T::UserCity)) cells.emplace_back(x, y);
    }
  }
  return cells;
}

Ref<KingdomCellObjectRpc> KingdomFill::ObjectAt(std::int32_t x, std::int32_t y, Cells cities, Cells homes) const {
  auto object = Unspaced(x, y, cities, homes);
  const auto isLordsCity = [](const Ref<KingdomCellObjectRpc>& drawn) {
    return drawn && drawn->ObjectType == static_cast<std::int32_t>(T::UserCity);
  };
  if (!isLordsCity(object)) return object;
  // Two lords' cities on neighbouring lattice cells would draw their walls into each other: of two drawn closer than
  // LordsApart cells, the one of the lower rank gives way. The rank is the cell's own, so the choice does not depend
  // on the order the cells are asked in.
  const auto rank = [&](std::int32_t cx, std::int32_t cy) { return std::tuple{Hash(cx, cy, 3), cx, cy}; };
  // With LordsApart at 6 the offsets run from -5 to 5, of which only -3, 0 and 3 fall on the
  // lattice, so at most eight neighbours are looked at.
  for (std::int32_t dx = -LordsApart + 1; dx < LordsApart; ++dx) {
    for (std::int32_t dy = -LordsApart + 1; dy < LordsApart; ++dy) {
      if ((dx == 0 && dy == 0) || (x + dx) % kSpacing != 0 || (y + dy) % kSpacing != 0) continue;
      // Neighbours are asked through Unspaced, not ObjectAt, which would recurse. A neighbour
      // therefore counts even if it gives way itself: of three cities in a row, 3 cells apart and
      // falling in rank, only the first can stand.
      if (isLordsCity(Unspaced(x + dx, y + dy, cities, homes)) && rank(x + dx, y + dy) > rank(x, y)) return {};
    }
  }
  return object;
}

}  // namespace orbisk::sandbox
