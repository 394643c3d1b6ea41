// Against the sandbox: the start-up queue makes every queued manager ready at login, and a new player founds,
// leaves and joins an alliance.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/stage.h"
#include "sandbox/sandbox_fixture.h"
#include "state/player_state.h"

namespace orbisk {
namespace {

struct AllianceSandbox : sandbox::testing::SandboxTest {
  ~AllianceSandbox() override { game.Terminate(); }

  // Logs in, loads the snapshot and runs the start-up queue to its end.
  void LoadAndStart() {
    ASSERT_TRUE(SignIn());
    const auto snapshot = Await(client->GetFullState(MakeRef<Void>()));
    ASSERT_TRUE(snapshot);
    state->Load(snapshot, client->Notifications());
    routines.StartRoutine(state->Schedule().Initialize());
    ASSERT_TRUE(Until([&] { return state->Schedule().AllInitialized(); }));
  }
  // Pumps replies and frames until `done` holds.
  bool Until(const std::function<bool()>& done) {
    return PumpUntil([&] {
      stage.Step(1.0 / 30);
      return done();
    });
  }

  engine::Stage stage{engine::DeviceInfo{.screenWidth = 800, .screenHeight = 600, .dpi = 96, .processorCount = 4}};
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("Game");
  engine::RoutineProvider routines{host->AddComponent<engine::EmptyBehaviour>()};
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  std::unique_ptr<PlayerState> state =
      std::make_unique<PlayerState>(game.Lifetime(), PlayerState::Services{.Routines = routines,
                                                                           .Now = [] { return LocalTicks(0); },
                                                                           .Rpc = [this] { return client.get(); },
                                                                           .Wall = &clock});
};

TEST_F(AllianceSandbox, EveryQueuedManagerIsReadyAfterLogin) {
  LoadAndStart();
  EXPECT_TRUE(state->DailyQuests().IsInited());
  EXPECT_GT(state->DailyQuests().ResetTime(), clock.UtcNow().Ticks()) << "the next reset is ahead";
  EXPECT_TRUE(state->AllianceHallManager().IsInited());
  EXPECT_FALSE(state->AllianceHallManager().AllianceHalls().empty()) << "the halls of the game data";
  EXPECT_TRUE(state->SatelliteManager().IsInited());
  EXPECT_TRUE(state->SatelliteManager().UserSatellites().empty());
  EXPECT_TRUE(state->Campaign().IsInited());
  EXPECT_TRUE(state->ReinforcementManager().IsInited());
  EXPECT_FALSE(state->AlliancesManager().UserHasAlliance());
  EXPECT_EQ(state->AllianceRank(), AllianceMemberRank::NotAMember);
  EXPECT_EQ(state->Ui().HeldCalls(), 0u) << "a new account makes no manager open a screen";
}

TEST_F(AllianceSandbox, APlayerFoundsLeavesAndJoinsAnAlliance) {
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
  ASSERT_TRUE(Until([&] { return alliances.UserHasAlliance(); }));
  EXPECT_EQ(joined, 1);
  EXPECT_TRUE(alliances.IamChief());
  EXPECT_EQ(alliances.UserAllianceInfo()->AllianceName.Value(), "Wolves");
  EXPECT_TRUE(alliances.IsMyAlliance(created->AllianceInfo->AllianceId));

  const auto quit = alliances.QuitAlliance();
  ASSERT_TRUE(Until([&] { return quit->Finished(); }));
  EXPECT_TRUE(quit->Result()->Result);
  EXPECT_EQ(expelled, 1) << "the rank push came first";
  EXPECT_FALSE(alliances.UserAllianceInfo());
  EXPECT_EQ(state->AllianceRank(), AllianceMemberRank::NotAMember);

  // The alliance stays; the player asks to join it again and comes back as a rookie.
  const auto join = Await(client->JoinAlliance(created->AllianceInfo->AllianceId));
  ASSERT_TRUE(join && join->Result);
  ASSERT_TRUE(Until([&] { return alliances.UserHasAlliance(); }));
  EXPECT_EQ(joined, 2);
  EXPECT_EQ(state->AllianceRank(), AllianceMemberRank::Rookie);
  EXPECT_FALSE(alliances.IamChief());
  EXPECT_EQ(alliances.UserAllianceInfo()->MembersCount, 1);
}

}  // namespace
}  // namespace orbisk
