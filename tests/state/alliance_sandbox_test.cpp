// Against the sandbox: the start-up queue makes every queued manager ready at login, and a new player founds,
// leaves and joins an alliance.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/methods.h"
#include "sandbox_state_test.h"

namespace orbisk {
namespace {

// Runs the client state against the sandbox server. Calls and pushes take time to arrive, so the
// tests wait with Await or Until before they check a result.
struct AllianceSandbox : SandboxStateTest {
  orbisk::AlliancesManager& alliances() { return state->AlliancesManager(); }
};

TEST_F(AllianceSandbox, EveryQueuedManagerIsReadyAfterLogin) {
  LoadAndStart();
  EXPECT_TRUE(state->DailyQuests().IsInited());
  EXPECT_GT(state->DailyQuests().ResetTime(), clock.UtcNow().Ticks()) << "the next reset is ahead";
  EXPECT_TRUE(state->AllianceHallManager().IsInited());
  EXPECT_FALSE(state->AllianceHallManager().AllianceHalls().empty()) << "the halls of the game data";
  EXPECT_TRUE(state->SatelliteManager().IsInited());
  EXPECT_EQ(state->SatelliteManager().UserSatellites().size(), 4u) << "the sandbox hands over four satellites";
  EXPECT_TRUE(state->Campaign().IsInited());
  EXPECT_TRUE(state->ReinforcementManager().IsInited());
  EXPECT_FALSE(state->AlliancesManager().UserHasAlliance());
  EXPECT_EQ(state->AllianceRank(), AllianceMemberRank::NotAMember);
  EXPECT_EQ(state->Ui().HeldCalls(), 1u) << "a new account's managers open only the daily bonus window";
}

// A founder is the chief of an alliance of one and cannot leave it; a member of the sandbox's own alliance leaves it
// and joins it again as a rookie.
TEST_F(AllianceSandbox, APlayerFoundsAnAllianceLeavesAnotherAndJoinsItAgain) {
  LoadAndStart();
  auto& alliances = state->AlliancesManager();
  int joined = 0;
  int expelled = 0;
  alliances.SubscribeOnJoinAlliance(game.Lifetime(), [&] { ++joined; });
  alliances.SubscribeOnExpelFromAlliance(game.Lifetime(), [&] { ++expelled; });

  auto params = MakeRef<CreateAllianceParams>();
  params->AllianceName = std::string("Wolves");
  params->AllianceTag = std::string("WLF");
  const auto created = Await(client->CreateAlliance(params));
  ASSERT_TRUE(created && created->Response && created->Response->Result);
  // The reply to the founding call does not by itself prove that the state has taken in the new
  // alliance, so the test waits for the manager.
  ASSERT_TRUE(Until([&] { return alliances.UserHasAlliance(); }));
  EXPECT_EQ(joined, 1);
  EXPECT_TRUE(alliances.IamChief());
  EXPECT_EQ(alliances.UserAllianceInfo()->AllianceName.Value(), "Wolves");
  EXPECT_TRUE(alliances.IsMyAlliance(created->AllianceInfo->AllianceId));

  // A refusal is not an exception: the routine finishes normally and its result says false, with
  // the player's rank left as it was.
  const auto refused = alliances.QuitAlliance();
  ASSERT_TRUE(Until([&] { return refused->Finished(); }));
  EXPECT_FALSE(refused->Result()->Result) << "the last member, its chief, cannot leave";
  EXPECT_TRUE(alliances.IamChief());

  // Out of Wolves by the sandbox's hand, the player joins Silver Oaks, leaves it and comes back as a rookie.
  Ref<AllianceId> oaks;
  // The alliance id is written inside the call and used right after it, so Run must have finished
  // the work by the time it returns.
  server->Run([&](sandbox::SandboxWorld& world) {
    auto& book = world.Alliances();
    oaks = book.Fellowship(created->AllianceInfo->AllianceId->KingdomId).Info->AllianceId;
    book.Remove(*created->AllianceInfo->AllianceId);
  });
  const auto first = Await(client->JoinAlliance(oaks));
  ASSERT_TRUE(first && first->Result);
  // Waits for this very alliance. UserHasAlliance would not do, because it could still be true on
  // account of Wolves.
  ASSERT_TRUE(Until([&] { return alliances.IsMyAlliance(oaks); }));

  const auto quit = alliances.QuitAlliance();
  ASSERT_TRUE(Until([&] { return quit->Finished(); }));
  EXPECT_TRUE(quit->Result()->Result);
  // Only a lower bound, since the subscription has also been open while the player was taken out
  // of Wolves.
  EXPECT_GE(expelled, 1) << "the rank push came first";
  EXPECT_FALSE(alliances.UserAllianceInfo());
  EXPECT_EQ(state->AllianceRank(), AllianceMemberRank::NotAMember);

  const auto again = Await(client->JoinAlliance(oaks));
  ASSERT_TRUE(again && again->Result);
  ASSERT_TRUE(Until([&] { return alliances.IsMyAlliance(oaks); }));
  EXPECT_EQ(state->AllianceRank(), AllianceMemberRank::Rookie);
  EXPECT_FALSE(alliances.IamChief());
}

// The record that a promotion asks for is held back; the player is expelled meanwhile; the record then arrives and
// does not make the player a member again.
TEST_F(AllianceSandbox, ARecordThatArrivesAfterTheExpulsionLeavesThePlayerOut) {
  LoadAndStart();
  auto& alliances = state->AlliancesManager();
  auto params = MakeRef<CreateAllianceParams>();
  params->AllianceName = std::string("Wolves");
  params->AllianceTag = std::string("WLF");
  const auto created = Await(client->CreateAlliance(params));
  ASSERT_TRUE(Until([&] { return alliances.UserHasAlliance(); }));
  int infos = 0;
  alliances.SubscribeAllianceInfoChanged(game.Lifetime(), [&](const Ref<AllianceId>&) { ++infos; });

  // Must come before the promotion is pushed, or the record could be answered before the
  // expulsion.
  server->Delay("GetAllianceInfo");
  AllianceMemberStatusNotification status;
  status.NewRank = AllianceMemberRank::General;
  status.AllianceId = created->AllianceInfo->AllianceId;
  server->Push<sandbox::push::AllianceRankChanged>(status);
  // Proves that the promotion has led to a request and that the server is holding it. Without this
  // wait the expulsion could overtake the request, and there would be no late record to test.
  ASSERT_TRUE(Until([&] { return server->WaitingCalls() == 1; }));
  // The same notification is sent again with only the rank changed, so it concerns the same
  // alliance.
  status.NewRank = AllianceMemberRank::NotAMember;
  server->Push<sandbox::push::AllianceRankChanged>(status);
  // The expulsion has to be taken in before the record is released; otherwise the record would
  // simply arrive in time.
  ASSERT_TRUE(Until([&] { return !alliances.UserAllianceInfo(); }));
  server->Release("GetAllianceInfo");
  // The checks below expect that nothing changed, and they would also pass before the record had
  // arrived. Waiting for its event makes them mean something.
  ASSERT_TRUE(Until([&] { return infos > 0; })) << "the record reached the cache";
  EXPECT_FALSE(alliances.UserAllianceInfo());
  EXPECT_FALSE(alliances.UserHasAlliance());
  EXPECT_EQ(state->AllianceRank(), AllianceMemberRank::NotAMember);
}

// Each push of the halls, satellites and daily quests as the sandbox sends it: what it changes and its event.
TEST_F(AllianceSandbox, EachPushChangesItsManagerAndRaisesItsEvent) {
  LoadAndStart();
  auto& halls = state->AllianceHallManager();
  auto& satellites = state->SatelliteManager();
  auto& daily = state->DailyQuests();
  std::vector<std::string> events;
  const Lifetime& life = game.Lifetime();
  halls.SubscribeOnAHTaxChanged(
      life, [&](const Ref<AllianceHallId>&, std::int32_t tax) { events.push_back("tax " + std::to_string(tax)); });
  halls.SubscribeOnAHStatesChanged(life, [&](AllianceHallState) { events.emplace_back("shields"); });
  satellites.SubscribeOnSatelliteAdded(life, [&](const Ref<RpcSatelliteData>&) { events.emplace_back("satellite"); });
  daily.ListenQuestsListRefreshed(life, [&] { events.emplace_back("daily"); });
  alliances().ListenOnSentSubmissionRequestsChanged(life, [&] { events.emplace_back("sent"); });

  const Ref<AllianceHallId> hall = halls.AllianceHalls().front()->Info->HallId;
  AllianceHallTaxChangedNotification tax;
  tax.HallId = hall;
  tax.NewTax = 9;
  AllianceHallsStateChangedNotification shields;
  shields.HallIds = {hall};
  shields.AllianceHallState = static_cast<std::int32_t>(AllianceHallState::ShieldsUp);
  // It has no owner and still counts as new: an unknown satellite is added whoever holds it.
  RpcSatelliteData satellite;
  satellite.SatelliteId = 40;  // none of those the sandbox hands over
  // Taken before any push, so the check asks for one more than the sandbox handed over and does
  // not depend on that number.
  const auto held = satellites.UserSatellites().size();
  DailyQuestContainer quests;
  quests.Quests = {MakeRef<DailyQuestInfo>()};
  quests.Quests[0]->QuestState = DailyQuestState::QuestAvailableState;
  // The check below asks for quests of this kind, so another kind here would leave it at zero.
  quests.Quests[0]->QuestKind = DailyQuestKind::UserQuest;
  quests.Quests[0]->QuestRarity = ItemRarityKind::Simple;
  AllianceId asked;
  asked.Id = 3;
  // One push with the change it must make and the one event it must raise. The functions refer to
  // the payloads and managers above by reference, so those have to live until the loop is done.
  struct Case {
    const char* what;
    std::function<void()> push;
    std::function<bool()> changed;
    std::string event;
  };
  const Case cases[] = {
      {"a hall's tax", [&] { server->Push<sandbox::push::AllianceHallTaxChanged>(tax); },
       [&] { return halls.GetAllianceHallInfo(*hall)->Info->CurrentTax == 9; }, "tax 9"},
      {"the shields", [&] { server->Push<sandbox::push::AllianceHallsStateChanged>(shields); },
       [&] { return halls.ShieldIsUp(hall); }, "shields"},
      {"a satellite", [&] { server->Push<sandbox::push::SatelliteUpdated>(satellite); },
       [&] { return satellites.UserSatellites().size() == held + 1; }, "satellite"},
      {"the daily quests", [&] { server->Push<sandbox::push::DailyQuestsRefreshed>(quests); },
       [&] { return daily.GetDailyQuests(DailyQuestKind::UserQuest).size() == 1; }, "daily"},
      {"a join request", [&] { server->Push<sandbox::push::SubmissionRequestSent>(asked); },
       [&] { return alliances().IsSubmissionRequestSent(MakeRef<AllianceId>(asked)); }, "sent"},
  };
  for (const auto& c : cases) {
    // Without this the event of the case before would end the wait at once, before the new push
    // had arrived.
    events.clear();
    c.push();
    EXPECT_TRUE(Until([&] { return !events.empty(); })) << c.what;
    // Checked as soon as the event is seen, with no further wait: by then the manager must already
    // hold the new data.
    EXPECT_TRUE(c.changed()) << c.what;
    // The list must hold exactly this event, so a push that also sets off another manager's event
    // fails here.
    EXPECT_EQ(events, std::vector<std::string>{c.event}) << c.what;
  }
}

}  // namespace
}  // namespace orbisk
