// The influence rankings from the game menu: the kingdom's players and all kingdoms', 20 a page from the top with a
// loader row while more exist, flags on the first ten places, "999+" for a city too small to be ranked, a row that
// opens the player and one of a player who left, which gives its error.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "screens/profile/ranking_tabs.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class RankingJourney : public Journey {
 protected:
  Player OpenRanking() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    player.Tap("Menu");
    player.Frames(kSettle);
    player.Tap("ShowRatings");
    player.Frames(kSettle);
    return player;
  }

  template <class T>
  static engine::Handle<T> Shown(Player& player) {
    return player.Stage().template FindObjectOfType<T>();
  }

  // The list scrolled to its last entry, then the loader row there tapped.
  template <class T>
  static void NextPage(Player& player) {
    auto tab = Shown<T>(player);
    ASSERT_TRUE(tab);
    tab->_infiniteScroll->GoToListItem(static_cast<int>(tab->Items().size()) - 1);
    player.Frames(4);
    player.Tap("RankingMore");
    player.Frames(kSettle);
  }

  // How many shown rows past a place carry the flag of the first ten places.
  static int Flags(Player& player, int past = 0) {
    int flags = 0;
    for (const auto& row : player.Stage().FindObjectsOfType<RankingUsersTabItem>()) {
      if (!row->Object().ActiveInHierarchy() || !row->_flag || !row->_flag->ActiveSelf()) continue;
      const int place = row->_textPosition ? std::atoi(row->_textPosition->GetText().c_str()) : 0;
      if (place > past) ++flags;
    }
    return flags;
  }
};

TEST_P(RankingJourney, TheKingdomsPlayersComeTwentyAPageFromTheTop) {
  Server().Delay("GetTopUsers");
  Player player = OpenRanking();
  EXPECT_TRUE(player.Sees("Loading"));
  player.Picture("RankingLoading");
  Server().Release("GetTopUsers");
  player.Frames(kSettle);

  auto tab = Shown<RankingKingdomUsersTab>(player);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->Items().size(), 21u) << "a page of 20 and the loader";
  EXPECT_TRUE(player.Sees("Hale of Ashford")) << "the first place";
  EXPECT_FALSE(player.Sees("Sigrun of Ashford")) << "of the second kingdom";
  EXPECT_EQ(tab->MyPosition(), "999+") << "a new city is not ranked yet";
  EXPECT_TRUE(player.Sees("999+"));
  EXPECT_GT(Flags(player), 0);
  // A flagged place reads beside its flag, not written over the flag's picture; and the places, names and kingdoms of
  // all rows line up in columns, however long each name is.
  std::optional<float> placeX, nameX, kingdomX;
  for (const auto& row : player.Stage().FindObjectsOfType<RankingUsersTabItem>()) {
    if (!row->Object().ActiveInHierarchy() || !row->_textPosition || !row->_textName) continue;
    const Rect place = row->_textPosition->Object().Transform().WorldRect();
    const float name = row->_textName->Object().Transform().WorldRect().x;
    if (!placeX) placeX = place.x, nameX = name;
    EXPECT_NEAR(place.x, *placeX, 0.5f) << row->_textPosition->GetText();
    EXPECT_NEAR(name, *nameX, 0.5f) << row->_textPosition->GetText();
    if (row->_kingdomName && row->_kingdomName->Object().ActiveInHierarchy()) {
      const float kingdom = row->_kingdomName->Object().Transform().WorldRect().x;
      if (!kingdomX) kingdomX = kingdom;
      EXPECT_NEAR(kingdom, *kingdomX, 0.5f) << row->_textPosition->GetText() << " " << row->_textName->GetText();
    }
    if (!row->_flag || !row->_flag->ActiveSelf()) continue;
    const Rect flag = row->_flag->Transform().WorldRect();
    EXPECT_TRUE(flag.Right() <= place.x || place.Right() <= flag.x) << "place " << row->_textPosition->GetText();
  }
  player.Picture("RankingKingdom");

  NextPage<RankingKingdomUsersTab>(player);
  EXPECT_EQ(tab->Items().size(), 41u);
  EXPECT_EQ(Flags(player, 10), 0) << "no flag past the tenth place";
  player.Picture("RankingKingdomSecondPage");
  NextPage<RankingKingdomUsersTab>(player);
  EXPECT_EQ(tab->Items().size(), 49u) << "the last page, without a loader";
  EXPECT_FALSE(player.Sees("Show more"));

  // The player who left the kingdom, near the end.
  const auto away = std::ranges::find_if(tab->Items(), [](const std::any& entry) {
    const auto* user = std::any_cast<Ref<UserInfoCropped>>(&entry);
    return user && (*user)->UserName.Value() == "Old Brannoc";
  });
  ASSERT_NE(away, tab->Items().end());
  tab->_infiniteScroll->GoToListItem(static_cast<int>(away - tab->Items().begin()));
  player.Frames(4);
  player.Tap("Old Brannoc");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("This player has been away from the kingdom for too long."));
  player.Tap("Ok");
  player.Frames(kSettle);

  tab->_infiniteScroll->GoToListItem(0);
  player.Frames(4);
  player.Tap("Hale of Ashford");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Battles")) << "the player's profile";
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Hale of Ashford")) << "back on the ranking, its pages kept";
  EXPECT_EQ(tab->Items().size(), 49u);
}

TEST_P(RankingJourney, AllKingdomsListBothAndStartAgainAtEachOpening) {
  Player player = OpenRanking();
  player.Tap("All kingdoms");
  player.Frames(kSettle);
  auto tab = Shown<RankingAllKingdomsUsersTab>(player);
  ASSERT_TRUE(tab);
  EXPECT_TRUE(player.Sees("Sigrun of Ashford"));
  NextPage<RankingAllKingdomsUsersTab>(player);
  EXPECT_EQ(tab->Items().size(), 41u);
  player.Picture("RankingAllKingdomsSecondPage");

  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("ShowRatings");
  player.Frames(kSettle);
  player.Tap("All kingdoms");
  player.Frames(kSettle);
  EXPECT_EQ(tab->Items().size(), 21u) << "the first page again";
  EXPECT_EQ(player.CallsOf("GetTopUsers"), 5);
}

ORBISK_JOURNEY_KINDS(RankingJourney);

}  // namespace
}  // namespace orbisk::journeys
