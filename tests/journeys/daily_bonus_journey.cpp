// The daily bonus, opened from the menu: the week's days and the chosen day's rewards; a check-in refused by the
// server shows its error and leaves the check-in open, the next one is taken and the window then shows today taken.
// It opens by itself after the sign-in while today's check-in is open. The free rewards' popups: a prize chest of the
// kingdom, claimed as it closes; the scout chest, opened or waited for; a loot reply's items.
#include <chrono>
#include <functional>
#include <string>

#include "core/rect.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "journeys/support/text_fit.h"
#include "journeys/word_fit.h"
#include "sandbox/free_rewards.h"
#include "sandbox/handler_sets.h"
#include "sandbox/sandbox_world.h"
#include "screens/quests/daily_bonus_tab.h"
#include "screens/quests/reward_popups.h"
#include "state/client_chest_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"
#include "ui/widgets/kit_button.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;
// The look's small gap, in units of the canvas.
constexpr float kSmallGap = 16;

class DailyBonusJourney : public Journey {
 protected:
  static void OpenFromMenu(Player& player) {
    // The window goes back to the menu it was opened from.
    if (!player.Sees("Fortune chest")) {
      player.Tap("Menu");
      player.Frames(kSettle);
    }
    player.Tap("ShowDailyBonus");
    player.Frames(kSettle);
  }

  // The check-in button stands inside today's tile, the look's small gap in from each of the tile's edges.
  static void ExpectCheckInInsideTodaysTile(Player& player) {
    engine::Handle<engine::SceneObject> button;
    for (const auto& kit : player.Stage().FindObjectsOfType<KitButton>())
      if (kit->Object().ActiveInHierarchy() && kit->Object().Name() == "CheckIn") button = kit->ObjectHandle();
    ASSERT_TRUE(button);
    const auto tile = button->GetComponentInParent<DailyBonusItem>();
    ASSERT_TRUE(tile);
    const Rect face = tile->Object().Transform().WorldRect();
    const float unit = face.width / tile->Object().Transform().LocalRect().width;
    ExpectInsideWithRoom(button->Transform().WorldRect(), face, kSmallGap * unit, "the check-in button in its tile");
    // Its word clear of its sides, and no smaller than the day's name above it.
    const WordFit fit = FitOf(player, "Claim");
    EXPECT_GE(fit.sideRoom, 0.04f) << "\"Claim\" runs to its button's edges";
    EXPECT_GE(fit.fontSize, FitOf(player, "Day 1").fontSize) << "\"Claim\" is squeezed into its button";
  }
};

TEST_P(DailyBonusJourney, TheWeekAndADaysRewardsARefusalShowsTheErrorAndTheNextCheckInIsTaken) {
  // The sandbox's own calendar, with today's check-in open.
  Server().AddHandlers(&sandbox::HandlerSets::Install);
  Player player = Enter();
  // Opened by itself after the sign-in, while today's check-in is open.
  EXPECT_TRUE(player.WaitUntil([&] { return player.Sees("Rewards of day 1"); }, std::chrono::seconds(10)));
  EXPECT_TRUE(player.Sees("Claim")) << "the window shows today, the first day, with its check-in";
  EXPECT_TRUE(player.Sees("Today"));
  ExpectCheckInInsideTodaysTile(player);
  player.Picture("DailyBonusTab");

  // Another day's rewards; today keeps its button.
  player.Tap("Day 3");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Rewards of day 3"));
  EXPECT_TRUE(player.Sees("Claim"));
  player.Picture("DailyBonusTabFuture");
  player.Tap("Day 1");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Rewards of day 1"));

  // Refused: the window has gone, the server's error shows and the check-in stays open.
  Server().Refuse("CheckIn", ErrorMessageId::ChestIsNotReady);
  player.Tap("Claim");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("CheckIn"), 1);
  EXPECT_TRUE(player.Sees("The chest is not ready to open yet."));
  player.Tap("Ok");
  player.Frames(kSettle);
  EXPECT_TRUE(Game::State().ChestManager().CanCheckInToday());
  Server().ClearFaults();

  // Taken: the check-in closes, the server pays the day's 5,000 food, and today shows taken without a button.
  OpenFromMenu(player);
  ASSERT_TRUE(player.Sees("Claim"));
  const auto food = Game::State().Inventory().Get("Food");
  player.Tap("Claim");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("CheckIn"), 2);
  EXPECT_TRUE(
      player.WaitUntil([&] { return Game::State().Inventory().Get("Food") >= food + 5'000; }, std::chrono::seconds(5)));
  EXPECT_FALSE(player.Sees("Rewards of day 1")) << "the window closes at the check-in";
  EXPECT_FALSE(Game::State().ChestManager().CanCheckInToday());
  OpenFromMenu(player);
  EXPECT_TRUE(player.Sees("Rewards of day 1"));
  EXPECT_FALSE(player.Sees("Claim"));
  player.Picture("DailyBonusTabTaken");
}

// A day's tile chooses its day wherever it is tapped, its foot under the picture too (where today's reads "Today"),
// and the days still to come show their picture greyed.
TEST_P(DailyBonusJourney, ATapAnywhereOnADaysTileChoosesItAndTheDaysToComeAreGreyed) {
  Server().AddHandlers(&sandbox::HandlerSets::Install);
  Player player = Enter();
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("Rewards of day 1"); }, std::chrono::seconds(10)));
  const auto tileOf = [&](std::int32_t day) {
    engine::Handle<DailyBonusItem> found;
    for (const auto& tile : player.Stage().FindObjectsOfType<DailyBonusItem>())
      if (tile->Object().ActiveInHierarchy() && tile->DayIndex() == day) found = tile;
    return found;
  };
  for (const std::int32_t day : {3, 7, 1}) {
    const auto tile = tileOf(day);
    ASSERT_TRUE(tile) << "day " << day;
    const auto canvas = tile->GetComponentInParent<engine::ui::Canvas>();
    ASSERT_TRUE(canvas);
    const Rect face = tile->Object().Transform().WorldRect();
    engine::InputInjector(player.Stage()).Tap(*canvas, {face.Center().x, face.y + face.height * 0.3f});
    player.Frames(kSettle);
    EXPECT_TRUE(player.Sees("Rewards of day " + std::to_string(day))) << "a tap on the foot of day " << day;
  }
  for (const std::int32_t day : {1, 2, 5}) {
    const auto tile = tileOf(day);
    ASSERT_TRUE(tile);
    const auto icon = tile->Object().GetComponentInChildren<Icon>();
    ASSERT_TRUE(icon);
    const bool greyed = icon->GetColor().r < 1;
    EXPECT_EQ(greyed, day > 1) << "the picture of day " << day;
  }
}

// A developer grants himself a prize chest from the debug settings, through the sandbox's "prize" command.
TEST_P(DailyBonusJourney, ADeveloperGrantsAPrizeFromTheDebugSettings) {
  Server().Run([](sandbox::SandboxWorld& world) { world.SetGrantsCheats(true); });
  Player player = Enter();
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowDebugSettings");
  player.Frames(kSettle);
  player.Tap("DebugCommand");
  player.Type("prize");
  player.Tap("Run command");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("A gift for you"); }, std::chrono::seconds(10)));
  EXPECT_EQ(player.CallsOf("Cheat_ExecuteCommand"), 1);
}

// Two prizes wait at the sign-in: the popup shows the first one's items and claims it as it closes; the second comes
// at the next sign-in. A prize granted while playing shows at once.
TEST_P(DailyBonusJourney, APrizeChestShowsTheFirstPrizeAndClosingClaimsIt) {
  Player player = Enter();
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    sandbox::GrantCustomPrize(self, world.Now(), pushes);
  });
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("A gift for you"); }, std::chrono::seconds(10)));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The kingdom sends you a chest. It holds:"));
  player.Picture("CustomPrizePopup");
  const auto wood = Game::State().Inventory().Get("CardWood_10K");
  player.Tap("TakeCustomPrize");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ClaimCustomPrizeChest"), 1);
  EXPECT_FALSE(player.Sees("A gift for you"));
  player.WaitUntil([&] { return Game::State().Inventory().Get("CardWood_10K") == wood + 2; });
  EXPECT_EQ(Game::State().Inventory().Get("CardWood_10K"), wood + 2);

  // Two in the snapshot: one at a time.
  Server().Run([](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    sandbox::Outbox ignored;
    sandbox::GrantCustomPrize(*owner, world.Now(), ignored);
    sandbox::GrantCustomPrize(*owner, world.Now() + TimeSpan::FromSeconds(1), ignored);
  });
  player.Restart();
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("A gift for you"); }, std::chrono::seconds(10)));
  player.Frames(kSettle);
  player.Tap("TakeCustomPrize");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ClaimCustomPrizeChest"), 2);
  player.Restart();
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("A gift for you"); }, std::chrono::seconds(10)));
  player.Frames(kSettle);
  player.Tap("TakeCustomPrize");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ClaimCustomPrizeChest"), 3);
  player.Restart();
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("A gift for you")) << "both prizes are claimed";
}

// The frame's close button and the back key close the prize's popup as its own button does: the chest is claimed,
// its items reach the inventory and it does not come back at the next sign-in.
TEST_P(DailyBonusJourney, EveryWayOfClosingThePrizeClaimsIt) {
  Player player = Enter();
  const std::function<void()> closings[] = {
      [&] { player.Tap("PopupClose"); },
      [&] { player.Press(engine::keys::kEscape); },
  };
  int claims = 0;
  for (const auto& close : closings) {
    OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
      sandbox::GrantCustomPrize(self, world.Now(), pushes);
    });
    ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("A gift for you"); }, std::chrono::seconds(10)));
    player.Frames(kSettle);
    const auto wood = Game::State().Inventory().Get("CardWood_10K");
    close();
    player.Frames(kSettle);
    EXPECT_FALSE(player.Sees("A gift for you"));
    EXPECT_EQ(player.CallsOf("ClaimCustomPrizeChest"), ++claims);
    player.WaitUntil([&] { return Game::State().Inventory().Get("CardWood_10K") == wood + 2; });
    EXPECT_EQ(Game::State().Inventory().Get("CardWood_10K"), wood + 2);
  }
  player.Restart();
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("A gift for you")) << "the prizes closed are claimed";
}

// A new player holds the registration prize: after the intro the tutorial's greeting shows alone, and once it is
// read the prize's popup opens; taking the prize claims it and the tutorial goes on.
TEST_P(DailyBonusJourney, ANewPlayerFindsTheRegistrationPrizeAfterTheIntro) {
  Server().Run([](sandbox::SandboxWorld& world) {
    world.SetNewAccountsInTutorial(true);
    world.SetNewPlayersGetRegistrationBonus(true);
  });
  Player player = Launch(GetParam());
  for (int i = 0; i < 900 && !player.Sees("Skip"); ++i) player.Frame();
  player.Wait(std::chrono::seconds(1));
  player.Tap("Skip");
  player.FinishSignIn();
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("Welcome, my lord!"); }, std::chrono::seconds(10)));
  player.Wait(std::chrono::seconds(3));  // the greeting types itself out
  EXPECT_FALSE(player.Sees("A gift for you")) << "no popup waits beneath the greeting";
  player.Picture("TheGreetingAlone");
  player.Tap("Start");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("A gift for you"); }, std::chrono::seconds(5)));
  player.Wait(std::chrono::seconds(1));
  EXPECT_TRUE(player.Sees("The kingdom sends you a chest. It holds:"));
  player.Picture("RegistrationPrize");
  player.Tap("TakeCustomPrize");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ClaimCustomPrizeChest"), 1);
  EXPECT_FALSE(player.Sees("A gift for you"));
  player.Wait(std::chrono::seconds(1));
  EXPECT_EQ(Game::State().Inventory().Get("CardWood_10K"), 2u);
  // The tutorial points at the quest line as before, whose heading names the campaign's task.
  player.Tap("Campaign");
  player.Wait(std::chrono::seconds(2));
  EXPECT_TRUE(player.Sees("Here is your campaign."));
  player.Restart();
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("A gift for you")) << "the prize is claimed once";
}

// No screen opens the scout chest's popup: the journey opens it. While the chest waits it shows the time left, and
// back closes it; once the chest is ready it opens on the server as it shows, lists the loot, and back keeps it.
TEST_P(DailyBonusJourney, TheScoutChestWaitsOrOpensAndALootReplyIsListed) {
  Player player = Enter();
  OnServer(Server(), player, [](sandbox::SandboxWorld&, sandbox::Player& self, sandbox::Outbox& pushes) {
    sandbox::ReadyScoutChest(self, pushes);
  });
  const auto food = Game::State().Inventory().Get("CardFood_1K");
  player.Screens()->OpenPopup(PopupId::DailyChestPopUp);
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("Your scouts brought back:"); }, std::chrono::seconds(10)));
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("OpenLokiChest"), 1);
  player.Picture("DailyChestPopUp");
  player.WaitUntil([&] { return Game::State().Inventory().Get("CardFood_1K") == food + 3; });
  EXPECT_EQ(Game::State().Inventory().Get("CardFood_1K"), food + 3);
  player.Tap("CloseDailyChest");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Scout's chest"));

  // The next chest waits four hours.
  ASSERT_TRUE(Game::State().ChestManager().ChestState());
  EXPECT_FALSE(Game::State().ChestManager().ChestState()->CanClaim);
  player.Screens()->OpenPopup(PopupId::DailyChestPopUp);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The scouts are still out. The chest can be opened in"));
  EXPECT_TRUE(player.Sees("3h 59m") || player.Sees("4h")) << "the time left";
  EXPECT_EQ(player.CallsOf("OpenLokiChest"), 1);
  player.Picture("DailyChestPopUpTimer");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Scout's chest")) << "back closes the waiting chest";

  // A loot reply's items, handed to the popup that no screen opens.
  player.Screens()->OpenPopup(PopupId::DailyBonusPopUp);
  player.Frames(kSettle);
  auto* shown = player.Screens()->GetCurrentController();
  auto content = shown ? engine::HandleCast<DailyBonusContent>(engine::HandleOf(*shown)) : nullptr;
  ASSERT_TRUE(content);
  auto loot = MakeRef<LootAck>();
  loot->Result = MakeRef<LootBag>();
  for (const char* id : {"CardFood_1K", "CardWood_1K"}) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id;
    item->Count = 2;
    loot->Result->Items.push_back(item);
  }
  content->DailyonusText = "The day's reward:";
  content->ShowReward(loot);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The day's reward:"));
  player.Picture("DailyBonusPopUp");
}

ORBISK_JOURNEY_KINDS(DailyBonusJourney);

}  // namespace
}  // namespace orbisk::journeys
