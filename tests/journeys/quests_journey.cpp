// The suggested quests: a build quest done in the city and claimed from the list and from the quest's own window, a
// claim held by the server and then refused, the categories in the order of the list with the reward folding out,
// the window opening on the tab left last, and the HUD's quest line naming now and then the campaign's act.
#include <algorithm>
#include <string>
#include <vector>

#include "core/random.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "game/game.h"
#include "journeys/quest_line.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/passing_toasts.h"
#include "model/format/data_format_ex.h"
#include "model/progression/campaign_texts.h"
#include "screens/hud/quest_line_text.h"
#include "screens/hud/town_top_quests_part.h"
#include "screens/quests/quest_screens.h"
#include "screens/quests/quests_tab.h"
#include "state/campaign_manager.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/client_quests_manager.h"
#include "state/player_state.h"
#include "ui/frames/tab_marker.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

// The starter city's farms and its first sawmill, all at level 3.
constexpr int kFarm = 26;
constexpr int kSawmill = 28;
// Its walls, a level below the citadel's.
constexpr int kWalls = 1;
constexpr int kSettle = 12;

class QuestsJourney : public Journey {
 protected:
  // Two upgrades for gold take the building from level 3 to 5, which a quest asks for; their toasts pass before the
  // quests are pictured.
  static void RaiseToLevelFive(Player& player, int place) {
    TapPlace(player, place);
    player.Wait(2s);
    ASSERT_TRUE(player.Sees("Level 3 of 25"));
    player.Tap("Upgrade now");
    player.Frames(kSettle);
    player.Tap("Upgrade now");
    player.Frames(kSettle);
    ASSERT_TRUE(player.Sees("Level 5 of 25"));
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
    LetToastsPass(player);
  }
  // The HUD's quest line opens the quests on the suggested ones while it shows the recommended quest.
  static void OpenQuests(Player& player) {
    const auto& recommended = Game::State().Quests().RecommendedQuest();
    ASSERT_TRUE(recommended);
    HoldQuestLineOnRecommended(player);
    player.Tap(DataFormatEx::ToNoBreakSpaces(HudQuestText(*recommended)));
    player.Frames(kSettle);
    ASSERT_TRUE(player.Sees("Recommended next"));
  }
  static std::uint64_t Gold() { return Game::State().Inventory().Get("Gold"); }
  // A claim's experience may raise the hero: the level's window is closed as a player does.
  static void CloseLevelUp(Player& player) {
    if (!player.Sees("Level up!")) return;
    player.Tap("Splendid");
    player.Frames(kSettle);
    EXPECT_FALSE(player.Sees("Level up!"));
  }
  // Where the text stands among the shown ones, top to bottom; the end when it is not shown.
  static std::size_t PlaceOf(Player& player, std::string_view text) {
    const auto shown = player.Screen();
    return static_cast<std::size_t>(std::ranges::find(shown, text) - shown.begin());
  }
};

TEST_P(QuestsJourney, ABuildQuestIsClaimedFromTheListAndFromItsWindow) {
  Player player = Enter();
  ClientQuestsManager& quests = Game::State().Quests();
  ASSERT_EQ(quests.CompletedQuestsCount(), 0);
  OpenQuests(player);
  EXPECT_FALSE(player.Sees("Done"));
  player.Picture("QuestsTab");
  // The window's own picture, once its list has come in: its first showing comes before the campaign's acts do.
  player.Picture("Quests");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  RaiseToLevelFive(player, kFarm);
  EXPECT_EQ(quests.CompletedQuestsCount(), 1);
  OpenQuests(player);
  ASSERT_TRUE(player.Sees("Done"));
  ASSERT_TRUE(player.Sees("Upgrade the Farm"));
  player.Picture("QuestsTabDone");
  const std::uint64_t gold = Gold();
  player.TapBeside("Upgrade the Farm", "Claim");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ClaimSuggestedQuest"), 1);
  EXPECT_FALSE(player.Sees("Upgrade the Farm")) << "the claimed row goes";
  EXPECT_FALSE(player.Sees("Done")) << "the category goes with its last row";
  EXPECT_EQ(quests.CompletedQuestsCount(), 0);
  EXPECT_GT(Gold(), gold) << "the quest's loot is paid";
  // Its experience raises the hero, whose window greets the new level over the list.
  ASSERT_TRUE(player.Sees("Level up!")) << "the quest's experience raises the hero";
  EXPECT_GT(Game::State().Hero().HeroInfo()->Level, 1u);
  player.Picture("QuestsClaimLevelUp");
  CloseLevelUp(player);
  EXPECT_TRUE(player.Sees("Recommended next")) << "the list stays under the level's window";
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  // The second one from the quest's own window, which goes back to the list once the claim is taken.
  RaiseToLevelFive(player, kSawmill);
  OpenQuests(player);
  ASSERT_TRUE(player.Sees("Upgrade the Sawmill"));
  player.TapBeside("Upgrade the Sawmill", "QuestPicture");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Raise the Sawmill to level 5."));
  EXPECT_TRUE(player.Sees("Reward"));
  player.Picture("QuestInfoClaim");
  player.Tap("Claim");
  player.Frames(kSettle);
  CloseLevelUp(player);
  EXPECT_EQ(player.CallsOf("ClaimSuggestedQuest"), 2);
  EXPECT_TRUE(player.Sees("Recommended next")) << "back on the list";
  EXPECT_FALSE(player.Sees("Upgrade the Sawmill"));
  EXPECT_EQ(quests.CompletedQuestsCount(), 0);

  // The recommended quest's own window offers its start.
  player.Tap("RecommendedPicture");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Go"));
  EXPECT_FALSE(player.Sees("Claim"));
  player.Picture("QuestInfo");
}

// A quest to raise a building reads right whatever the building's name: the Walls' as the Farm's.
TEST_P(QuestsJourney, AnUpgradeQuestNamesItsBuildingInASentenceThatReads) {
  Player player = Enter();
  TapPlace(player, kWalls);
  player.Wait(2s);
  ASSERT_TRUE(player.Sees("Level 4 of 25"));
  player.Tap("Upgrade now");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Level 5 of 25"));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  LetToastsPass(player);
  OpenQuests(player);
  ASSERT_TRUE(player.Sees("Upgrade the Walls"));
  EXPECT_TRUE(player.Sees("Raise the Walls to level 5.")) << "the done quest's line";
  player.Picture("QuestsTabWalls");
}

TEST_P(QuestsJourney, AHeldClaimWaitsAndARefusalKeepsTheQuest) {
  Player player = Enter();
  RaiseToLevelFive(player, kFarm);
  OpenQuests(player);
  Server().Delay("ClaimSuggestedQuest");
  player.TapBeside("Upgrade the Farm", "Claim");
  player.Frames(kSettle);
  // Held: the row stays, takes no second claim, and the badge keeps its count.
  EXPECT_TRUE(player.Sees("Upgrade the Farm"));
  EXPECT_EQ(Game::State().Quests().CompletedQuestsCount(), 1);
  player.Picture("QuestsTabClaimHeld");
  Server().Refuse("ClaimSuggestedQuest", ErrorMessageId::InvalidQuestState);
  Server().Release("ClaimSuggestedQuest");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The quest cannot do that now."));
  player.Tap("Ok");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Upgrade the Farm")) << "a refused claim keeps the quest";
  EXPECT_EQ(Game::State().Quests().CompletedQuestsCount(), 1);
  Server().ClearFaults();
  player.TapBeside("Upgrade the Farm", "Claim");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Upgrade the Farm"));
  EXPECT_EQ(Game::State().Quests().CompletedQuestsCount(), 0);
}

TEST_P(QuestsJourney, TheCategoriesFollowTheListAndOneRewardFoldsOut) {
  Player player = Enter();
  OpenQuests(player);
  // The open quests come by what they ask for, in the order each kind first comes in the list.
  const std::size_t build = PlaceOf(player, "Build");
  const std::size_t train = PlaceOf(player, "Train");
  const std::size_t research = PlaceOf(player, "Research");
  ASSERT_LT(build, train);
  EXPECT_LT(train, research);
  const auto& suggested = Game::State().Quests().SuggestedQuest();
  ASSERT_GE(suggested.size(), 2U);
  std::vector<std::string> names;
  for (const auto& quest : suggested) names.push_back(RichText::Unescape(QuestScreens::Name(*quest).Markup()));

  player.TapBeside(names[0], "QuestReward");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Reward"));
  const std::size_t rewardAtFirst = PlaceOf(player, "Reward");
  player.Picture("QuestsTabReward");
  player.TapBeside(names[1], "QuestReward");
  player.Frames(kSettle);
  const std::size_t rewardAtSecond = PlaceOf(player, "Reward");
  EXPECT_GT(rewardAtSecond, PlaceOf(player, names[1])) << "the panel moved under the second row";
  EXPECT_LT(PlaceOf(player, names[0]), rewardAtFirst);
  int open = 0;
  for (const auto& row : engine::Stage::Current().FindObjectsOfType<QuestsTab_Item>())
    if (row->IsActiveAndEnabled() && row->IsOpenedDetailedInfo() && row->InfoContainer) ++open;
  EXPECT_EQ(open, 1) << "opening a row closes the one open before";
  player.TapBeside(names[1], "QuestReward");
  player.Frames(kSettle);
  EXPECT_EQ(PlaceOf(player, "Reward"), player.Screen().size()) << "closing the row hides the panel";
}

TEST_P(QuestsJourney, TheWindowOpensOnTheTabLeftLast) {
  Player player = Enter();
  OpenQuests(player);
  // The chosen tab's marker is lit from beneath, its light shaped by the marker's height over its width.
  const auto markers = player.Stage().FindObjectsOfType<TabMarker>();
  const auto chosen = std::ranges::find_if(
      markers, [](const auto& marker) { return marker->Object().ActiveInHierarchy() && marker->IsActive(); });
  ASSERT_NE(chosen, markers.end());
  const auto& light = (*chosen)->VfxMaterial();
  ASSERT_TRUE(light);
  EXPECT_TRUE((*chosen)->vfx->Object().ActiveInHierarchy());
  const Rect rect = (*chosen)->Transform().LocalRect();
  EXPECT_NEAR(light->Number("_Ratio").value_or(0), rect.height / rect.width, 1e-4f);
  EXPECT_TRUE((*chosen)->vfx->Enabled());
  for (const auto& other : markers) {
    if (other == *chosen) continue;
    EXPECT_NE(other->VfxMaterial(), light) << "each marker has a light of its own";
    EXPECT_FALSE(other->vfx->Enabled()) << "the light shows under the chosen marker alone";
  }
  player.Picture("QuestsChosenTab");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Recommended next"));
  // The main menu's quests open the window on the suggested quests, the tab left last.
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowCampaign");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Recommended next"));
}

// Outside the tutorial the quest line names now and then the campaign's act in place of the recommended quest; a tap
// opens the quests on the tab of what it names.
TEST_P(QuestsJourney, TheQuestLineNowAndThenNamesTheCampaignsActAndOpensItsTab) {
  Player player = Enter();
  auto line = player.Stage().FindObjectOfType<TownTopQuestsPart>();
  ASSERT_TRUE(line);
  ASSERT_FALSE(Game::State().Campaign().IsTutorialEnabled());
  const auto& act = Game::State().Campaign().CurrentAct();
  ASSERT_TRUE(act);
  const std::string task = CampaignActStateEx::GetShortTask(*act).Markup();
  ASSERT_FALSE(task.empty());
  static ScriptedRandom even({0u});
  line->SetRandom(even);
  line->RebindAll();
  player.Frame();
  EXPECT_EQ(line->LastQuest(), task) << "an even draw names the act";
  EXPECT_EQ(line->CurrentQuestActive(), QuestType::Campaign);
  EXPECT_FALSE(player.Sees("Recommended")) << "the heading names the campaign's task as such";
  EXPECT_TRUE(player.Sees("Campaign"));
  player.Picture("QuestLineCampaignTask");
  player.Tap(task);
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Recommended next")) << "the campaign's tab, not the suggested quests";
  EXPECT_TRUE(player.Sees(CampaignActStateEx::GetTask(*act).Markup()));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  HoldQuestLineOnRecommended(player);
  EXPECT_EQ(line->CurrentQuestActive(), QuestType::SuggestedQuest);
  EXPECT_TRUE(player.Sees("Recommended"));
  OpenQuests(player);
}

ORBISK_JOURNEY_KINDS(QuestsJourney);

}  // namespace
}  // namespace orbisk::journeys
