#include "state/player_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/monotonic_clock.h"
#include "engine/scene/stage.h"
#include "net/notify_service_notification_processor.h"
#include "protocol/our_serializer.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_fixture.h"
#include "sandbox/starter_city.h"

namespace orbisk {
namespace {

using sandbox::testing::SandboxTest;

Ref<InventoryItems> Items(std::string id, std::uint64_t count) {
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::move(id);
  item->Count = count;
  auto items = MakeRef<InventoryItems>();
  items->Items.push_back(item);
  return items;
}

// A game as the application makes it: a "Game" lifetime, a host for its routines and the state on both.
struct Game {
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 800, .screenHeight = 600, .dpi = 96, .processorCount = 4}};
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("Game");
  engine::RoutineProvider routines{host->AddComponent<engine::EmptyBehaviour>()};
  std::int64_t now = 0;
  LifetimeDefinition lifetime = Lifetimes::Define(Lifetime::Eternal(), "Game");
  std::unique_ptr<PlayerState> state = std::make_unique<PlayerState>(
      lifetime.Lifetime(), PlayerState::Services{.Routines = routines, .Now = [this] { return LocalTicks(now); }});
  ~Game() { lifetime.Terminate(); }
};

struct PlayerStateSandbox : SandboxTest {
  Game game;
};

TEST_F(PlayerStateSandbox, TheSnapshotFillsTheStateAndPushesKeepItCurrent) {
  ASSERT_TRUE(SignIn());
  const auto snapshot = Await(client->GetFullState(MakeRef<Void>()));
  ASSERT_TRUE(snapshot);
  int initialized = 0;
  game.state->SubscribeOnStateInitialized(game.lifetime.Lifetime(), [&] { ++initialized; });
  game.state->Load(snapshot, client->Notifications());
  EXPECT_TRUE(game.state->Initialized());
  EXPECT_EQ(initialized, 1);
  game.state->SubscribeOnStateInitialized(game.lifetime.Lifetime(), [&] { initialized += 10; });
  EXPECT_EQ(initialized, 1) << "a late listener is never called";

  EXPECT_EQ(game.state->Inventory().Get("Gold"), sandbox::StarterCity::Gold);
  EXPECT_EQ(game.state->Inventory().GetSnapshot().size(), snapshot->Inventory->Items.size());
  EXPECT_TRUE(game.state->IsPlayer(snapshot->UserInfo->UserId));
  EXPECT_FALSE(game.state->IsPlayer(Ref<UserId>{}));

  server->Push<sandbox::push::InventoryChanged>(*Items("Gold", 12));
  auto name = MakeRef<UserNameChangedNotification>();
  name->NewName = std::string("Re\0na", 5);
  server->Push<sandbox::push::UserNameChanged>(*name);
  ASSERT_TRUE(PumpUntil([&] { return game.state->PlayerName() == "Rena"; }));
  EXPECT_EQ(game.state->Inventory().Get("Gold"), 12u);

  game.lifetime.Terminate();
  EXPECT_FALSE(game.state->Initialized());
}

// A push handler ends the game (as a restart does) while a request is in flight; the next pushes and the reply find
// no listener of the ended state, and freeing the state afterwards is clean.
TEST_F(PlayerStateSandbox, ARestartFromInsideAPushWithRequestsInFlight) {
  ASSERT_TRUE(SignIn());
  const auto snapshot = Await(client->GetFullState(MakeRef<Void>()));
  ASSERT_TRUE(snapshot);
  game.state->Load(snapshot, client->Notifications());
  std::shared_ptr<IPromiseTask<Ref<UserFullState>>> inFlight;
  int changes = 0;
  game.state->Inventory().OnListenInventoryChanged(game.lifetime.Lifetime(), [&](const Ref<InventoryItems>&) {
    if (++changes == 1) {
      inFlight = client->GetFullState(MakeRef<Void>());
      game.lifetime.Terminate();
    }
  });
  server->Push<sandbox::push::InventoryChanged>(*Items("Gold", 1));
  ASSERT_TRUE(PumpUntil([&] { return changes == 1; }));
  server->Push<sandbox::push::InventoryChanged>(*Items("Gold", 2));
  ASSERT_TRUE(PumpUntil([&] { return inFlight && inFlight->Finished(); }));
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(game.state->Inventory().Get("Gold"), 1u) << "the second push reached no listener";
  game.state.reset();
  server->Push<sandbox::push::InventoryChanged>(*Items("Gold", 3));
  PumpFor(std::chrono::milliseconds(50));
}

// Without a server: a listener that throws is logged and the next one runs, also behind the push dispatcher.
TEST(PlayerStatePushes, AFailingListenerIsLoggedAndTheOthersRun) {
  LogCapture log;
  Game game;
  NotifyServiceNotificationProcessor pushes{game.lifetime.Lifetime()};
  auto snapshot = MakeRef<UserFullState>();
  snapshot->UserInfo = MakeRef<UserInfoCropped>();
  game.state->Load(snapshot, pushes);
  std::string trace;
  game.state->Inventory().OnListenInventoryChanged(game.lifetime.Lifetime(), [&](const Ref<InventoryItems>&) {
    trace += "first ";
    throw InvalidOperationError("screen gone");
  });
  game.state->Inventory().OnListenInventoryChanged(game.lifetime.Lifetime(),
                                                   [&](const Ref<InventoryItems>&) { trace += "second "; });
  log.ExpectErrors(1);
  pushes.Process("InventoryChanged", OurSerializer::Serialize(*Items("Wood", 5)));
  EXPECT_EQ(trace, "first second ");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Exception while firing event in ClientInventory->FireInventoryChanged: "),
            std::string::npos);
  EXPECT_NE(log.Errors()[0].find("screen gone"), std::string::npos);
  EXPECT_EQ(game.state->Inventory().Get("Wood"), 5u);
}

}  // namespace
}  // namespace orbisk
