// The staff of a signed-in city: the troops at home and the allies' reinforcements stationed there, summed per unit
// type; the marches on their way and those that stay on the map, with their troops' totals; and the empty state of
// every list.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/stage.h"
#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/march_helpers.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/passing_toasts.h"
#include "screens/staff/staff_march_tabs.h"
#include "screens/staff/staff_troops_tab.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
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
    Player player = Journey::Enter();
    OnServer(Server(), player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
      PlaceBuilding(owner, kStaffPlace, BuildingType::Staff, 1, pushes);
    });
    LetToastsPass(player);  // the staff's "has been built", over the pictures' title bar
    return player;
  }

  static void OpenTroops(Player& player) { OpenTab(player, "Troops"); }

  static void OpenTab(Player& player, const std::string& tab) {
    TapPlace(player, kStaffPlace);
    player.Wait(2s);
    player.Tap(tab);
    player.Frames(12);
  }

  static MapUserMarchesManager& Marches() { return Game::State().MapManager().Context().UserMarches(); }

  // Sends `amount` of the city's first troop type to the field beside the city, where it gathers once there.
  static void SendToField(Player& player, std::uint64_t amount) {
    auto army = MakeRef<ArmyState>();
    auto troop = MakeRef<Troop>(*Game::State().UserArmy().CityArmy().front());
    troop->Amount = amount;
    army->Troops.push_back(troop);
    auto field = MakeRef<KingdomLocation>(*Game::State().MapManager().Context().User().Location());
    field->X += 3;
    field->Y += 1;
    Marches().StartMarch(MarchKind::ArmyMarch, army, field, false, nullptr);
    player.Frames(4);
  }

  template <class TTab>
  static engine::Handle<TTab> Shown(Player& player) {
    auto tab = player.Stage().FindObjectOfType<TTab>();
    EXPECT_TRUE(tab);
    return tab;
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
  EXPECT_TRUE(player.Sees("700")) << "three kinds of 200 and a hundred spies at home";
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

TEST_P(StaffJourney, WithNoArmyOutBothMarchListsShowTheirEmptyState) {
  Player player = Enter();
  OpenTab(player, "Marches");
  EXPECT_TRUE(player.Sees("No army is on its way."));
  EXPECT_TRUE(player.Sees("Troops on the way"));
  player.Picture("StaffMarchesEmpty");
  player.Tap("Garrison");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("No army is gathering, reinforcing or besieging."));
  player.Picture("StaffGarrisonEmpty");
}

// Two armies leave for the field: the marches tab lists both and counts their troops once each, also when the
// list changes while the server's answers are still on their way; once there they gather, and the garrison tab
// takes them over, each row's timer saying that they gather.
TEST_P(StaffJourney, MarchesOnTheirWayMoveToTheGarrisonOnceTheyGather) {
  Player player = Enter();
  SendToField(player, 120);
  SendToField(player, 30);
  ASSERT_EQ(Marches().Count(), 2u);

  Server().Delay("GetArmyStateInMarch");
  OpenTab(player, "Marches");
  auto marches = Shown<Staff_MarchesTab>(player);
  ASSERT_TRUE(marches);
  EXPECT_EQ(marches->GetCompletedNotificationsCount(), 2u);
  // The list changes twice before any answer: only the answers of the last refresh count.
  for (int change = 0; change < 2; ++change) Marches().Update(MakeRef<MarchInfo>(*Marches().GetList().front()));
  player.Frames(2);
  Server().Release("GetArmyStateInMarch");
  player.Frames(6);
  EXPECT_EQ(marches->TotalTroops(), 150u);
  EXPECT_TRUE(player.Sees("On the way"));
  player.Picture("StaffMarches");

  // The tab's badge counts the two, and goes once the list has emptied under the open window.
  EXPECT_EQ(marches->GetCompletedNotificationsCount(), 2u);
  std::vector<TimerInfo> legs;
  for (const auto& march : Marches().GetList()) legs.push_back(*march->TimerInfo);
  for (const auto& leg : legs) WaitOut(player, leg);
  player.Frames(12);
  EXPECT_EQ(marches->TotalTroops(), 0u);
  EXPECT_TRUE(player.Sees("No army is on its way."));
  EXPECT_EQ(marches->GetCompletedNotificationsCount(), 0u);
  player.Tap("Garrison");
  player.Frames(12);
  auto garrison = Shown<Staff_GarrisonTab>(player);
  ASSERT_TRUE(garrison);
  EXPECT_EQ(garrison->GetCompletedNotificationsCount(), 2u);
  EXPECT_EQ(garrison->TotalTroops(), 150u);
  EXPECT_FALSE(player.Sees("No army is gathering"));
  // Each row's timer says what the troops do there, not that they march.
  const auto screen = player.Screen();
  EXPECT_EQ(std::ranges::count(screen, std::string("Gathering")), 2) << testing::PrintToString(screen);
  player.Picture("StaffGarrison");

  // A change of one march keeps the other's row and its count.
  Marches().Update(MakeRef<MarchInfo>(*Marches().GetList().front()));
  player.Frames(6);
  EXPECT_EQ(garrison->TotalTroops(), 150u);
}

ORBISK_JOURNEY_KINDS(StaffJourney);

}  // namespace
}  // namespace orbisk::journeys
