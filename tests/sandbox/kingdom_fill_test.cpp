// The sandbox's kingdom from the sample map's seed: every kind of object somewhere, denser around a player's city,
// nothing on a locked cell, the landmarks where the game data puts them, and the same kingdom for the same seed; the
// orc camp beside a city is its lord's; no two other lords' cities stand close enough to draw into each other; a city
// that moves takes nothing of the map with it; every other lord's city bears a name and an owner of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/game_data_source.h"
#include "sandbox/kingdom_map.h"
#include "support/build_paths.h"

namespace orbisk::sandbox {
namespace {

struct KingdomFillTest : ::testing::Test {
  GameDataSource data{test_paths::GdBundle()};
  KingdomFill fill =
      KingdomFill::Load(std::filesystem::path(test_paths::GdBundle()).parent_path() / "map", data.Bundle().AHBonuses);
};

TEST_F(KingdomFillTest, FillsEveryKindAroundTheCitiesAndNothingOnLockedCells) {
  ASSERT_EQ(fill.Seed(), 1024u) << "the seed the sample map was made from";
  const std::vector<std::pair<std::int32_t, std::int32_t>> cities{{100, 200}};
  std::set<std::int32_t> kinds;
  std::vector<std::pair<std::int32_t, std::int32_t>> lords;
  std::set<std::string> names;
  int locked = 0, near = 0, far = 0;
  for (std::int32_t x = 0; x < KingdomFill::Width; ++x) {
    for (std::int32_t y = 0; y < KingdomFill::Height; ++y) {
      const auto object = fill.ObjectAt(x, y, cities);
      if (fill.Locked(x, y)) {
        ++locked;
        EXPECT_FALSE(object) << x << ", " << y;
        continue;
      }
      if (!object) continue;
      kinds.insert(object->ObjectType);
      if (object->ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::UserCity)) {
        lords.emplace_back(x, y);
        const std::string name = object->CityName;
        EXPECT_NE(name.find(" of "), std::string::npos) << name << " is named like a lord of a place";
        EXPECT_TRUE(names.insert(name).second) << name << " names two cities";
      }
      if (std::abs(x - 100) <= KingdomFill::NearCity && std::abs(y - 200) <= KingdomFill::NearCity) ++near;
      if (std::abs(x - 400) <= KingdomFill::NearCity && std::abs(y - 800) <= KingdomFill::NearCity) ++far;
    }
  }
  EXPECT_GT(locked, 1000) << "the sample map locks its rim, lakes and mountains";
  using T = KingdomCellObjectType;
  for (const auto kind : {T::ResourceGenerator, T::UserCity, T::Monster, T::AllianceHall, T::NPC_Village, T::NPC_Orcs,
                          T::PassiveRuins, T::SatelliteCity, T::NpcCitadel, T::RuinResourceGenerator}) {
    EXPECT_TRUE(kinds.contains(static_cast<std::int32_t>(kind))) << EnumName(kind);
  }
  EXPECT_GT(near, 4 * far) << near << " near the city, " << far << " as far away";
  for (std::size_t i = 0; i < lords.size(); ++i) {
    for (std::size_t j = i + 1; j < lords.size(); ++j) {
      const auto [ax, ay] = lords[i];
      const auto [bx, by] = lords[j];
      if (std::abs(ax - bx) < KingdomFill::LordsApart && std::abs(ay - by) < KingdomFill::LordsApart) {
        ADD_FAILURE() << "lords' cities at " << ax << ", " << ay << " and " << bx << ", " << by;
      }
    }
  }
  EXPECT_GT(lords.size(), 100u);
  EXPECT_FALSE(fill.ObjectAt(100, 200, cities)) << "the city's own cell is the city's";
  EXPECT_FALSE(fill.ObjectAt(102, 201, cities));

  const auto& hall = data.Bundle().AHBonuses.front();
  const auto object = fill.ObjectAt(hall->Location->X, hall->Location->Y, cities);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->ObjectType, static_cast<std::int32_t>(T::AllianceHall));
  EXPECT_EQ(object->AllianceHallId->Id, hall->Id);
  EXPECT_EQ(fill.ObjectAt(KingdomFill::CitadelX, KingdomFill::CitadelY, cities)->ObjectType,
            static_cast<std::int32_t>(T::NpcCitadel));
}

// Whatever the seed, no two other lords' cities of a kingdom share an owner, who is known by his id alone.
TEST_F(KingdomFillTest, NoTwoLordsCitiesShareAnOwnerWhateverTheSeed) {
  const std::vector<std::pair<std::int32_t, std::int32_t>> cities{{100, 200}, {300, 700}};
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    const KingdomFill drawn(seed, {}, data.Bundle().AHBonuses);
    std::map<std::int64_t, std::pair<std::int32_t, std::int32_t>> owners;
    for (const auto& [x, y] : drawn.LordCells(cities)) {
      const auto city = drawn.ObjectAt(x, y, cities);
      if (!city) continue;  // gave way to a neighbour
      ASSERT_TRUE(city->CityOwnerId);
      const auto owner = city->CityOwnerId->Id;
      EXPECT_GE(owner, KingdomFill::FirstFillerLord);
      EXPECT_LT(owner, KingdomFill::FirstFillerLord + KingdomFill::FillerLords)
          << "the range of the lords no one plays";
      const auto [other, fresh] = owners.try_emplace(owner, x, y);
      EXPECT_TRUE(fresh) << "seed " << seed << ": " << owner << " owns the cities at " << x << ", " << y << " and "
                         << other->second.first << ", " << other->second.second;
    }
    EXPECT_GT(owners.size(), 100u) << "seed " << seed;
  }
}

TEST_F(KingdomFillTest, TheSameSeedGivesTheSameKingdomAndTheAreaCarriesTheLandmarks) {
  const KingdomFill other(7, {}, data.Bundle().AHBonuses);
  const KingdomFill again =
      KingdomFill::Load(std::filesystem::path(test_paths::GdBundle()).parent_path() / "map", data.Bundle().AHBonuses);
  int same = 0, differ = 0;
  for (std::int32_t x = 200; x < 260; ++x) {
    for (std::int32_t y = 300; y < 360; ++y) {
      const auto a = fill.ObjectAt(x, y, {}), b = again.ObjectAt(x, y, {});
      ASSERT_EQ(static_cast<bool>(a), static_cast<bool>(b));
      if (a) EXPECT_EQ(a->ObjectType, b->ObjectType);
      same += a ? 1 : 0;
      const auto c = other.ObjectAt(x, y, {});
      differ += (static_cast<bool>(a) != static_cast<bool>(c)) ? 1 : 0;
    }
  }
  EXPECT_GT(same, 0);
  EXPECT_GT(differ, 0);

  KingdomMap kingdom;
  kingdom.Fill(fill);
  const auto& hall = data.Bundle().AHBonuses.front();
  KingdomArea area;
  area.X = hall->Location->X - 2;
  area.Y = hall->Location->Y - 2;
  area.Width = 5;
  area.Height = 5;
  const auto reply = kingdom.Compress(area);
  const auto& cell = *reply.Rows[2]->Cells[2];
  EXPECT_EQ(cell.ObjectType, static_cast<std::int32_t>(KingdomCellObjectType::AllianceHall));
  ASSERT_TRUE(cell.AllianceHallId);
  EXPECT_EQ(cell.AllianceHallId->Id, hall->Id);
  EXPECT_EQ(cell.CityAllianceId, -1);
}

// The orc camp laid beside a city answers to that city's lord alone, in an area as in a single cell; a lord no one
// plays has a record made from his city.
TEST(KingdomMapTest, TheCampBesideACityIsItsLordsOwnAndADrawnLordHasARecord) {
  KingdomMap kingdom;
  for (const std::int64_t id : {1, 2}) {
    UserInfoCropped lord;
    lord.UserId = MakeRef<UserId>();
    lord.UserId->Id = id;
    lord.UserLocation = MakeRef<KingdomLocation>();
    lord.UserLocation->X = 100 + 8 * static_cast<std::int32_t>(id);
    lord.UserLocation->Y = 100;
    kingdom.NoteCity(lord);
  }
  const auto& camp =
      *std::ranges::find(KingdomMap::AroundCity(), KingdomCellObjectType::NPC_Orcs, &KingdomMap::Placement::Type);
  const std::int32_t x = 108 + camp.Dx, y = 100 + camp.Dy;
  ASSERT_TRUE(kingdom.ObjectFor(1, x, y));
  EXPECT_TRUE(kingdom.ObjectFor(1, x, y)->IsMyNpc);
  EXPECT_FALSE(kingdom.ObjectFor(2, x, y)->IsMyNpc);
  EXPECT_FALSE(kingdom.ObjectAt(x, y)->IsMyNpc) << "the kingdom's own object stays as it is";
  KingdomArea area;
  area.X = x;
  area.Y = y;
  area.Width = 1;
  area.Height = 1;
  EXPECT_TRUE(kingdom.Compress(area, 1).Rows[0]->Cells[0]->IsMyNpc);
  EXPECT_FALSE(kingdom.Compress(area, 2).Rows[0]->Cells[0]->IsMyNpc);

  KingdomCellObjectRpc city;
  city.ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
  city.ObjectLevel = 4;
  city.CityName = "Lord 77";
  city.CityOwnerId = MakeRef<UserId>();
  city.CityOwnerId->Id = 1'000'077;
  KingdomLocation at;
  at.X = 30;
  at.Y = 40;
  const auto lord = KingdomMap::LordOf(city, at);
  EXPECT_EQ(lord->UserName.Value(), "Lord 77");
  EXPECT_EQ(lord->UserId->Id, 1'000'077);
  EXPECT_EQ(lord->CitadelLevel, 4);
  EXPECT_EQ(lord->Influence, 8'000);
  EXPECT_EQ(lord->UserLocation->X, 30);
}

// A city that moves leaves the map as its generation made it: its own objects and the denser fill stay where it was
// founded, around the old spot as around the new one, and its lord's camp is still his.
TEST_F(KingdomFillTest, ARelocatedCityLeavesTheObjectsWhereTheMapMadeThem) {
  KingdomMap kingdom;
  kingdom.Fill(fill);
  UserInfoCropped lord;
  lord.UserId = MakeRef<UserId>();
  lord.UserId->Id = 7;
  lord.UserLocation = MakeRef<KingdomLocation>();
  lord.UserLocation->X = 100;
  lord.UserLocation->Y = 200;
  kingdom.NoteCity(lord);
  // What stands around both spots, but the rings that a city keeps free.
  const auto picture = [&](std::int32_t cx, std::int32_t cy, std::int32_t fx, std::int32_t fy) {
    std::vector<std::string> cells;
    for (std::int32_t x = cx - 16; x <= cx + 16; ++x) {
      for (std::int32_t y = cy - 16; y <= cy + 16; ++y) {
        if ((std::abs(x - cx) <= 2 && std::abs(y - cy) <= 2) || (std::abs(x - fx) <= 2 && std::abs(y - fy) <= 2))
          continue;
        const auto object = kingdom.ObjectFor(7, x, y);
        cells.push_back(object ? std::to_string(object->ObjectType) + "/" + std::to_string(object->GeneratorKind) +
                                     "/" + std::to_string(object->ObjectLevel) + "/" +
                                     std::to_string(object->MonsterKindId) + "/" + std::to_string(object->IsMyNpc)
                               : "-");
      }
    }
    return cells;
  };
  const auto free = kingdom.FreeCellNear(160, 200);
  ASSERT_TRUE(free);
  const auto home = picture(100, 200, free->X, free->Y);
  const auto there = picture(free->X, free->Y, 100, 200);
  lord.UserLocation = MakeRef<KingdomLocation>(*free);
  kingdom.NoteCity(lord);
  EXPECT_EQ(kingdom.CityOwnerAt(free->X, free->Y), 7);
  EXPECT_EQ(picture(100, 200, free->X, free->Y), home) << "the objects stay where the city was founded";
  EXPECT_EQ(picture(free->X, free->Y, 100, 200), there) << "none follow the city";
  const auto camp = kingdom.OwnPlacement(7, KingdomCellObjectType::NPC_Orcs);
  ASSERT_TRUE(camp);
  EXPECT_LT(std::abs(camp->X - 100), 5) << "the lord's camp is still his, where it was";
}

}  // namespace
}  // namespace orbisk::sandbox
