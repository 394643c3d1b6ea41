/*
 * Exercises the player state over its whole life: loading a snapshot, following pushes, ending the
 * game, and coping with listeners that throw. The sandbox tests sign in, fetch the full state from
 * a server, hand it to Load with the client's notifications, and pump until pushes have come
 * through. The other tests need no server: they feed serialized bytes to a push dispatcher or call
 * the research manager directly, and check the captured log. Subscriptions hang on the game
 * lifetime, so terminating it is what cuts the state off from later pushes and replies.
 */
#include "state/player_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/monotonic_clock.h"
#include "net/notify_service_notification_processor.h"
#include "protocol/our_serializer.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_fixture.h"
#include "sandbox/starter_city.h"
#include "state/client_research_manager.h"
#include "support/log_capture.h"
#include "support/state_stage.h"

namespace orbisk {
namespace {

using sandbox::testing::SandboxTest;

// Builds a list with a single entry, the smallest payload an inventory push can carry with
// content. The same list serves as a server push and, serialized, as input for the dispatcher.
Ref<InventoryItems> Items(std::string id, std::uint64_t count) {
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::move(id);
  item->Count = count;
  auto items = MakeRef<InventoryItems>();
  items->Items.push_back(item);
  return items;
}

// A game as the application makes it: a "Game" lifetime, a host for its routines and the state on both.
struct AppGame : testing::GameStage {
  // The clock lambda below reads this field at each call through the captured this, so a test
  // could move time by assigning it. The capture also ties the state to this object's address; the
  // declared destructor and the unique_ptr keep the struct from being copied or moved.
  std::int64_t now = 0;
  std::unique_ptr<PlayerState> state = std::make_unique<PlayerState>(
      game.Lifetime(), PlayerState::Services{.Routines = routines, .Now = [this] { return LocalTicks(now); }});
  // The body runs before the members are destroyed, so the lifetime ends while the state still
  // exists. Tests that have already terminated the game come through here a second time.
  ~AppGame() { game.Terminate(); }
};

// As a member of the derived fixture, app is destroyed before the SandboxTest base, so the game
// ends before the base is torn down.
struct PlayerStateSandbox : SandboxTest {
  AppGame app;
};

TEST_F(PlayerStateSandbox, TheSnapshotFillsTheStateAndPushesKeepItCurrent) {
  ASSERT_TRUE(SignIn());
  const auto snapshot = Await(client->GetFullState(MakeRef<Void>()));
  ASSERT_TRUE(snapshot);
  int initialized = 0;
  // This has to come before Load, because the event fires during Load and is not repeated for
  // those who subscribe afterwards.
  app.state->SubscribeOnStateInitialized(app.game.Lifetime(), [&] { ++initialized; });
  app.state->Load(snapshot, client->Notifications());
  EXPECT_TRUE(app.state->Initialized());
  EXPECT_EQ(initialized, 1);
  // Adding 10 tells the two listeners apart: a replay to the late one would give 11, while a
  // second call of the first would give 2.
  app.state->SubscribeOnStateInitialized(app.game.Lifetime(), [&] { initialized += 10; });
  EXPECT_EQ(initialized, 1) << "a late listener is never called";

  EXPECT_EQ(app.state->Inventory().Get("Gold"), sandbox::StarterCity::Gold);
  EXPECT_EQ(app.state->Inventory().GetSnapshot().size(), snapshot->Inventory->Items.size());
  EXPECT_TRUE(app.state->IsPlayer(snapshot->UserInfo->UserId));
  EXPECT_FALSE(app.state->IsPlayer(Ref<UserId>{}));

  server->Push<sandbox::push::InventoryChanged>(*Items("Gold", 12));
  auto name = MakeRef<UserNameChangedNotification>();
  // The explicit length of 5 keeps the zero character and the letters after it; built from the
  // bare literal the string would stop at "Re". The state is expected to show the name without
  // that character, as "Rena".
  name->NewName = std::string("Re\0na", 5);
  server->Push<sandbox::push::UserNameChanged>(*name);
  // The name is pushed after the gold, so once it has arrived the inventory push is taken as
  // handled too. The gold is then exactly 12: the push brings a new total, not an amount to add.
  ASSERT_TRUE(PumpUntil([&] { return app.state->PlayerName() == "Rena"; }));
  EXPECT_EQ(app.state->Inventory().Get("Gold"), 12u);

  // Ending the game lifetime is enough to make the state uninitialized; the object itself is still
  // there to be asked.
  app.game.Terminate();
  EXPECT_FALSE(app.state->Initialized());
}

// A push handler ends the game (as a restart does) while a request is in flight; the next pushes and the reply find
// no listener of the ended state, and freeing the state afterwards is clean.
TEST_F(PlayerStateSandbox, ARestartFromInsideAPushWithRequestsInFlight) {
  ASSERT_TRUE(SignIn());
  const auto snapshot = Await(client->GetFullState(MakeRef<Void>()));
  ASSERT_TRUE(snapshot);
  app.state->Load(snapshot, client->Notifications());
  // Kept outside the handler so that the request outlives it and the test can wait for its reply
  // after the game has ended.
  std::shared_ptr<IPromiseTask<Ref<UserFullState>>> inFlight;
  int changes = 0;
  app.state->Inventory().OnListenInventoryChanged(app.game.Lifetime(), [&](const Ref<InventoryItems>&) {
    // Only the first change sends the request and ends the game from within the firing. A later
    // call would still raise the counter, which is how the test would notice a listener that
    // survived.
    if (++changes == 1) {
      inFlight = client->GetFullState(MakeRef<Void>());
      app.game.Terminate();
    }
  });
  server->Push<sandbox::push::InventoryChanged>(*Items("Gold", 1));
  ASSERT_TRUE(PumpUntil([&] { return changes == 1; }));
  server->Push<sandbox::push::InventoryChanged>(*Items("Gold", 2));
  // The finished reply shows the client still works without the game. The extra 50 ms of pumping
  // gives the second push time to arrive before its absence is checked.
  ASSERT_TRUE(PumpUntil([&] { return inFlight && inFlight->Finished(); }));
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(app.state->Inventory().Get("Gold"), 1u) << "the second push reached no listener";
  // Frees the state while the client stays connected, then lets one more push come in, which must
  // not touch the freed object.
  app.state.reset();
  server->Push<sandbox::push::InventoryChanged>(*Items("Gold", 3));
  PumpFor(std::chrono::milliseconds(50));
}

// Without a server: a listener that throws is logged and the next one runs, also behind the push dispatcher.
TEST(PlayerStatePushes, AFailingListenerIsLoggedAndTheOthersRun) {
  // Declared first so that it is destroyed last and also captures what is logged while the game is
  // torn down.
  LogCapture log;
  AppGame app;
  NotifyServiceNotificationProcessorImpl pushes{app.game.Lifetime()};
  auto snapshot = MakeRef<UserFullState>();
  snapshot->UserInfo = MakeRef<UserInfoCropped>();
  app.state->Load(snapshot, pushes);
  std::string trace;
  app.state->Inventory().OnListenInventoryChanged(app.game.Lifetime(), [&](const Ref<InventoryItems>&) {
    trace += "first ";
    throw InvalidOperationError("screen gone");
  });
  app.state->Inventory().OnListenInventoryChanged(app.game.Lifetime(),
                                                  [&](const Ref<InventoryItems>&) { trace += "second "; });
  log.ExpectErrors(1);
  // Process delivers before it returns, so the trace is checked at once without pumping. The Wood
  // count of 5 is in place although the first listener threw.
  pushes.Process("InventoryChanged", OurSerializer::Serialize(*Items("Wood", 5)));
  EXPECT_EQ(trace, "first second ");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Exception while firing event in ClientInventory->FireInventoryChanged: "),
            std::string::npos);
  EXPECT_NE(log.Errors()[0].find("screen gone"), std::string::npos);
  EXPECT_EQ(app.state->Inventory().Get("Wood"), 5u);
}

// A research's handlers run apart from each other, and a failing one is logged with the operation that fired.
TEST(ClientResearchManager, APushAndFireUpdateEachLogTheirOwnFailure) {
  LogCapture log;
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  ClientResearchManager research{game.Lifetime()};
  std::string trace;
  research.ListenResearchesChange(game.Lifetime(), [&](const Ref<ResearchInfo>&) {
    trace += "first ";
    throw InvalidOperationError("screen gone");
  });
  research.ListenResearchesChange(
      game.Lifetime(), [&](const Ref<ResearchInfo>& info) { trace += info->Research->ResearchId.Value() + " "; });
  auto info = MakeRef<ResearchInfo>();
  info->Research = MakeRef<ResearchWithLevel>();
  info->Research->ResearchId = std::string("Masonry");
  // The throwing listener is reached twice, once through the push and once through FireUpdate, so
  // two errors are due. Each entry names its own operation, and the second listener adds "Masonry"
  // both times.
  log.ExpectErrors(2);
  auto push = MakeRef<ResearchChangedNotification>();
  push->ResearchInfo = info;
  research.ResearchItemChange(push);
  research.FireUpdate(info);
  EXPECT_EQ(trace, "first Masonry first Masonry ");
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_NE(log.Errors()[0].find("ClientResearchManager->ResearchItemChange: "), std::string::npos);
  EXPECT_NE(log.Errors()[1].find("ClientResearchManager->FireUpdate: "), std::string::npos);
  EXPECT_NE(log.Errors()[1].find("screen gone"), std::string::npos);
}

}  // namespace
}  // namespace orbisk
