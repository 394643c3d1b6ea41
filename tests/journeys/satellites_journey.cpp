// The satellites window over a signed-in client, whose sandbox account holds four of the citadel's satellites: one
// event answered through its unfolded details, the rest answered at once, a satellite given up; the shrine of war
// opened from the city; and a joint attack on the citadel started through its start popup, or refused through the
// popup that names the conditions not met.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/home_city.h"
#include "journeys/screen_pixels.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/passing_toasts.h"
#include "map/view/map_root.h"
#include "map/view/map_view_manager.h"
#include "sandbox/alliance_book.h"
#include "sandbox/kingdom_fill.h"
#include "sandbox/starter_city.h"
#include "screens/kingdom/kingdom_screens.h"
#include "screens/march/choose_army_tab.h"
#include "screens/satellites/satellite_item.h"
#include "screens/satellites/satellites_tab.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/navigation/navigator.h"
#include "ui/ui_manager.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kSettle = 12;
// A plate inside the walls that the starter city leaves free.
constexpr int kShrinePlace = 7;

class SatellitesJourney : public Journey {
 protected:
  void OnServer(Player& player, const ServerWork& work) { journeys::OnServer(Server(), player, work); }

  // The satellites the server holds for the player that still wait for an answer.
  std::size_t WaitingEvents() {
    std::size_t waiting = 0;
    Server().Run([&](sandbox::SandboxWorld& world) {
      const auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      waiting =
          std::ranges::count_if(owner->Satellites, [](const auto& held) { return held->CurrentEvent != nullptr; });
    });
    return waiting;
  }

  static SatellitesTab* Tab(Player& player) {
    return dynamic_cast<SatellitesTab*>(player.Screens()->GetTab(WindowId::Satellites, 0).Get());
  }
};

TEST_P(SatellitesJourney, AnEventIsAnsweredThenEveryOtherAtOnce) {
  Player player = Enter();
  // Enough in store and in the barracks for the trade and the uprising that wait.
  OnServer(player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox&) {
    for (const auto& item : owner.State->Inventory->Items) item->Count = std::max<std::uint64_t>(item->Count, 20000);
    for (const auto& troop : owner.State->UserArmy->CityTroops)
      troop->Amount = std::max<std::uint64_t>(troop->Amount, 500);
  });
  player.Restart();

  ASSERT_TRUE(Navigator::Current().OpenTab(WindowId::Satellites, 0, {}));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Satellites you hold: <color=#F7F0DA>4</color>"));
  ASSERT_EQ(WaitingEvents(), 3u);
  auto* tab = Tab(player);
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->LostSatellites().size(), 2u) << "one taken by another lord, one risen up";

  // The tribute's details unfold with their reward; claiming it folds them and the event is gone.
  player.Tap("Tribute");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Reward"));
  player.Picture("SatellitesEventOpen");
  player.Tap("Claim");
  player.Frames(kSettle);
  EXPECT_EQ(WaitingEvents(), 2u);
  EXPECT_FALSE(player.Sees("Claim"));

  // Answering all asks only for the two satellites whose event waits.
  const auto before = player.CallsOf("ResolveSatelliteCheck");
  player.Tap("Answer all");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ResolveSatelliteCheck") - before, 2);
  EXPECT_EQ(WaitingEvents(), 0u);
  EXPECT_TRUE(tab->IsDoAllEventsButtonGray()) << "nothing is left to answer";
  player.Picture("SatellitesAnswered");
}

TEST_P(SatellitesJourney, CollectingAllPaysTheGoldOfEverySatellite) {
  Player player = Enter();
  const auto gold = [&] {
    std::uint64_t held = 0;
    Server().Run([&](sandbox::SandboxWorld& world) {
      for (const auto& item : world.FindPlayer(sandbox::AccountStore::FirstId)->State->Inventory->Items) {
        if (item->Itemid.Value() == "Gold") held = item->Count;
      }
    });
    return held;
  };
  const auto before = gold();
  ASSERT_TRUE(Navigator::Current().OpenTab(WindowId::Satellites, 0, {}));
  player.Frames(kSettle);
  auto* tab = Tab(player);
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->Rows().size(), 4u);
  EXPECT_FALSE(tab->IsCollectAllButtonGray());
  // The first row's village fills its frame, not a speck on a whole map cell.
  const auto picture = tab->Rows().front()->GetComponentInChildren<Icon>();
  ASSERT_TRUE(picture);
  EXPECT_GT(DrawnShare(player, picture->Object()), 0.7f) << "a satellite's picture is drawn small in its frame";

  player.Tap("Collect all");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ClaimSatelliteGold"), 4);
  EXPECT_GT(gold(), before);
  EXPECT_TRUE(tab->IsCollectAllButtonGray()) << "every satellite's gold was claimed";
}

// Without a satellite the list says so; a satellite that another lord took can be attacked from its row.
TEST_P(SatellitesJourney, ASatellitesLocationAsksBeforeTheMapGoesThere) {
  Player player = Enter();
  ASSERT_TRUE(Navigator::Current().OpenTab(WindowId::Satellites, 0, {}));
  player.Frames(kSettle);
  const auto& held = Game::State().SatelliteManager().UserSatellites();
  ASSERT_FALSE(held.empty());
  const KingdomLocation at = *held.front()->SatelliteLocation;
  player.Tap(std::to_string(at.X) + ":" + std::to_string(at.Y));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Go to this place on the map?")) << "the row asks first";
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
  player.Picture("SatelliteGoToLocation");
  player.Tap("Go");
  player.Wait(3s);
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
  EXPECT_EQ(player.Screens()->GetCurrentController(), nullptr) << "every screen closed";
  auto root = player.Stage().FindObjectOfType<MapRoot>();
  ASSERT_TRUE(root && root->ViewManager());
  const MapPoint shown = root->ViewManager()->Position();
  // The cell under the screen's centre, the camera being pitched.
  EXPECT_LE(std::abs(shown.x - at.X), 2);
  EXPECT_LE(std::abs(shown.y - at.Y), 4);
}

TEST_P(SatellitesJourney, WithoutSatellitesTheListIsEmptyAndALostOneCanBeAttacked) {
  Player player = Enter();
  std::vector<Ref<LostSatelliteLogData>> lost;
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    owner->Satellites.clear();
    lost = owner->LostSatellites;
    owner->LostSatellites.clear();
  });
  player.Restart();
  ASSERT_TRUE(Navigator::Current().OpenTab(WindowId::Satellites, 0, {}));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("You hold no satellites."));
  player.Picture("SatellitesEmpty");
  player.Press(27);
  player.Frames(kSettle);

  // Only the one taken by another lord, who holds it still.
  ASSERT_FALSE(lost.empty());
  Server().Run([&](sandbox::SandboxWorld& world) {
    world.FindPlayer(sandbox::AccountStore::FirstId)->LostSatellites = {lost.front()};
  });
  ASSERT_TRUE(Navigator::Current().OpenTab(WindowId::Satellites, 0, {}));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Morwen"));
  EXPECT_TRUE(player.Sees("The satellite was captured by an enemy."));
  EXPECT_FALSE(player.Sees("You hold no satellites."));
  player.Picture("SatellitesLost");
  player.Tap("Attack");
  player.Frames(kSettle);
  auto* chooser = dynamic_cast<ChooseArmyTab*>(player.Screens()->GetTab(WindowId::ChooseArmy, 0).Get());
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->IsActive()) << "the troops for an attack on it";
  EXPECT_EQ(chooser->Data().Target.X, lost.front()->Location->X);
  EXPECT_EQ(chooser->Data().Target.Y, lost.front()->Location->Y);
}

TEST_P(SatellitesJourney, TheShrineOfWarOpensFromTheCity) {
  Player player = Enter();
  OnServer(player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
    PlaceBuilding(owner, kShrinePlace, BuildingType::ShrineOfWar, 1, pushes);
  });
  LetToastsPass(player);
  TapPlace(player, kShrinePlace);
  player.Wait(2s);
  EXPECT_TRUE(player.Sees("Shrine of war"));
  player.Tap("Joint attacks");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("No joint attacks are being prepared in your alliance."));
  player.Picture("ShrineOfWarJointAttacks");
}

TEST_P(SatellitesJourney, AJointAttackOnTheCitadelStartsOrSaysWhyItCannot) {
  Player player = Enter();
  auto citadel = MakeRef<KingdomLocation>();
  citadel->X = sandbox::KingdomFill::CitadelX;
  citadel->Y = sandbox::KingdomFill::CitadelY;

  // Outside an alliance and without a shrine: every condition but the target's is crossed.
  KingdomScreens::OpenJointAttack(Game::State(), citadel, nullptr, true, std::nullopt, true);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("To start a joint attack you need all of these:"));
  EXPECT_FALSE(player.Sees("A target in an alliance")) << "the citadel belongs to nobody";
  player.Picture("CantOnslaughtPopup");
  player.Tap("Ok");
  player.Frames(kSettle);

  // A chief of the sandbox's alliance with a shrine of war.
  OnServer(player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    PlaceBuilding(owner, kShrinePlace, BuildingType::ShrineOfWar, 1, pushes);
    auto& alliances = world.Alliances();
    auto& oaks = alliances.Fellowship(sandbox::StarterCity::Kingdom);
    alliances.AddMember(oaks, owner.Account.Id);
    sandbox::AllianceBook::SetStanding(owner, oaks.Info, AllianceMemberRank::Chief,
                                       {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)}, pushes);
  });
  player.Wait(2s);
  ASSERT_TRUE(KingdomScreens::InAlliance(Game::State()));
  ASSERT_TRUE(KingdomScreens::BuildingConstructed(Game::State(), BuildingType::ShrineOfWar));
  ASSERT_TRUE(Game::State().AlliancesManager().AllianceActionIsAllowed(
      AllianceManagementActionType::InitiateJointAttackAction));
  KingdomScreens::OpenJointAttack(Game::State(), citadel, nullptr, true, std::nullopt, true);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("When should the armies set off?"));
  player.Picture("OnslaughtBeginPopup");
  player.Tap("In 1 hour");
  player.Frames(2);
  player.Tap("Choose troops");
  player.Frames(kSettle);
  auto* chooser = dynamic_cast<ChooseArmyTab*>(player.Screens()->GetTab(WindowId::ChooseArmy, 0).Get());
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->Data().IsNpc);
  EXPECT_EQ(chooser->Data().JointAttackStartSpan, JointAttackStartSpan::In1Hour);
  player.Press(27);
  player.Frames(kSettle);

  // The span chosen is the one on at the next opening.
  KingdomScreens::OpenJointAttack(Game::State(), citadel, nullptr, true, std::nullopt, true);
  player.Frames(kSettle);
  player.Tap("Choose troops");
  player.Frames(kSettle);
  EXPECT_EQ(chooser->Data().JointAttackStartSpan, JointAttackStartSpan::In1Hour);
}

ORBISK_JOURNEY_KINDS(SatellitesJourney);

}  // namespace
}  // namespace orbisk::journeys
