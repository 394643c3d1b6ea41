// The campaign past the tutorial: the game menu opens the quests on the campaign's acts, the claimed ones above
// the current one, folded out with its quests and reward; a spending quest is done from its row and claimed for the
// act's points; a finished act is claimed into the claim window with its reward, the next chapter starts and the
// chapters show, and a chapter's card opens its acts again. A refused claim shows the server's reason, and a quest
// whose target the server cannot place takes the player to the kingdom map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/campaign_acts.h"
#include "journeys/march_helpers.h"
#include "journeys/screen_pixels.h"
#include "journeys/support/journey.h"
#include "journeys/support/text_fit.h"
#include "sandbox/account_store.h"
#include "sandbox/campaign_book.h"
#include "sandbox/sandbox_world.h"
#include "screens/campaign/campaign_screens.h"
#include "state/campaign_manager.h"
#include "state/player_state.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "ui/frames/tab_marker.h"
#include "ui/generic_window.h"
#include "ui/navigation/march_navigation.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 30;

class CampaignJourney : public Journey {
 protected:
  // The campaign on the act of quests, the village's act claimed before it, or on the village's act.
  Player OpenCampaign(bool pastTheVillage = true) {
    Player player = SignIn(GetParam());
    if (pastTheVillage) {
      PassTheVillagesAct(player);
    } else {
      player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    }
    player.Frames(kSettle);
    player.Tap("Menu");
    player.Frames(kSettle);
    player.Tap("ShowCampaign");
    player.Wait(std::chrono::seconds(2));
    return player;
  }

  // Claims the act that asks for troops for the village on the server, starts the act of quests after it and signs
  // in again.
  void PassTheVillagesAct(Player& player) {
    Server().Run([](sandbox::SandboxWorld& world) { PassTheVillagesActOnServer(world); });
    player.Restart();
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
  }

  // Finishes the current act on the server, as if its quests had all been claimed, and signs in again.
  void FinishCurrentAct(Player& player) {
    Server().Run([](sandbox::SandboxWorld& world) { FinishCurrentActOnServer(world); });
    player.Restart();
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
  }

  static engine::Handle<CampaignActTab> ActTab(Player& player) {
    auto tab = player.Screens()->GetTab(WindowId::Quests, 0);
    return engine::HandleCast<CampaignActTab>(tab);
  }
};

TEST_P(CampaignJourney, TheActsShowTheirQuestsAndAQuestIsDoneAndClaimedFromItsRow) {
  Player player = OpenCampaign();
  EXPECT_TRUE(player.Sees("Chapter 1: The First Walls"));
  EXPECT_TRUE(player.Sees("The Lord's Duties"));
  EXPECT_TRUE(player.Sees("Complete the act's quests"));
  EXPECT_TRUE(player.Sees("food to the people"));
  auto tab = ActTab(player);
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->Entries().size(), 11u) << "ten claimed acts and the current one";
  EXPECT_TRUE(tab->Entries().back()->IsFullViewOpened());
  EXPECT_FALSE(tab->Entries().front()->IsFullViewOpened());
  // Each card of the act's reward holds its count within its frame.
  int cards = 0;
  for (const auto& card : player.Stage().FindObjectsOfType<GenericItemWidget>()) {
    if (card->Object().Name() != "RewardCard") continue;
    ++cards;
    const auto frame = card->Transform().WorldCorners();
    auto count = card->Object().GetComponentInChildren<engine::ui::Text>();
    ASSERT_TRUE(count);
    const auto text = count->Transform().WorldCorners();
    EXPECT_GE(text[0].y, frame[0].y) << "the count's foot lies inside the card";
    EXPECT_LE(text[2].y, frame[2].y);
  }
  EXPECT_GT(cards, 0);
  // The open act's arrow points down, a folded quest's to the side, where the open act's pointed left and the
  // folded rows' down.
  const auto& actArrow = *tab->Entries().back()->animController->_arrow;
  const Vector2 down = InkLean(player, actArrow);
  EXPECT_LT(std::abs(down.x), 0.2f) << "the open act's arrow leans " << down.x << " to the left";
  EXPECT_GT(down.y, 0.2f) << "the open act's arrow, wide at the top, narrows downwards";
  // The first quest under the act's header, in view with it.
  engine::Handle<engine::SceneObject> questArrow;
  for (const auto& quest : player.Stage().FindObjectsOfType<CampaignQuestItem>()) {
    if (!quest->Object().ActiveInHierarchy() || !quest->_arrow) continue;
    const float y = ScreenPixels(*quest->_arrow).y;
    if (y < ScreenPixels(actArrow).y && (!questArrow || y > ScreenPixels(*questArrow).y)) questArrow = quest->_arrow;
  }
  ASSERT_TRUE(questArrow);
  const Vector2 side = InkLean(player, *questArrow);
  EXPECT_LT(std::abs(side.y), 0.2f) << "a folded quest's arrow leans " << side.y << " to the top";
  EXPECT_GT(side.x, 0.2f) << "a folded quest's arrow, wide at the left, narrows to the right";
  player.Picture("CampaignActTab");

  // The spending quest's action spends the food and completes the quest; its claim gives the act its point.
  const auto food = Game::State().Inventory().Get("Food");
  player.Tap("Give");
  player.Wait(std::chrono::seconds(1));
  // The army eats a little meanwhile.
  EXPECT_NEAR(static_cast<double>(Game::State().Inventory().Get("Food")), static_cast<double>(food) - 1000, 1.0);
  EXPECT_EQ(player.CallsOf("DoCampaignAction"), 1);
  player.Tap("QuestClaim");
  player.Wait(std::chrono::seconds(1));
  EXPECT_EQ(Game::State().Campaign().CurrentAct()->CurrentPoints, 1);
  EXPECT_TRUE(player.Sees("+1")) << "the act's points float up";
  player.Picture("CampaignQuestClaimed");

  // A quest row folds out to its description.
  player.Tap("Grow your army");
  player.Wait(std::chrono::seconds(1));
  EXPECT_TRUE(player.Sees("Have 800 troops in your city."));
}

// The folded-out act shows its picture in the picture's own proportions, not squeezed into a square.
// With a quest done, the campaign's tab counts the quests still to do and the quest to claim in badges of two
// colours, where both were red side by side and read as one number.
TEST_P(CampaignJourney, TheTabCountsTheQuestsToDoAndTheQuestToClaimInBadgesOfTwoColours) {
  Player player = OpenCampaign();
  player.Tap("Give");
  player.Wait(std::chrono::seconds(1));
  const auto tab = ActTab(player);
  ASSERT_TRUE(tab);
  engine::Handle<TabMarker> marker;
  for (const auto& each : player.Stage().FindObjectsOfType<TabMarker>())
    if (each->GetTab() == tab.Get() && each->Object().ActiveInHierarchy()) marker = each;
  ASSERT_TRUE(marker);
  std::vector<engine::Handle<Badge>> shown;
  for (const auto& badge : marker->Object().GetComponentsInChildren<Badge>())
    if (badge->IsActiveAndEnabled()) shown.push_back(badge);
  ASSERT_EQ(shown.size(), 2u) << "a badge of the quests to do and one of the quest to claim";
  EXPECT_EQ(shown.back()->Text(), "1");
  // Each badge's fill below its count.
  const engine::Image screen = player.Capture();
  const auto fill = [&screen](const Badge& badge) {
    const auto [left, right, top, bottom] = BoxIn(screen, badge.Object());
    return screen.ColorAt((left + right) / 2, top + (bottom - top) * 82 / 100);
  };
  EXPECT_TRUE(Inked(fill(*shown.front()), fill(*shown.back()))) << "both counts stand on one colour";
  player.Picture("CampaignTabCounts");
}

// A building quest's start over the map takes the player to the city and points there at the building, where the
// map stayed as it was with nothing to follow.
TEST_P(CampaignJourney, ABuildingQuestStartedOverTheMapPointsAtItsBuildingInTheCity) {
  Player player = SignIn(GetParam());
  PassTheVillagesAct(player);
  player.ShowKingdom();
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowCampaign");
  player.Wait(std::chrono::seconds(2));
  player.TapBeside("Have a Citadel of level 6", "Go");
  player.Wait(std::chrono::seconds(3));
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
  const auto arrow = TutorialArrow::GetInstance();
  EXPECT_TRUE(arrow && arrow->IsVisible() && arrow->Target()) << "the arrow points at the citadel";
  player.Picture("CampaignBuildingQuestFromTheMap");
}

TEST_P(CampaignJourney, TheActsPictureKeepsItsProportions) {
  Player player = OpenCampaign();
  auto tab = ActTab(player);
  ASSERT_TRUE(tab);
  ASSERT_FALSE(tab->Entries().empty());
  const auto& current = tab->Entries().back();
  ASSERT_TRUE(current->IsFullViewOpened());
  int pictures = 0;
  for (const auto& image : current->Object().GetComponentsInChildren<engine::ui::Image>()) {
    const auto& sprite = image->GetSprite();
    // The act's art is the one wide picture drawn whole.
    if (!image->Object().ActiveInHierarchy() || !sprite.Valid() || image->Kind() != engine::ui::ImageKind::Simple ||
        sprite.size.x < 1.5f * sprite.size.y)
      continue;
    ++pictures;
    const Rect shown = image->Object().Transform().WorldRect();
    ASSERT_GT(shown.height, 0.0f);
    ASSERT_GT(sprite.size.y, 0.0f);
    EXPECT_NEAR(shown.width / shown.height, sprite.size.x / sprite.size.y, 0.05f);
  }
  EXPECT_EQ(pictures, 1) << "the current act shows its picture";
}

// Opened on the village's act, whose list is too short to bring it to the top of the view, the list ends where the
// act before it begins: the view's top edge cuts through no entry, and the village's act shows whole.
TEST_P(CampaignJourney, TheActsOpenOnNoSliverOfTheActAbove) {
  Player player = OpenCampaign(false);
  player.Wait(std::chrono::seconds(1));
  auto tab = ActTab(player);
  ASSERT_TRUE(tab);
  ASSERT_GT(tab->Entries().size(), 1u);
  const auto scroll = tab->Object().GetComponentInChildren<engine::ui::ScrollView>();
  ASSERT_TRUE(scroll);
  const Rect view = scroll->Object().Transform().WorldRect();
  const float unit = view.height / scroll->Object().Transform().LocalRect().height;
  for (const auto& entry : tab->Entries()) {
    const Rect shown = entry->Object().Transform().WorldRect();
    EXPECT_FALSE(shown.y < view.Top() - unit && shown.Top() > view.Top() + unit)
        << "the view's top cuts the entry " << (shown.Top() - view.Top()) / unit << " units below its top";
  }
  const Rect current = tab->Entries().back()->Object().Transform().WorldRect();
  EXPECT_LE(current.Top(), view.Top() + unit) << "the current act's top";
  EXPECT_GE(current.y, view.y - unit) << "the current act's foot";
  player.Picture("CampaignActsOnTheVillagesAct");
}

// The list keeps its entries between openings: an entry opened again shows its act as it is now, the current act
// folded out with its arrow turned and its points as they stand, a claimed act folded whatever the player left open.
TEST_P(CampaignJourney, TheActsOpenedAgainShowEachActAsItIsNow) {
  Player player = OpenCampaign();
  auto tab = ActTab(player);
  ASSERT_TRUE(tab);
  const auto before = tab->Entries();
  ASSERT_EQ(before.size(), 11u);
  player.Tap("Give");
  player.Wait(std::chrono::seconds(1));
  player.Tap("QuestClaim");
  player.Wait(std::chrono::seconds(1));
  const auto& act = *Game::State().Campaign().CurrentAct();
  ASSERT_EQ(act.CurrentPoints, 1);
  // The player folds the current act in and a claimed one out, then leaves.
  player.Tap("The Lord's Duties");
  before[9]->OpenFullView();  // scrolled out of view above it
  player.Wait(std::chrono::seconds(1));
  ASSERT_FALSE(before.back()->IsFullViewOpened());
  ASSERT_TRUE(before[9]->IsFullViewOpened());
  for (int i = 0; i < 3 && player.Screens()->GetCurrentController(); ++i) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
  ASSERT_EQ(player.Screens()->GetCurrentController(), nullptr);

  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowCampaign");
  player.Wait(std::chrono::seconds(2));
  tab = ActTab(player);
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->Entries(), before) << "the entries are those of the last opening";
  const auto unturned = engine::Quaternion{};
  for (std::size_t i = 0; i + 1 < before.size(); ++i) {
    const auto& entry = *tab->Entries()[i];
    SCOPED_TRACE(entry.ActName());
    EXPECT_TRUE(entry.IsClaimed());
    EXPECT_FALSE(entry.IsFullViewOpened());
    EXPECT_FALSE(entry.animController->_fullItemCanvasGroup->Object().ActiveSelf()) << "folded";
    EXPECT_EQ(entry.animController->_arrow->Transform().LocalRotation(), unturned);
  }
  const auto& current = *tab->Entries().back();
  EXPECT_EQ(current.Entry()->ActId->Id.Value(), act.ActId->Id.Value());
  EXPECT_TRUE(current.IsFullViewOpened());
  EXPECT_TRUE(current.animController->_fullItemCanvasGroup->Object().ActiveSelf());
  EXPECT_NE(current.animController->_arrow->Transform().LocalRotation(), unturned) << "the arrow turned down";
  EXPECT_NEAR(current.animController->Progress(), 1.0f / static_cast<float>(act.Goal), 1e-4f) << "its points";
  EXPECT_EQ(current.CurrentPointsText(), "1");
  EXPECT_FALSE(player.Sees("food to the people")) << "the claimed quest's row is gone";
  EXPECT_TRUE(player.Sees("Grow your army"));
  player.Picture("CampaignActTabAgain");
}

TEST_P(CampaignJourney, AClaimedActShowsItsRewardAndTheNextChapterStarts) {
  Player player = SignIn(GetParam());
  PassTheVillagesAct(player);
  FinishCurrentAct(player);
  const auto gold = Game::State().Inventory().Get("Gold");
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowCampaign");
  player.Wait(std::chrono::seconds(2));
  player.Tap("ActClaim");
  player.Wait(std::chrono::seconds(1));
  EXPECT_TRUE(player.Sees("Act completed!"));
  EXPECT_TRUE(player.Sees("Your reward"));
  EXPECT_EQ(Game::State().Inventory().Get("Gold"), gold + 500);
  player.Picture("CampaignActClaimShown");
  {
    // The act's banner holds its title and the act's name with as much room below them as above, no empty band.
    engine::Handle<engine::ui::Text> title;
    for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>())
      if (text->Object().ActiveInHierarchy() && text->GetText() == "Act completed!") title = text;
    ASSERT_TRUE(title);
    const auto banner = title->Object().Parent()->Parent();
    ASSERT_TRUE(banner);
    const auto texts = ShownTextsUnder(*banner);
    ASSERT_EQ(texts.size(), 2u) << "the title and the act's name";
    const Rect box = banner->Transform().WorldRect();
    const float above = box.Top() - DrawnRectOf(*texts.front()).Top(), below = DrawnRectOf(*texts.back()).y - box.y;
    EXPECT_LE(below, above * 1.5f + 2.0f) << "above the title " << above << ", below the act's name " << below;
  }
  player.Tap("CloseActClaim");
  player.Wait(std::chrono::seconds(2));
  EXPECT_FALSE(player.Sees("Act completed!"));

  // The chapter is done: the chapters show, the first one done, the second started.
  EXPECT_TRUE(player.Sees("The First Walls"));
  EXPECT_TRUE(player.Sees("Beyond the Gates"));
  EXPECT_TRUE(player.Sees("Chapter completed"));
  EXPECT_EQ(Game::State().Campaign().CurrentAct()->ChapterId.Value(), "2");
  player.Picture("CampaignChapterSelect");
  player.Tap("The First Walls");
  player.Wait(std::chrono::seconds(2));
  // While the current act is a chapter's first, the list stays at its top.
  player.Picture("CampaignChapterOneDone");
  EXPECT_TRUE(player.Sees("Chapter 1: The First Walls"));
  EXPECT_TRUE(player.Sees("A Place to Start"));
  // The act claimed a moment ago, shown folded out before, is claimed and folded like the others now.
  engine::Handle<CampaignActTab> acts;
  for (const auto& found : player.Stage().FindObjectsOfType<CampaignActTab>())
    if (found->Object().ActiveInHierarchy()) acts = found;
  ASSERT_TRUE(acts);
  ASSERT_EQ(acts->Entries().size(), 11u);
  for (const auto& entry : acts->Entries()) {
    SCOPED_TRACE(entry->ActName());
    EXPECT_TRUE(entry->IsClaimed());
    EXPECT_FALSE(entry->ShowClaimButton());
    EXPECT_FALSE(entry->IsFullViewOpened());
    EXPECT_FALSE(entry->animController->_fullItemCanvasGroup->Object().ActiveSelf());
    EXPECT_EQ(entry->animController->_arrow->Transform().LocalRotation(), engine::Quaternion{});
  }
}

// Opened before the campaign's state has come, the acts wait behind the loading panel, then fill.
TEST_P(CampaignJourney, TheActsWaitForTheCampaignBehindTheLoadingPanel) {
  Server().Delay("GetCampaignState");
  Player player = Launch(GetParam());
  player.WaitUntil(
      [&] {
        return player.CallsOf("GetCampaignState") > 0 && Game::HasState() &&
               Game::Manager().CurrentState() == GameState::City && !Game::Manager().SwitchInProcess();
      },
      std::chrono::seconds(60));
  player.Wait(std::chrono::seconds(3));
  ASSERT_FALSE(Game::State().Campaign().IsInited());
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowCampaign");
  player.Frames(kSettle);
  engine::Handle<CampaignActTab> tab;
  for (const auto& found : player.Stage().FindObjectsOfType<CampaignActTab>())
    if (found->Object().ActiveInHierarchy()) tab = found;
  ASSERT_TRUE(tab);
  EXPECT_TRUE(tab->Loading());
  EXPECT_FALSE(player.Sees("This chapter has no acts yet."));
  player.Picture("CampaignActTabLoading");
  Server().Release("GetCampaignState");
  player.FinishSignIn();
  player.Wait(std::chrono::seconds(2));
  EXPECT_FALSE(tab->Loading());
  EXPECT_TRUE(player.Sees("Friends Beyond the Walls"));
  EXPECT_EQ(tab->Entries().size(), 10u);
}

TEST_P(CampaignJourney, ARefusedClaimShowsTheServersReason) {
  Player player = SignIn(GetParam());
  FinishCurrentAct(player);
  Server().Refuse("ClaimCampaignAct", ErrorMessageId::NotEnoughItems);
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowCampaign");
  player.Wait(std::chrono::seconds(2));
  player.Tap("ActClaim");
  player.Wait(std::chrono::seconds(1));
  EXPECT_FALSE(player.Sees("Act completed!"));
  EXPECT_EQ(Game::State().Campaign().CurrentAct()->Status, CampaignItemStatus::CI_Completed);
  EXPECT_TRUE(player.Sees("Claim")) << "the entry stays as it was";
}

TEST_P(CampaignJourney, AQuestWhoseTargetCannotBePlacedGoesToTheKingdomMap) {
  Server().Refuse("GetNpcLocationForQuest", ErrorMessageId::InvalidRequest);
  Player player = OpenCampaign();
  player.Tap("Find");
  player.Wait(std::chrono::seconds(3));
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
}

// The quest to scout the wild lands leads to the lord's own orc camp beside the city, and spies that scout it there
// complete the quest.
TEST_P(CampaignJourney, TheScoutingQuestLeadsToTheOwnCampWhoseSpyingCompletesIt) {
  Player player = OpenCampaign();
  KingdomLocation camp;
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    const auto placed = world.KingdomOf(*owner).OwnPlacement(owner->Account.Id, KingdomCellObjectType::NPC_Orcs);
    ASSERT_TRUE(placed);
    camp = *placed;
  });
  player.Tap("Find");
  player.Wait(std::chrono::seconds(3));
  ASSERT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
  EXPECT_TRUE(player.Sees("X:" + std::to_string(camp.X) + " Y:" + std::to_string(camp.Y)))
      << "the map shows another place than the camp";

  ASSERT_TRUE(ChooseArmy::OpenSpy(camp));
  player.Frames(kSettle);
  player.Tap("All");
  player.Frames(2);
  player.Tap("March");
  player.Frames(kSettle);
  ASSERT_TRUE(WaitUntilHome(player));
  const auto& quests = Game::State().Campaign().CurrentAct()->ActiveQuests;
  const auto spying = std::ranges::find_if(quests, [](const Ref<CampaignQuestState>& quest) {
    return quest->Descriptor->QuestKind == static_cast<std::int32_t>(CampaignQuestKindEnum::Q_SpyNpc);
  });
  ASSERT_NE(spying, quests.end());
  EXPECT_EQ((*spying)->Status, CampaignItemStatus::CI_Completed) << "the camp's spying does not count";
}

TEST_P(CampaignJourney, AQuestsGoToOpensWhereTheQuestIsDone) {
  struct Case {
    const char* button;
    const char* tab;
  };
  for (const Case& go : {Case{"Train", "Troops"}, Case{"Research", "ResearchCategoriesTab"}}) {
    SCOPED_TRACE(go.button);
    Player player = OpenCampaign();
    player.Tap(go.button);
    player.Wait(std::chrono::seconds(2));
    auto* window = dynamic_cast<GenericWindow*>(player.Screens()->GetCurrentController());
    const auto tab = window ? window->GetCurrentTab() : engine::Handle<Tab>();
    ASSERT_TRUE(tab);
    EXPECT_NE(tab->ClassName().find(go.tab), std::string::npos) << tab->ClassName();
  }
  // A building's quest starts its tour outside the tutorial: the screens close and the arrow shows the way.
  Player player = OpenCampaign();
  player.Tap("Go");
  player.Wait(std::chrono::seconds(3));
  EXPECT_EQ(player.Screens()->GetCurrentController(), nullptr);
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  EXPECT_TRUE(arrow && arrow->IsVisible());
  player.Picture("CampaignQuestTour");
}

ORBISK_JOURNEY_KINDS(CampaignJourney);

}  // namespace
}  // namespace orbisk::journeys
