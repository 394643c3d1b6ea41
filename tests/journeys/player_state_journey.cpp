// The signed-in client's state: filled from the sandbox's snapshot, kept current by its pushes, and made afresh for
// every sign-in.
#include <algorithm>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/i_connection.h"
#include "game/timer_manager.h"
#include "journeys/support/journey.h"
#include "sandbox/methods.h"
#include "sandbox/starter_city.h"
#include "state/player_state.h"

namespace orbisk::journeys {
namespace {

class PlayerStateJourney : public Journey {
 protected:
  static InventoryItems Gold(std::uint64_t count) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = std::string("Gold");
    item->Count = count;
    InventoryItems items;
    items.Items.push_back(item);
    return items;
  }

  // Pushes a gold count and returns how often the state's inventory took it.
  int PushGold(Player& player, std::uint64_t count) {
    int changes = 0;
    LifetimeDefinition listening = Lifetimes::Define(Game::Lifetime(), "Listening");
    Game::State().Inventory().OnListenInventoryChanged(listening.Lifetime(),
                                                       [&](const Ref<InventoryItems>&) { ++changes; });
    Server().Push<sandbox::push::InventoryChanged>(Gold(count));
    player.Frames(2);
    listening.Terminate();
    return changes;
  }
};

TEST_P(PlayerStateJourney, TheStateHoldsThePlayersCityAndEachPushChangesItOnce) {
  Player player = SignIn(GetParam());
  ASSERT_TRUE(Game::HasState());
  PlayerState& state = Game::State();
  ASSERT_TRUE(state.Initialized());
  EXPECT_EQ(state.Inventory().Get("Gold"), sandbox::StarterCity::Gold);
  const auto citadel = state.City().GetMaxLevelBuildingByType(BuildingType::Citadel);
  ASSERT_TRUE(citadel);
  EXPECT_EQ(citadel->Level, sandbox::StarterCity::CitadelLevel);
  EXPECT_FALSE(state.PlayerName().empty());

  EXPECT_EQ(PushGold(player, 7000), 1);
  EXPECT_EQ(state.Inventory().Get("Gold"), 7000u);

  // The timer table of the period follows the timer pushes.
  TimerInfo timer;
  timer.Id = MakeRef<TimerId>();
  timer.Id->Id = std::string("journey-build");
  timer.TimerKind = TimerKind::BuildTimer;
  timer.FinishTime = 1;
  const auto held = Game::Timers().GetAllTimers().size();
  Server().Push<sandbox::push::TimerAdded>(timer);
  player.Frames(2);
  EXPECT_TRUE(Game::Timers().GetTimerInfo(*timer.Id));
  EXPECT_EQ(Game::Timers().GetAllTimers().size(), held + 1);
  Server().Push<sandbox::push::TimerFinished>(*timer.Id);
  player.Frames(2);
  EXPECT_FALSE(Game::Timers().GetTimerInfo(*timer.Id));
}

// A second sign-in (here after a lost connection) gets a state of its own: the pushes bound for the first one are
// gone with it, so a push still changes the state once.
TEST_P(PlayerStateJourney, ASignInAfterALostConnectionLoadsAFreshState) {
  Player player = SignIn(GetParam());
  const Lifetime firstPeriod = Game::Lifetime();
  log.ExpectErrors(1);  // the client logs the lost connection
  Server().HangUp();
  player.Frame();
  Game::Connection().Connect();
  const auto loads = [&] { return player.CallsOf("GetFullState"); };
  player.WaitUntil([&] { return loads() >= 2; }, 60s);
  ASSERT_EQ(loads(), 2);
  player.Frames(5);
  EXPECT_TRUE(firstPeriod.IsTerminated());
  ASSERT_TRUE(Game::State().Initialized());
  EXPECT_EQ(PushGold(player, 6000), 1);
  EXPECT_EQ(Game::State().Inventory().Get("Gold"), 6000u);
}

ORBISK_JOURNEY_KINDS(PlayerStateJourney);

}  // namespace
}  // namespace orbisk::journeys
