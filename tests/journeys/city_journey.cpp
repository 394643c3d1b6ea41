// Building in the city: a farm on an empty plate, an upgrade refused while the builders are busy and finished for
// free, a missing prerequisite followed, missing resources and gold, and both ways of demolishing.
#include <algorithm>

#include "engine/input/pointer_event.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

// The starter city's farms and its first free plate outside the walls.
constexpr int kFarm = 26;
constexpr int kSecondFarm = 27;
constexpr int kFreeField = 31;

class CityJourney : public Journey {
 protected:
  static long Count(const Player& player, std::string_view method) {
    return std::ranges::count(player.Calls(), method);
  }
  // Signed in, with the city settled after its fade.
  Player Enter() {
    Player player = SignIn(GetParam());
    player.Frames(30);
    return player;
  }
  // A tap on a building opens its information half a real second later; the window takes a few frames.
  static void OpenBuilding(Player& player, int place) {
    TapPlace(player, place);
    player.Wait(2s);
  }
};

TEST_P(CityJourney, AFarmRisesOnAnEmptyPlateAndProduces) {
  Player player = Enter();
  TapPlace(player, kFreeField);
  player.Wait(2s);
  ASSERT_TRUE(player.Sees("Choose what to build here."));
  player.Tap("Farm");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Needed to build"));
  player.Tap("Build");
  player.Frames(12);
  EXPECT_EQ(Count(player, "Build"), 1);
  const auto building = SeesBuildingAt(player, kFreeField);
  ASSERT_TRUE(building);
  EXPECT_EQ(building->type, BuildingType::Farm);
  EXPECT_TRUE(building->hammer);

  player.Wait(6s);
  const auto built = SeesBuildingAt(player, kFreeField);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->level, 1);
  EXPECT_FALSE(built->hammer);
  OpenBuilding(player, kFreeField);
  EXPECT_TRUE(player.Sees("Level 1 of 25"));
  EXPECT_TRUE(player.Sees("Food production by buildings per hour"));
  player.Picture("FarmLevel1");
}

TEST_P(CityJourney, ABusyBuilderIsFinishedForFreeAndTheFarmGrows) {
  Player player = Enter();
  OpenBuilding(player, kFarm);
  ASSERT_TRUE(player.Sees("Level 3 of 25"));
  player.Tap("Upgrade now");
  player.Frames(12);
  EXPECT_EQ(Count(player, "UpgradeForGold"), 1);
  EXPECT_TRUE(player.Sees("Level 4 of 25"));
  player.Tap("Upgrade");
  player.Frames(12);
  EXPECT_EQ(Count(player, "Upgrade"), 1);
  ASSERT_TRUE(player.Sees("Upgrading to level 5"));
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  // The second farm is refused while the first one builds.
  OpenBuilding(player, kSecondFarm);
  player.Tap("Upgrade");
  player.Frames(12);
  EXPECT_EQ(Count(player, "Upgrade"), 1);
  ASSERT_TRUE(player.Sees("Builders busy"));
  player.Frames(40);
  player.Picture("BuildersBusy");
  player.Tap("Finish for free");
  player.Frames(12);
  EXPECT_EQ(Count(player, "FreeBoostTimer"), 1);
  EXPECT_FALSE(player.Sees("Builders busy"));
  const auto farm = SeesBuildingAt(player, kFarm);
  ASSERT_TRUE(farm);
  EXPECT_EQ(farm->level, 5);
  EXPECT_FALSE(farm->hammer);
  player.Picture("FarmLevel5");
}

TEST_P(CityJourney, AMissingPrerequisiteLeadsToItsBuilding) {
  Player player = Enter();
  OpenBuilding(player, kFarm);
  player.Tap("Upgrade now");
  player.Frames(12);
  player.Tap("Upgrade now");
  player.Frames(12);
  // Level 6 of a farm needs the citadel at 6; the card leads to the citadel.
  ASSERT_TRUE(player.Sees("Level 5 of 25"));
  ASSERT_TRUE(player.Sees("Citadel"));
  player.Picture("FarmNeedsCitadel");
  player.Tap("Go");
  player.Frames(12);
  EXPECT_TRUE(
      player.Sees("The seat of your rule. No building can rise above its level. Higher levels lead larger armies."));
}

TEST_P(CityJourney, ShortResourcesAndGoldSendNothing) {
  Player player = Enter();
  // The storehouse burns down: a little wood and no gold are left.
  InventoryItems left;
  for (const auto& [id, count] : {std::pair{"Wood", 10}, std::pair{"Gold", 0}}) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id;
    item->Count = static_cast<std::uint64_t>(count);
    left.Items.push_back(item);
  }
  Server().Push<sandbox::push::InventoryChanged>(left);
  player.Frames(3);
  OpenBuilding(player, kFarm);
  ASSERT_TRUE(player.Sees("Level 3 of 25"));
  player.Picture("FarmShortOfWood");
  player.Tap("Get what is missing");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Resources")) << "the shop opens on the missing wood";
  player.Picture("ShopForMissingWood");
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  // The order for resources meets the same shortage and opens the same shop.
  player.Tap("Upgrade");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Still needed"));
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  player.Tap("Upgrade now");
  player.Frames(12);
  player.Picture("UpgradeWithoutGold");
  EXPECT_EQ(Count(player, "UpgradeForGold"), 0);
  EXPECT_EQ(Count(player, "Upgrade"), 0);
}

TEST_P(CityJourney, ABuildingComesDownInTime) {
  Player player = Enter();
  OpenBuilding(player, kFarm);
  player.Tap("Demolish");
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Take the building down slowly, or at once with a demolition card?"));
  player.Picture("DemolishChoice");
  player.Tap("At once");
  player.Frames(6);
  EXPECT_EQ(Count(player, "DestroyBuildingImmediately"), 0) << "no card: it is offered for sale";
  player.Frames(12);
  player.Picture("DemolitionCardOffered");
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  player.Tap("Slowly");
  player.Frames(12);
  EXPECT_EQ(Count(player, "DeconstructBuilding"), 1);
  EXPECT_TRUE(player.Sees("Demolition"));
  player.Picture("FarmDemolishing");
  player.Wait(10s);
  EXPECT_FALSE(SeesBuildingAt(player, kFarm));
}

// A farm of level 23 took gem fragments to build; its demolition gives them back, and a tap names them.
TEST_P(CityJourney, ADemolitionShowsTheGemFragmentsItGivesBack) {
  Player player = Enter();
  Server().Run([](sandbox::SandboxWorld& world) {
    for (const auto& account : world.Accounts().Accounts())
      for (const auto& entry : world.PlayerOf(account).State->Buildings->Buildings)
        if (entry->CellId->Id == kFarm) entry->Cell->Building->Level = 23;
  });
  player.Restart();
  player.Frames(30);
  OpenBuilding(player, kFarm);
  player.Tap("Demolish");
  player.Frames(12);
  ASSERT_TRUE(player.Sees("12"));
  auto named = [&] {
    return std::ranges::count_if(
        player.Screen(), [](const std::string& line) { return line.find("Gem fragments") != std::string::npos; });
  };
  const auto before = named();
  player.Tap("FragmentsInfo");
  player.Frames(6);
  EXPECT_EQ(named(), before + 1) << "the bubble names them";
  player.Picture("DemolishGemFragmentHint");
  player.Wait(3s);
  EXPECT_EQ(named(), before) << "and goes";
}

ORBISK_JOURNEY_KINDS(CityJourney);

}  // namespace
}  // namespace orbisk::journeys
