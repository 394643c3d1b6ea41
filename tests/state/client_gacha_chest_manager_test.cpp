// The gacha chest: its step and current spin from the counter and the waiting loot, the opened flag that only the
// client knows, and the two requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_ui.h"
#include "state/client_gacha_chest_manager.h"
#include "state/scripted_rpc.h"
#include "state/state_ui.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Without the bag the state still names a spin and a rarity, but nothing waits to be opened, as
// the row with counter 0 shows.
Ref<GachaChestAvailableLootState> Loot(std::int32_t atSpin, bool withBag, std::int32_t rarity = 2) {
  auto state = MakeRef<GachaChestAvailableLootState>();
  state->AcquiredAtSpin = atSpin;
  state->AcquiredRarity = rarity;
  if (withBag) state->AcquiredLoot = MakeRef<LootBag>();
  return state;
}

Ref<BoolAck> Ack(bool result) {
  auto ack = MakeRef<BoolAck>();
  ack->Result = result;
  ack->ErrorMessageId = static_cast<ErrorMessageId>(15);
  return ack;
}

// gacha stands last because it takes front, and its callbacks read rpc and now. The screen is
// attached in the constructor body, when all members exist.
struct Gacha : ::testing::Test {
  Gacha() { front.Attach(game.Lifetime(), ui); }
  ~Gacha() override { game.Terminate(); }
  LogCapture log;
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  ScriptedRpc rpc;
  StateUiFront front{game.Lifetime()};
  RecordingUi ui;
  std::int64_t now = 0;
  ClientGachaChestManager gacha{
      game.Lifetime(), front, [this] { return &rpc; }, {}, [this] { return LocalTicks(now); }};
};

TEST_F(Gacha, TheStepAndSpinFollowTheCounterAndTheWaitingLoot) {
  struct Case {
    std::int32_t counter;
    Ref<GachaChestAvailableLootState> loot;
    bool opened;
    std::int32_t spin;
    GachaState state;
  };
  using enum GachaState;
  // Without a waiting bag the spin is the counter plus one, held between 1 and 10: 9 gives 10, 15
  // stays at 10, -3 gives 1. A waiting bag takes over with its own spin, so AcquiredAtSpin 2 gives
  // 3 although the counter is 4. The opened flag matters in the rows with a bag, turning CanOpen
  // into CanClaim.
  const std::vector<Case> cases = {
      {0, {}, false, 1, CanBuyForFree},
      {9, {}, false, 10, CanBuyForGold},
      {15, {}, false, 10, CanBuyForGold},
      {-3, {}, false, 1, CanBuyForGold},
      {0, Loot(2, false), false, 1, CanBuyForFree},
      {4, Loot(2, true), false, 3, CanOpen},
      {4, Loot(2, true), true, 3, CanClaim},
      {0, {}, true, 1, CanBuyForFree},
  };
  for (const auto& c : cases) {
    gacha.SetCurrentGachaSpin(c.counter);
    gacha.SetUnclaimedGachaLoot(c.loot);
    if (c.opened) gacha.OpenGachaChest();
    const auto what = std::to_string(c.counter) + (c.loot ? " with loot" : "");
    EXPECT_EQ(gacha.CurrentSpin(), c.spin) << what;
    EXPECT_EQ(gacha.CurrentGachaState(), c.state) << what;
    EXPECT_EQ(gacha.CanClaimChest(), c.counter == 0 || (c.loot && c.loot->AcquiredLoot)) << what;
    // One manager serves all rows, so a set flag would leak into the next. The buy request and its
    // reply clear it; the request goes out under the name OpenGachaChest, the same as the client
    // method that sets the flag.
    gacha.BuyGachaChest();
    rpc.Answer("OpenGachaChest", 0, Ack(true));
    EXPECT_FALSE(gacha.IsOpened()) << "every reply clears the flag";
  }
}

// The listener is called once for the waiting loot, once for the updated counter and once more for
// opening and claiming together.
TEST_F(Gacha, PushesFireAndARefusalIsShown) {
  int changes = 0;
  gacha.ListenGachaChestStateChanged(game.Lifetime(), [&] { ++changes; });
  gacha.OnGachaChastAvailableToClaim(Loot(1, true, 9));
  EXPECT_EQ(gacha.CurrentGachaState(), GachaState::CanOpen);
  EXPECT_TRUE(gacha.CurrentLoot() && gacha.CurrentLoot()->Items.empty()) << "an empty bag still waits";
  EXPECT_EQ(static_cast<int>(gacha.CurrentLootRarity()), 9);
  auto updated = MakeRef<GachaChestDataUpdatedNotification>();
  updated->CurrentSpinNumber = 2;
  gacha.OnGachaStateUpdated(updated);
  EXPECT_EQ(changes, 2);

  gacha.OpenGachaChest();
  gacha.ClaimGachaChest();
  rpc.Answer("ClaimGachaChest", 0, Ack(false));
  EXPECT_EQ(ui.errors, std::vector<ErrorMessageId>{static_cast<ErrorMessageId>(15)});
  EXPECT_FALSE(gacha.IsOpened());
  EXPECT_EQ(changes, 3) << "the reply fires nothing";
  EXPECT_EQ(gacha.TimeToNewFreeChest(), "") << "no cooldown without game data";
}

}  // namespace
}  // namespace orbisk
