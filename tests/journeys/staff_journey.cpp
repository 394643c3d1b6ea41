// The staff of a signed-in city: the troops at home and the allies' reinforcements stationed there, summed per unit
// type, with the empty states of both lists.
#include <string>

#include "engine/scene/stage.h"
#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "screens/staff/staff_troops_tab.h"
#include "state/player_state.h"
#include "state/reinforcement_manager.h"
#include "state/user_army_manager.h"
#include "ui/widgets/game/troop_item.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kStaffPlace = 8;

class StaffJourney : public Journey {
 protected:
  Player Enter() {
    Player player = SignIn(GetParam());
    player.Frames(30);
    OnServer(Server(), player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
      PlaceBuilding(owner, kStaffPlace, BuildingType::Staff, 1, pushes);
    });
    return player;
  }

  static void OpenTroops(Player& player) {
    TapPlace(player, kStaffPlace);
    player.Wait(2s);
    player.Tap("Troops");
    player.Frames(12);
  }

  // An ally's army of `amount` units of the city's first troop type arrives and stays.
  void Station(Player& player, std::int64_t march, std::uint64_t amount) {
    ReinforcementNotification arrived;
    arrived.ReinforcementId = MakeRef<MarchId>();
    arrived.ReinforcementId->UserId = MakeRef<UserId>();
    arrived.ReinforcementId->UserId->Id = 9'000'001 + march;
    arrived.ReinforcementId->Id = MakeRef<ProtoGuid>();
    arrived.ReinforcementId->Id->FirstPart = march;
    arrived.Action = ReinforcementUpdateActionKind::ReinforcementArrived;
    arrived.Data = MakeRef<ReinforcementEntry>();
    arrived.Data->ReinforcementId = arrived.ReinforcementId;
    arrived.Data->Army = MakeRef<ArmyState>();
    auto troop = MakeRef<Troop>(*Game::State().UserArmy().CityArmy().front());
    troop->Amount = amount;
    arrived.Data->Army->Troops.push_back(troop);
    Server().Push<sandbox::push::ReceivedReinforcementUpdated>(arrived);
    player.Frames(4);
  }
};

TEST_P(StaffJourney, WithNoAllyHereOnlyTheCityArmyShows) {
  Player player = Enter();
  OpenTroops(player);
  auto tab = player.Stage().FindObjectOfType<Staff_TroopsTab>();
  ASSERT_TRUE(tab);
  EXPECT_TRUE(tab->IsTroopsAvailable);
  EXPECT_TRUE(player.Sees("600")) << "three kinds of 200 at home";
  EXPECT_TRUE(player.Sees("No ally has stationed troops here."));
  player.Picture("StaffTroopsNoReinforcements");
}

TEST_P(StaffJourney, ThreeStationedArmiesOfOneTypeShowAsOneRow) {
  Player player = Enter();
  OpenTroops(player);
  Station(player, 1, 100);
  Station(player, 2, 50);
  Station(player, 3, 25);
  auto tab = player.Stage().FindObjectOfType<Staff_TroopsTab>();
  ASSERT_TRUE(tab);
  EXPECT_TRUE(tab->IsReinforcementsAvailable);
  EXPECT_EQ(tab->TotalReinforcementsCountText, "175");
  ASSERT_TRUE(tab->ReinforcementsPanelContent);
  const auto rows = tab->ReinforcementsPanelContent->GetComponentsInChildren<TroopItem>();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front()->Count(), "175");
  // The manager's own records are left as they came.
  EXPECT_EQ(Game::State().ReinforcementManager().StationedReinforcementsList().front()->Army->Troops.front()->Amount,
            100u);
  player.Picture("StaffTroopsWithReinforcements");

  // Shown again, the sums do not grow.
  player.Tap("Troops");
  player.Frames(4);
  EXPECT_EQ(tab->TotalReinforcementsCountText, "175");
}

ORBISK_JOURNEY_KINDS(StaffJourney);

}  // namespace
}  // namespace orbisk::journeys
