// The kingdom's events from the counselor's ladder task: the pinned shield cycle, the boosts and the news, the ladders
// under their groups and the upcoming group that empties when its ladder starts; a boost's info; a ladder's tasks with
// the bar on the second checkpoint and its ranking in pages of 20, leagues switched while a page is on its way and back
// without asking again, rows that open on their reward, each lower league a lesser metal; an upcoming ladder that asks
// nothing; and the level-up window after an experience card.
#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "core/rect.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "gamedata/game_data_storage.h"
#include "journeys/scroll_until_seen.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "journeys/support/text_fit.h"
#include "journeys/word_fit.h"
#include "model/format/data_format_ex.h"
#include "sandbox/account_store.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "screens/alliance/alliance_info.h"
#include "screens/alliance/alliance_members_tab.h"
#include "screens/profile/event_info_tabs.h"
#include "screens/profile/events_tab.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kSettle = 12;

class EventsJourney : public Journey {
 protected:
  // The events, the way a new player finds them: the counselor's task of the running tournament.
  Player OpenEvents() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    OpenFromCounselor(player);
    return player;
  }

  static void OpenFromCounselor(Player& player) {
    player.Tap("Menu");
    player.Frames(kSettle);
    player.Tap("ShowCounselorPopup");
    player.Frames(kSettle);
    player.TapBeside("A tournament runs: take part in it.", "Go");
    player.Frames(kSettle);
  }

  // An experience card, as if bought, used from the experience shop: the hero rises several levels at once.
  void UseAnExperienceCard(Player& player) {
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    InventoryItems owned;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      const auto entry = sandbox::InventoryEntry(*owner, "CardXP_1K", true);
      entry->Count = 1;
      owned.Items.push_back(MakeRef<InventoryItem>(*entry));
    });
    Server().Push<sandbox::push::InventoryChanged>(owned);
    player.Frames(2);
    ASSERT_TRUE(OpenItemShop(ShopKind::Xp));
    player.Frames(kSettle);
    player.Tap("Use");
    player.Frames(kSettle);
  }

  template <class T>
  static engine::Handle<T> Shown(Player& player) {
    for (const auto& found : player.Stage().FindObjectsOfType<T>())
      if (found->Object().ActiveInHierarchy()) return found;
    return {};
  }

  static int Rows(const Events_RankingTab& tab, int filter) {
    const auto found = tab.Cache().find(filter);
    return found == tab.Cache().end() ? -1 : static_cast<int>(found->second.CacheList.size());
  }

  static Ref<LadderParticipantInfo> Participant(const Events_RankingTab& tab, int filter, int index) {
    const auto& list = tab.Cache().at(filter).CacheList;
    const auto* row = std::any_cast<Ref<LadderParticipantInfo>>(&list.at(static_cast<std::size_t>(index)));
    return row ? *row : nullptr;
  }

  // The pinned shield card stands over the list's cards with their left and right edges, a small step above the
  // first of them: no further than the cards stand apart twice over and the line between.
  static void ExpectTheShieldLevelWithTheCards(const Events_Tab& tab) {
    ASSERT_TRUE(tab._shieldItem && tab.ItemsContainer());
    const Rect shield = tab._shieldItem->Object().Transform().WorldRect();
    std::vector<Rect> cards;
    for (const auto& card : tab.ItemsContainer()->GetComponentsInChildren<Events_TabBoostItem>())
      if (card->Object().ActiveInHierarchy()) cards.push_back(card->Object().Transform().WorldRect());
    ASSERT_GE(cards.size(), 2u) << "two boosts and the news";
    for (const Rect& card : cards) {
      EXPECT_NEAR(card.x, shield.x, 1.0f) << "left edges";
      EXPECT_NEAR(card.Right(), shield.Right(), 1.0f) << "right edges";
    }
    // y is up: each card stands below the one before it.
    const float step = cards[0].y - cards[1].Top();
    const float band = shield.y - cards[0].Top();
    EXPECT_GT(band, 0.0f) << "the shield above the list";
    EXPECT_LE(band, 3 * step) << "the band under the shield; the cards stand " << step << " apart";
  }

  // Every card's hourglass stands just before the time it marks, and a boost's time starts under its name, where a
  // ladder's hourglass stood mid-card away from the time at its right edge.
  static void ExpectEachHourglassBesideItsTime(const Events_Tab& tab) {
    int hourglasses = 0;
    for (const auto& icon : tab.Object().GetComponentsInChildren<engine::ui::Image>()) {
      if (icon->SpriteName() != "time" || !icon->Object().ActiveInHierarchy()) continue;
      const auto row = icon->Object().Parent();
      const float unit = row->Transform().WorldRect().height / row->Transform().LocalRect().height;
      const auto time = row->GetComponentInChildren<engine::ui::Text>();
      ASSERT_TRUE(time && !time->GetText().empty());
      ++hourglasses;
      const Rect glass = icon->Object().Transform().WorldRect();
      const float gap = DrawnRectOf(*time).x - glass.Right();
      EXPECT_GE(gap, 0.0f) << time->GetText();
      EXPECT_LE(gap, 24 * unit) << "the hourglass " << gap / unit << " units from " << time->GetText();
      if (const auto boost = icon->Object().GetComponentInParent<Events_TabBoostItem>()) {
        for (const auto& text : ShownTextsUnder(boost->Object()))
          if (text->GetText() == boost->EventName() || text->GetText() == "Kingdom news")
            EXPECT_NEAR(glass.x, DrawnRectOf(*text).x, 4 * unit) << text->GetText() << "'s time starts under it";
      }
    }
    EXPECT_GE(hourglasses, 5) << "the shield, two boosts, the news and a ladder";
  }

  // The row's points as it shows them, which tell the rows apart.
  static std::string PointsOf(const LadderParticipantInfo& row) { return DataFormatEx::ToCommaString(row.Points); }
};

TEST_P(EventsJourney, TheCalendarShowsEachKindAndTheUpcomingGroupEmptiesWhenItsLadderStarts) {
  Player player = OpenEvents();
  auto tab = Shown<Events_Tab>(player);
  ASSERT_TRUE(tab);
  EXPECT_TRUE(tab->ShowsShield()) << "the halls' shields are up";
  EXPECT_TRUE(player.Sees("Shields up"));
  EXPECT_TRUE(player.Sees("Kingdom boost"));
  EXPECT_TRUE(player.Sees("Resource production speed"));
  EXPECT_TRUE(player.Sees("Kingdom news"));
  EXPECT_TRUE(player.Sees("Active"));
  EXPECT_TRUE(player.Sees("Upcoming"));
  EXPECT_TRUE(player.Sees("Gatherers"));
  EXPECT_TRUE(player.Sees("Invader hunt"));
  ExpectTheShieldLevelWithTheCards(*tab);
  // A ladder card's three lines stand inside its face with the small gap at the foot as at the head.
  int ladders = 0;
  for (const auto& card : tab->Object().GetComponentsInChildren<Events_TabItem>()) {
    if (!card->Object().ActiveInHierarchy()) continue;
    ++ladders;
    const Rect face = card->Object().Transform().WorldRect();
    const float unit = face.height / card->Object().Transform().LocalRect().height;
    for (const auto& text : ShownTextsUnder(card->Object()))
      ExpectInsideWithRoom(DrawnRectOf(*text), face, 8 * unit, text->GetText());
  }
  EXPECT_GE(ladders, 2);
  ExpectEachHourglassBesideItsTime(*tab);
  player.Picture("Events");
  // At rest, the cards' timers (in minutes) count down.
  const auto resting = player.Screen();
  player.Wait(std::chrono::seconds(61));
  EXPECT_NE(player.Screen(), resting) << "the events' timers stood still";
  ASSERT_TRUE(tab->_scrollView);
  // The PC's window stands below the HUD's top bar, so the upcoming group may lie below its fold: the player turns
  // the wheel over the list until it shows; on the phone, drags the list up.
  auto reveal = [&](const char* text) { return ScrollUntilSeen(player, GetParam(), "Kingdom news", text, kSettle); };
  tab->_scrollView->SetVerticalNormalizedPosition(1);
  player.Frames(kSettle);
  EXPECT_TRUE(reveal("Might"));
  player.Picture("EventsUpcoming");

  // The ended group lies below the fold.
  tab->_scrollView->SetVerticalNormalizedPosition(0);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Ended"));
  EXPECT_TRUE(player.Sees("Battle glory"));
  EXPECT_TRUE(player.Sees("The results are in"));
  player.Picture("EventsEnded");
  tab->_scrollView->SetVerticalNormalizedPosition(1);
  player.Frames(kSettle);

  // A boost of 155 per mille reads 15 in its info.
  player.Tap("Resource production speed");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("+15% resource production"));
  EXPECT_TRUE(player.Sees("Every resource building of the kingdom produces 15% more"));
  player.Picture("EventInfoPopup");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  // The upcoming ladder shows its tasks and, in its ranking, nobody, without asking for anyone.
  ASSERT_TRUE(reveal("Might"));
  player.Tap("Might");
  player.Frames(kSettle);
  auto tasks = Shown<Events_TaskInfoTab>(player);
  ASSERT_TRUE(tasks);
  // The time left to its start stands beside "Starts in" and counts down.
  const auto timeToStart = [&] {
    return player.TextBeside(
        "Starts in", [](const std::string& text) { return text.find_first_of("0123456789") != std::string::npos; });
  };
  const std::string startsIn = timeToStart();
  EXPECT_FALSE(startsIn.empty());
  player.Wait(std::chrono::seconds(2));
  EXPECT_NE(timeToStart(), startsIn) << "the time to the start stands still";
  EXPECT_TRUE(player.Sees("You are not taking part in this ladder yet."));
  player.Picture("EventInfoUpcoming");
  const long asked = player.CallsOf("GetLadderParticipants");
  player.Tap("Ranking");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("GetLadderParticipants"), asked);
  EXPECT_TRUE(player.Sees("No one is in this league yet."));
  player.Picture("EventRankingUpcoming");
  for (int step = 0; step < 3 && !Shown<Events_Tab>(player); ++step) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
  ASSERT_TRUE(Shown<Events_Tab>(player));

  // Ten minutes on the ladder starts: the server's push brings the calendar again, and the shown screen loses its
  // upcoming group.
  const long calendars = player.CallsOf("GetCalendar");
  player.Wait(std::chrono::minutes(10));
  player.Frames(kSettle);
  EXPECT_GT(player.CallsOf("GetCalendar"), calendars);
  EXPECT_FALSE(player.Sees("Upcoming"));
  EXPECT_TRUE(player.Sees("Might"));
  player.Picture("EventsWithoutUpcoming");
}

TEST_P(EventsJourney, ALaddersTasksAndItsLeaguesPageByPage) {
  Player player = OpenEvents();
  // The player has gathered for the second checkpoint's points.
  Server().Run(
      [](sandbox::SandboxWorld& world) { world.FindPlayer(sandbox::AccountStore::FirstId)->LadderPoints[1] = 50'000; });
  player.Tap("Gatherers");
  player.Frames(kSettle);
  auto tasks = Shown<Events_TaskInfoTab>(player);
  ASSERT_TRUE(tasks);
  EXPECT_FLOAT_EQ(tasks->TaskProgress(), 0.33333334f + 0.33333334f) << "points on the second checkpoint";
  EXPECT_TRUE(tasks->CheckPointFinished(1));
  EXPECT_FALSE(tasks->CheckPointFinished(2));
  EXPECT_TRUE(player.Sees("League 2: Amethyst"));
  // A task's amount is grouped as every number of the game is.
  EXPECT_TRUE(player.Sees("Gather " + DataFormatEx::ToCommaString(1'000) + " food"));
  player.Picture("EventInfo");

  // The player's league: a page of 20 and the loader.
  player.Tap("Ranking");
  player.Frames(kSettle);
  auto ranking = Shown<Events_RankingTab>(player);
  ASSERT_TRUE(ranking);
  EXPECT_EQ(ranking->Filter(), 1);
  EXPECT_EQ(Rows(*ranking, 1), 21);
  EXPECT_EQ(ranking->RankingPosition(), "Place 46 of 46") << "the player's points are the league's lowest";
  player.Picture("EventRanking");

  // The loader asks for the second page from place 21.
  ranking->_infiniteScroll->GoToListItem(20);
  player.Frames(4);
  player.Tap("RankingMore");
  player.Frames(kSettle);
  EXPECT_EQ(Rows(*ranking, 1), 41);
  EXPECT_EQ(Participant(*ranking, 1, 20)->Position, 21);

  // The third page is on its way when the player switches to League 3: it goes to League 2 all the same.
  Server().Delay("GetLadderParticipants");
  ranking->_infiniteScroll->GoToListItem(40);
  player.Frames(4);
  player.Tap("RankingMore");
  player.Frames(2);
  player.Tap("LowerLadderLeague");
  player.Frames(2);
  EXPECT_TRUE(ranking->ShowLoading());
  player.Picture("EventRankingLoading");
  Server().Release("GetLadderParticipants");
  player.Frames(kSettle);
  EXPECT_EQ(ranking->Filter(), 2);
  EXPECT_EQ(Rows(*ranking, 2), 12) << "League 3's own page, no loader";
  EXPECT_EQ(Rows(*ranking, 1), 46) << "the late page went to League 2";
  EXPECT_TRUE(player.Sees("League 3: Sapphire"));
  EXPECT_EQ(ranking->RankingPosition(), "-") << "not the player's league";
  player.Picture("EventRankingLeague3");

  // Back to League 2 without a request.
  const long asked = player.CallsOf("GetLadderParticipants");
  player.Tap("HigherLadderLeague");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("GetLadderParticipants"), asked);
  EXPECT_EQ(ranking->Filter(), 1);

  // A row with a reward opens and closes; one without ignores the tap.
  ranking->_infiniteScroll->GoToListItem(0);
  player.Frames(kSettle);
  const auto first = Participant(*ranking, 1, 0);
  ASSERT_TRUE(first);
  player.Tap(PointsOf(*first));
  player.Frames(kSettle);
  EXPECT_EQ(ranking->ExpandedRow(), 1);
  EXPECT_TRUE(player.Sees("+500"));
  player.Picture("EventRankingReward");
  player.Tap(PointsOf(*first));
  player.Frames(kSettle);
  EXPECT_EQ(ranking->ExpandedRow(), -1);
  const auto plain = Participant(*ranking, 1, 11);
  ASSERT_TRUE(plain);
  ASSERT_EQ(plain->RewardInGold, 0);
  ranking->_infiniteScroll->GoToListItem(11);
  player.Frames(kSettle);
  player.Tap(PointsOf(*plain));
  player.Frames(kSettle);
  EXPECT_EQ(ranking->ExpandedRow(), -1);
}

// From the highest league down, each step the lower league button takes holds fewer points and bears a lesser metal
// in its name, the way its shield's colour reads; both buttons keep room beside their words.
TEST_P(EventsJourney, EachLowerLeagueHoldsFewerPointsUnderALesserName) {
  Player player = OpenEvents();
  player.Tap("Gatherers");
  player.Frames(kSettle);
  player.Tap("Ranking");
  player.Frames(kSettle);
  auto ranking = Shown<Events_RankingTab>(player);
  ASSERT_TRUE(ranking);
  for (const char* step : {"Higher league", "Lower league"})
    EXPECT_GE(FitOf(player, step).sideRoom, 0.04f) << step << " runs to its button's edges";
  static constexpr std::array<const char*, 6> kMetals = {"Bronze", "Silver", "Gold", "Sapphire", "Amethyst", "Ruby"};
  const auto metal = [&] {
    const std::string name = ranking->SelectedLeague();
    const auto found = std::ranges::find_if(kMetals, [&](const char* m) { return name.find(m) != std::string::npos; });
    return found == kMetals.end() ? -1 : static_cast<int>(found - kMetals.begin());
  };
  const auto best = [&]() -> std::uint64_t {
    const auto found = ranking->Cache().find(ranking->Filter());
    if (found == ranking->Cache().end() || found->second.CacheList.empty()) return 0;
    const auto* row = std::any_cast<Ref<LadderParticipantInfo>>(&found->second.CacheList.front());
    return row && *row ? (*row)->Points : 0;
  };
  while (ranking->CanGoHigher()) {
    player.Tap("HigherLadderLeague");
    player.Frames(kSettle);
  }
  int above = metal();
  std::uint64_t abovePoints = best();
  ASSERT_GE(above, 0) << ranking->SelectedLeague();
  while (ranking->CanGoLower()) {
    player.Tap("LowerLadderLeague");
    player.Frames(kSettle);
    SCOPED_TRACE(ranking->SelectedLeague());
    EXPECT_LT(metal(), above) << "the lower league bears the lesser metal";
    if (const auto points = best(); points != 0) {
      EXPECT_LT(points, abovePoints) << "the lower league holds fewer points";
      abovePoints = points;
    }
    above = metal();
  }
}

TEST_P(EventsJourney, AnAllianceLadderWithoutAnAllianceOffersOne) {
  Player player = OpenEvents();
  player.Tap("Invader hunt");
  player.Frames(kSettle);
  auto tasks = Shown<Events_TaskInfoTab>(player);
  ASSERT_TRUE(tasks);
  EXPECT_TRUE(tasks->HideProgressAndShowAllianceButton());
  EXPECT_TRUE(player.Sees("Find an alliance"));
  EXPECT_TRUE(player.Sees("Points that any member earns count for the whole alliance."));
  player.Picture("EventInfoAlliance");
  player.Tap("Ranking");
  player.Frames(kSettle);
  auto ranking = Shown<Events_RankingTab>(player);
  ASSERT_TRUE(ranking);
  EXPECT_EQ(ranking->Filter(), 5) << "no league opens on League 6";
  EXPECT_EQ(ranking->RankingPosition(), "-");
  EXPECT_TRUE(player.Sees("[SiW4] Silent Wolves"));
  player.Picture("EventRankingAlliances");

  // A row's alliance opens that alliance's window on its whole record, which its tabs read.
  const long asked = player.CallsOf("GetAllianceInfo");
  player.TapBeside("[SiW4] Silent Wolves", "LadderAllianceInfo");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("GetAllianceInfo"), asked + 1);
  auto info = Shown<Alliance_InfoTab>(player);
  ASSERT_TRUE(info);
  EXPECT_TRUE(player.Sees("Silent Wolves")) << "the window shows the whole record";
  player.Picture("EventRankingAllianceInfo");
  player.Tap("Members");
  player.Frames(kSettle);
  EXPECT_TRUE(Shown<Alliance_MembershipTab>(player));
  player.Picture("EventRankingAllianceMembers");
}

TEST_P(EventsJourney, AnExperienceCardRaisesTheHeroAndTheLevelUpShowsWhatItGrants) {
  Player player = SignIn(GetParam());
  UseAnExperienceCard(player);
  EXPECT_TRUE(player.Sees("Level up!"));
  const auto level = Game::State().Hero().HeroInfo()->Level;
  EXPECT_GT(level, 2u) << "1,000 experience from level 1 crosses several levels";
  // The one popup gives what every level crossed granted, not the last level's alone.
  std::int64_t points = 0, invader = 0, influence = 0, gold = 0;
  for (std::uint32_t crossed = 2; crossed <= level; ++crossed) {
    const auto descriptor = Game::Data().GetHeroDescriptorByLevel(crossed);
    points += descriptor->MainSkillPoints;
    invader += descriptor->InvaderSkillPoints;
    influence += static_cast<std::int64_t>(descriptor->Influence);
    gold += static_cast<std::int64_t>(descriptor->Gold);
  }
  auto window = Shown<LevelUpWindow>(player);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->NewLevel(), std::to_string(level));
  EXPECT_EQ(window->MainSkillPoints(), "+" + std::to_string(points));
  EXPECT_EQ(window->InvaderSkillPoints(), "+" + std::to_string(invader));
  EXPECT_EQ(window->Influence(), "+" + DataFormatEx::ToCommaString(influence));
  EXPECT_EQ(window->Gold(), "+" + DataFormatEx::ToCommaString(gold));
  // The sum is said to be of the levels crossed, where it was headed as the new level's own.
  EXPECT_TRUE(player.Sees("Levels 2 to " + std::to_string(level) + " grant together:"));
  EXPECT_FALSE(player.Sees("The new level grants"));
  player.Picture("LevelUp");
  player.Tap("Splendid");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Level up!"));
}

// Escape closes the level-up as it closes the top screen anywhere else, and leaves the shop it came over open; the
// next Escape closes the shop. It closed what lay under the level-up and left the level-up standing.
TEST_P(EventsJourney, EscapeClosesTheLevelUpAndLeavesTheShopUnderIt) {
  Player player = SignIn(GetParam());
  UseAnExperienceCard(player);
  ASSERT_TRUE(player.Sees("Level up!"));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Level up!"));
  ASSERT_FALSE(player.Screens()->History().empty()) << "the shop is still open";
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Screens()->History().empty()) << "the second Escape closes the shop";
  EXPECT_FALSE(player.Sees("Do you really want to leave?"));
}

// The level-up stands above everything, also above a switch of scenes (the hero rose as the map was loading, or as
// the game went back to the city): it still closes by its button and by Escape there. The switch closed every screen
// and ended the level-up's showing with theirs, and the window stood over the map with both dead.
TEST_P(EventsJourney, TheLevelUpStillClosesAfterTheGameSwitchedScenesUnderIt) {
  Player player = SignIn(GetParam());
  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "by Escape" : "by its button");
    UseAnExperienceCard(player);
    ASSERT_TRUE(player.Sees("Level up!"));
    Game::Manager().SwitchState(byEscape ? GameState::City : GameState::Kingdom);
    player.Wait(3s);
    ASSERT_EQ(Game::Manager().CurrentState(), byEscape ? GameState::City : GameState::Kingdom);
    ASSERT_TRUE(player.Sees("Level up!")) << "the level-up stays over the scene the game switched to";
    if (byEscape) {
      player.Press(engine::keys::kEscape);
    } else {
      player.Tap("Splendid");
    }
    player.Frames(kSettle);
    EXPECT_FALSE(player.Sees("Level up!"));
  }
}

// Enter answers the level-up as its one button does and leaves the shop it came over open, with nothing more bought
// or used there: it pressed the shop's button under the level-up, the one that had used the card.
TEST_P(EventsJourney, EnterAnswersTheLevelUpAndTakesNothingMoreFromTheShop) {
  Player player = SignIn(GetParam());
  UseAnExperienceCard(player);
  ASSERT_TRUE(player.Sees("Level up!"));
  const auto shopCalls = [&] {
    return player.CallsOf("ApplyItem") + player.CallsOf("BuyItem") + player.CallsOf("BuyAndApplyItem");
  };
  const auto before = shopCalls();
  player.Press(engine::keys::kReturn);
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Level up!"));
  EXPECT_FALSE(player.Screens()->History().empty()) << "the shop is still open";
  EXPECT_EQ(shopCalls(), before);
}

// A player's row in a player's ladder is headed by the player's own name, the alliance on the line under it, where
// two members of one alliance read as two rows of their alliance's name; an alliance ladder's row is the alliance's.
TEST_P(EventsJourney, ALadderRowNamesThePlayerOverTheAlliance) {
  Player player = SignIn(GetParam());
  player.ShowTestUi();
  player.Frames(2);
  auto view = player.Place("Tabs/EventInfo/Parts/LadderRow");
  ASSERT_TRUE(view);
  auto& rect = view->Transform();
  rect.SetAnchors({0.05f, 0.5f}, {0.95f, 0.5f});
  rect.SetSizeDelta({0, rect.SizeDelta().y});
  auto row = view->GetComponent<LadderItemWidget>();
  ASSERT_TRUE(row);
  auto participant = MakeRef<LadderParticipantInfo>();
  participant->Points = 260'000;
  participant->UserShortInfo = MakeRef<UserShortInfo>();
  participant->UserShortInfo->UserName = std::string("Hale of Ashford");
  participant->AllianceShortInfo = MakeRef<AllianceInfoCropped>();
  participant->AllianceShortInfo->AllianceTag = std::string("OAK");
  participant->AllianceShortInfo->AllianceName = std::string("Silver Oaks");
  const auto names = [&] {
    std::vector<std::string> shown;
    for (const auto& text : ScreenReader(player.Stage()).Texts())
      if (text.object->GetComponentInParent<LadderItemWidget>()) shown.push_back(text.text);
    return shown;
  };
  row->Init(participant, 1, LadderParticipantKind::UserParticipantKind, false);
  player.Frames(kSettle);
  auto shown = names();
  EXPECT_EQ(std::ranges::count(shown, "Hale of Ashford"), 1);
  EXPECT_EQ(std::ranges::count(shown, "[OAK] Silver Oaks"), 1) << "the alliance's line";
  player.Picture("EventRankingRowOfAMember");
  participant->UserShortInfo = nullptr;
  row->Init(participant, 1, LadderParticipantKind::AllianceParticipantKind, false);
  player.Frames(kSettle);
  shown = names();
  EXPECT_EQ(std::ranges::count(shown, "[OAK] Silver Oaks"), 1);
  EXPECT_EQ(std::ranges::count(shown, "Hale of Ashford"), 0);
}

ORBISK_JOURNEY_KINDS(EventsJourney);

}  // namespace
}  // namespace orbisk::journeys
