// The PvP rankings: the HUD's league button locked until the citadel passes level 6, then the menu's entry opening on
// the player's own row at place 42, paged up and down between the league headers, a league chosen that is not loaded
// and one that is, and the player's place pinned below while the player's row is out of view.
#include <any>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "sandbox/sandbox_world.h"
#include "screens/hud/town_top_hero_part.h"
#include "screens/profile/pvp_ranking_tabs.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;
// Between the 41st and the 42nd score of the sandbox's first kingdom.
constexpr std::int64_t kScore = 1'600;

class PvpRankingJourney : public Journey {
 protected:
  Player Start(int citadel) {
    Player player = SignIn(GetParam());
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      for (const auto& entry : owner->State->Buildings->Buildings)
        if (entry->Cell->Building->BuildingType == BuildingType::Citadel) entry->Cell->Building->Level = citadel;
      owner->State->UserInfo->PVPRanking = kScore;
    });
    player.Restart();
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    return player;
  }

  static engine::Handle<PVPRankingKingdomUsersTab> Shown(Player& player) {
    return player.Stage().FindObjectOfType<PVPRankingKingdomUsersTab>();
  }

  // The places of the rows, in list order.
  static std::vector<int> Places(const PVPRankingKingdomUsersTab& tab) {
    std::vector<int> places;
    for (const auto& entry : tab.Items())
      if (const auto* row = std::any_cast<PVPUserInfoCropped>(&entry)) places.push_back(row->pvpRankingPosition);
    return places;
  }

  // Each entry in words, in list order.
  static std::vector<std::string> Entries(const std::vector<std::any>& items) {
    std::vector<std::string> entries;
    for (const auto& entry : items) {
      if (const auto* row = std::any_cast<PVPUserInfoCropped>(&entry)) {
        entries.push_back("place " + std::to_string(row->pvpRankingPosition));
      } else if (const auto* header = std::any_cast<PVPLeagueInfoItem::PVPLeagueInfoData>(&entry)) {
        entries.push_back("league " + std::to_string(header->league));
      } else if (const auto* loader = std::any_cast<PVPRankingPageLoader::PageLoaderData>(&entry)) {
        entries.push_back(loader->type == PVPRankingPageLoader::PageLoaderType::Top ? "loader above" : "loader below");
      } else {
        entries.push_back("something else");
      }
    }
    return entries;
  }

  // The list as the rows alone make it: the loader above while places lie above, the headers of every league
  // between two rows of different leagues and above a first row at place 1, the rows, and the loader below last
  // while more lie below.
  static void ExpectTheEntriesOfItsRows(const PVPRankingKingdomUsersTab& tab) {
    std::vector<std::any> expected;
    for (const auto& entry : tab.Items())
      if (entry.type() == typeid(PVPUserInfoCropped)) expected.push_back(entry);
    PVPRankingKingdomUsersTab::InsertLeagueHeaders(expected);
    if (tab.TopPosition() > 0)
      expected.insert(expected.begin(),
                      PVPRankingPageLoader::PageLoaderData{.type = PVPRankingPageLoader::PageLoaderType::Top});
    const auto entries = Entries(tab.Items());
    if (!entries.empty() && entries.back() == "loader below")
      expected.emplace_back(PVPRankingPageLoader::PageLoaderData{});
    EXPECT_EQ(entries, Entries(expected));
  }
};

TEST_P(PvpRankingJourney, ALockedButtonOnlySaysWhenItOpens) {
  Player player = Start(6);
  // The league button of the HUD's player strip.
  auto strip = player.Stage().FindObjectOfType<TownTopHeroPart>();
  ASSERT_TRUE(strip);
  player.Tap("PVPLeague");
  player.Frames(kSettle);
  EXPECT_FALSE(Shown(player));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The PvP rankings open once your citadel passes level 6."));
  EXPECT_EQ(player.CallsOf("GetTopPVPRankingUsers"), 0);
  player.Picture("PvpRankingLocked");
}

TEST_P(PvpRankingJourney, ThePlayersPlaceOpensAndPagesBothWaysBetweenTheLeagues) {
  Player player = Start(7);
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("OpenPVPRanking");
  player.Frames(kSettle * 2);
  auto tab = Shown(player);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->MyRankingInfo().pvpRankingPosition, 42);
  std::vector<int> places = Places(*tab);
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(places.front(), 38) << "four rows above the player's";
  EXPECT_EQ(tab->TopPosition(), 37);
  EXPECT_TRUE(player.Sees("42"));
  EXPECT_FALSE(tab->IsMyTabShow()) << "the player's row is in view";
  player.Picture("PvpRanking");

  // Up: places 18 to 37 come above.
  tab->_infiniteScroll->GoToListItem(0);
  player.Frames(4);
  player.Tap("PVPRankingMore");
  player.Frames(kSettle);
  places = Places(*tab);
  EXPECT_EQ(places.front(), 18);
  EXPECT_EQ(tab->TopPosition(), 17);
  ExpectTheEntriesOfItsRows(*tab);
  EXPECT_FALSE(tab->IsMyTabShow()) << "the list stays on the rows it showed, the player's among them";
  player.Picture("PvpRankingUp");

  // Down to the end.
  tab->_infiniteScroll->GoToListItem(static_cast<int>(tab->Items().size()) - 1);
  player.Frames(4);
  player.Tap("PVPRankingMore");
  player.Frames(kSettle);
  EXPECT_GT(Places(*tab).back(), 57);
  ExpectTheEntriesOfItsRows(*tab);
  player.Picture("PvpRankingDown");

  // A league far above the loaded rows, chosen: its first rows replace the list.
  const long byLeague = player.CallsOf("GetTopPVPRankingUsersByLeague");
  tab->SetCurrentLigue(12);
  player.Frames(kSettle);
  ASSERT_EQ(player.CallsOf("GetTopPVPRankingUsersByLeague"), byLeague + 1);
  const int chosen = tab->CurrentLigue();
  EXPECT_EQ(chosen, 12);
  EXPECT_TRUE(player.Sees("League " + std::to_string(chosen)));
  EXPECT_TRUE(tab->IsMyTabShow()) << "the player's row is not in the league's first rows";
  player.Picture("PvpRankingLeague");

  // A league whose header came with them: chosen with the chooser, nothing is asked.
  const int below = tab->CurrentLigue() - 1;
  player.Tap("LowerLeague");
  player.Frames(kSettle);
  EXPECT_EQ(tab->CurrentLigue(), below);
  EXPECT_EQ(player.CallsOf("GetTopPVPRankingUsersByLeague"), byLeague + 1);
}

ORBISK_JOURNEY_KINDS(PvpRankingJourney);

}  // namespace
}  // namespace orbisk::journeys
