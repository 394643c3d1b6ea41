// The daily quests: a personal quest started, its timer sped up with a card and its reward collected, a collect the
// server refuses that puts the row back, the alliance and premium tabs without alliance and without VIP, a VIP level
// that finishes quests at once, the same tabs inside the quests window, and the list made anew at midnight.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "gamedata/time_source.h"
#include "journeys/home_city.h"
#include "journeys/inventory_counts.h"
#include "journeys/quest_line.h"
#include "journeys/support/journey.h"
#include "journeys/support/text_fit.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "sandbox/inventory.h"
#include "screens/alliance/alliance_create_tab.h"
#include "screens/hud/quest_line_text.h"
#include "screens/quests/daily_quests_tab.h"
#include "state/client_daily_quests_manager.h"
#include "state/client_inventory.h"
#include "state/client_quests_manager.h"
#include "state/client_vip_status_manager.h"
#include "state/player_state.h"
#include "ui/theme/theme.h"
#include "ui/ui_manager.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kSettle = 12;

class DailyQuestsJourney : public Journey {
 protected:
  // The daily quests' window, on the personal quests, from the button at the end of the HUD's quest line.
  static void OpenDailyQuests(Player& player) {
    player.Tap("OpenDailyQuests");
    player.Frames(kSettle);
    ASSERT_TRUE(player.Sees("Personal"));
  }
  // The quests window on its daily tab, from the HUD's quest line and the tab bar.
  static void OpenQuestsWindowsDailyTab(Player& player) {
    const auto& recommended = Game::State().Quests().RecommendedQuest();
    ASSERT_TRUE(recommended);
    HoldQuestLineOnRecommended(player);
    player.Tap(DataFormatEx::ToNoBreakSpaces(HudQuestText(*recommended)));
    player.Frames(kSettle);
    player.Tap("Daily quests");
    player.Frames(kSettle);
  }
  static Ref<DailyQuestInfo> FirstOf(DailyQuestKind kind, DailyQuestState state) {
    for (const auto& quest : Game::State().DailyQuests().GetDailyQuests(kind))
      if (quest->QuestState == state) return quest;
    return nullptr;
  }
  static std::string NameOf(const Ref<DailyQuestInfo>& quest) {
    return LocalizationTerms::Get(quest->LocalizationKey.Value());
  }
};

TEST_P(DailyQuestsJourney, APersonalQuestIsStartedSpedUpAndCollected) {
  Player player = Enter();
  OpenDailyQuests(player);
  const auto quest = FirstOf(DailyQuestKind::UserQuest, DailyQuestState::QuestAvailableState);
  ASSERT_TRUE(quest);
  const std::string name = NameOf(quest);
  ASSERT_TRUE(player.Sees(name));
  player.Picture("DailyQuestsPersonal");
  player.TapBeside(name, "DailyQuestReward");
  player.Frames(kSettle);
  player.Picture("DailyQuestsReward");
  player.TapBeside(name, "StartDailyQuest");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("StartDailyQuest"), 1);
  EXPECT_TRUE(player.Sees("Speed up"));
  // The other personal quests wait while this one runs.
  player.Picture("DailyQuestsRunning");
  // A card of five minutes finishes the first quest's minute.
  OnServer(Server(), player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
    InventoryItems changed;
    sandbox::ChangeInventory(owner, "CardTimeBoost_5m", 1, DateTime(), changed);
    pushes.Push<sandbox::push::InventoryChanged>(changed);
  });
  player.TapBeside(name, "BoostDailyQuest");
  player.Frames(kSettle);
  player.Picture("DailyQuestsBoost");
  player.TapBeside("Speed-up 5 minutes", "Use");
  player.Frames(kSettle);
  player.Wait(2s);
  Server().Tick();
  player.Frames(kSettle);
  // The shop goes back to the quests once the timer it served has ended.
  if (!player.Sees(name)) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
  EXPECT_EQ(player.CallsOf("BoostTimer"), 1);
  EXPECT_TRUE(player.Sees("Collect"));
  const std::uint64_t before = Game::State().Inventory().Get("Wood") + Game::State().Inventory().Get("Food") +
                               Game::State().Inventory().Get("Stone") + Game::State().Inventory().Get("Iron");
  player.TapBeside(name, "CollectDailyQuest");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees(name)) << "a collected quest leaves the list";
  const std::uint64_t after = Game::State().Inventory().Get("Wood") + Game::State().Inventory().Get("Food") +
                              Game::State().Inventory().Get("Stone") + Game::State().Inventory().Get("Iron");
  EXPECT_GT(after, before);
}

// A quest started in the quests window's daily tab that ends while it is closed stands first in the daily quests'
// window, within the list's view and with its Collect to tap, where it lay above the view, behind the tabs.
TEST_P(DailyQuestsJourney, AQuestEndedWhileTheWindowWasClosedIsCollectedFromTheList) {
  Player player = Enter();
  OpenQuestsWindowsDailyTab(player);
  const auto quest = FirstOf(DailyQuestKind::UserQuest, DailyQuestState::QuestAvailableState);
  ASSERT_TRUE(quest);
  const std::string name = NameOf(quest);
  player.TapBeside(name, "StartDailyQuest");
  player.Frames(kSettle);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  Clock().Advance(TimeSpan::FromMinutes(2).Ticks());
  Server().Tick();
  player.Frames(kSettle);
  OpenDailyQuests(player);
  player.Picture("DailyQuestsEndedWhileClosed");
  player.TapBeside(name, "CollectDailyQuest");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("CollectDailyQuest"), 1);
  EXPECT_FALSE(player.Sees(name)) << "a collected quest leaves the list";
}

TEST_P(DailyQuestsJourney, ARefusedCollectPutsTheRowBack) {
  Player player = Enter();
  OpenDailyQuests(player);
  const auto quest = FirstOf(DailyQuestKind::UserQuest, DailyQuestState::QuestAvailableState);
  ASSERT_TRUE(quest);
  const std::string name = NameOf(quest);
  player.TapBeside(name, "StartDailyQuest");
  player.Frames(kSettle);
  Clock().Advance(TimeSpan::FromMinutes(2).Ticks());
  Server().Tick();
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Collect"));
  Server().Refuse("CollectDailyQuest", ErrorMessageId::InvalidQuestState);
  player.TapBeside(name, "CollectDailyQuest");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The quest cannot do that now."));
  player.Tap("Ok");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees(name)) << "the row is back";
  EXPECT_TRUE(player.Sees("Collect"));
}

// A finished quest waits to be collected: the daily quests' button in the HUD counts it and the quests still to start,
// each number whole inside its own badge, the two badges at two corners of the button with clear space between them
// (side by side, "1" and "7" read as one "17").
TEST_P(DailyQuestsJourney, TheDailyButtonsCountsSitInTheirBadges) {
  Player player = Enter();
  OpenDailyQuests(player);
  const auto quest = FirstOf(DailyQuestKind::UserQuest, DailyQuestState::QuestAvailableState);
  ASSERT_TRUE(quest);
  player.TapBeside(NameOf(quest), "StartDailyQuest");
  player.Frames(kSettle);
  Clock().Advance(TimeSpan::FromMinutes(2).Ticks());
  Server().Tick();
  player.Frames(kSettle);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  engine::Handle<engine::SceneObject> button;
  for (const auto& kit : player.Stage().FindObjectsOfType<KitButton>())
    if (kit->Object().ActiveInHierarchy() && kit->Object().Name() == "OpenDailyQuests") button = kit->ObjectHandle();
  ASSERT_TRUE(button);
  int counts = 0;
  for (const auto& label : button->GetComponentsInChildren<engine::ui::Text>()) {
    if (!label->Object().ActiveInHierarchy() || label->GetText().empty()) continue;
    ++counts;
    SCOPED_TRACE(label->GetText());
    ExpectTextKeepsToItsBox(*label, "the number keeps to its line");
    ExpectWithinTheHeightOf(label->Object().Transform().WorldRect(), label->Object().Parent()->Transform().WorldRect(),
                            "the line keeps inside its badge");
  }
  EXPECT_EQ(counts, 2) << "the finished quest and those still to start";
  std::vector<Rect> badges;
  for (const auto& badge : button->GetComponentsInChildren<Badge>())
    if (badge->Object().ActiveInHierarchy()) badges.push_back(badge->Object().Transform().WorldRect());
  ASSERT_EQ(badges.size(), 2u);
  const float apart = std::max({badges[1].x - badges[0].Right(), badges[0].x - badges[1].Right(),
                                badges[1].y - badges[0].Top(), badges[0].y - badges[1].Top()});
  EXPECT_GE(apart, Theme::Gap("s")) << "the two counts stand apart";
  player.Picture("DailyQuestsButtonCounts");
}

// Outside an alliance its quests' tab gives the way to one: the alliances' window, at its founding, beside the list of
// alliances to join.
TEST_P(DailyQuestsJourney, OutsideAnAllianceItsQuestsLeadToTheAlliancesWindow) {
  Player player = Enter();
  OpenDailyQuests(player);
  player.Tap("Alliance");
  player.Frames(kSettle);
  player.Tap("Join an alliance");
  player.Frames(kSettle);
  const auto founding = player.Stage().FindObjectOfType<Alliance_CreateTab>();
  EXPECT_TRUE(founding && founding->Object().ActiveInHierarchy()) << "the alliances' window at its founding";
  EXPECT_TRUE(player.Sees("Alliances")) << "with the list of alliances to join beside it";
}

TEST_P(DailyQuestsJourney, NoAllianceAndNoVipShowWhy) {
  Player player = Enter();
  OpenDailyQuests(player);
  player.Tap("Alliance");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Alliance quests are for members of an alliance."));
  player.Picture("DailyQuestsNoAlliance");
  player.Tap("Premium");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Premium quests come with an active VIP status."));
  player.Picture("DailyQuestsNoVip");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  // The quests window's daily tab hosts the same three, reached from the HUD's quest line and the tab bar.
  OpenQuestsWindowsDailyTab(player);
  EXPECT_TRUE(player.Sees("New quests in"));
  // The personal quests still to start are counted in the button's corner, on a plate of a count's size, where the
  // plate stood as tall as the button against its very edge.
  engine::Handle<engine::SceneObject> personal;
  for (const auto& kit : player.Stage().FindObjectsOfType<KitButton>())
    if (kit->Object().ActiveInHierarchy() && kit->Object().Name() == "DailyPersonal") personal = kit->ObjectHandle();
  ASSERT_TRUE(personal);
  const Rect face = personal->Transform().WorldRect();
  const float unit = face.width / personal->Transform().LocalRect().width;
  int plates = 0;
  for (const auto& label : personal->GetComponentsInChildren<engine::ui::Text>()) {
    if (!label->Object().ActiveInHierarchy() || label->GetText().empty() || label->GetText() == "Personal") continue;
    ++plates;
    const Rect plate = label->Object().Parent()->Transform().WorldRect();
    EXPECT_LE(plate.height, 0.7f * face.height) << "the plate of " << label->GetText();
    EXPECT_LE(plate.Right(), face.Right() - 4 * unit) << "the plate of " << label->GetText();
  }
  EXPECT_GE(plates, 1);
  player.Picture("QuestsUnionTab");
  player.Tap("DailyPremium");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Premium quests come with an active VIP status."));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  // Reopened from the menu, the window comes back to the daily quests.
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowCampaign");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("New quests in"));
}

TEST_P(DailyQuestsJourney, AVipLevelFinishesQuestsAtOnceAndTheRefreshCardBringsNewOnes) {
  Player player = Enter();
  // The VIP status at level 5 (points from a card), made active with a day's time.
  SetCounts(Server(), player, {{"CardVipPoints_10K", 1}, {"CardVipTime_1d", 1}});
  player.Screens()->GetTab(WindowId::VipStatusInfo, 0)->Open();
  player.Frames(kSettle);
  player.Tap("GetPoints");
  player.Frames(kSettle);
  player.Tap("Use");
  player.Frames(kSettle);
  player.Tap("CloseVipLevelUp");
  player.Frames(kSettle);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("ActivateVIPStatus");
  player.Frames(kSettle);
  player.Tap("Use");
  player.Frames(kSettle);
  ASSERT_TRUE(Game::State().VipStatusManager().VipStatusIsActive());
  ASSERT_GE(Game::State().VipStatusManager().GetState()->VipLevel, 4u);
  player.Screens()->CloseAll();
  player.Frames(kSettle);

  // Every personal quest of the day is done the moment it starts, and collected.
  OpenDailyQuests(player);
  int collected = 0;
  for (auto quest = FirstOf(DailyQuestKind::UserQuest, DailyQuestState::QuestAvailableState); quest && collected < 8;
       quest = FirstOf(DailyQuestKind::UserQuest, DailyQuestState::QuestAvailableState)) {
    const std::string name = NameOf(quest);
    ASSERT_TRUE(player.Sees(name));
    player.TapBeside(name, "StartDailyQuest");
    player.Frames(kSettle);
    EXPECT_FALSE(player.Sees("Speed up")) << "no timer runs for " << name;
    if (collected == 0) player.Picture("DailyQuestsFinishedAtOnce");
    player.TapBeside(name, "CollectDailyQuest");
    player.Frames(kSettle);
    EXPECT_FALSE(player.Sees(name));
    ++collected;
  }
  EXPECT_EQ(collected, 5);
  EXPECT_EQ(player.CallsOf("StartDailyQuest"), 5);
  EXPECT_EQ(player.CallsOf("BoostTimer"), 0);

  // None is left: the refresh card is offered, bought for gold and used at once.
  ASSERT_TRUE(player.Sees("No quests of this kind are left today."));
  EXPECT_TRUE(player.Sees("New daily quests"));
  player.Picture("DailyQuestsRefreshCard");
  player.TapBeside("Draws new daily quests.", "Buy");
  player.Frames(kSettle);
  player.Wait(std::chrono::seconds(1));
  const auto fresh = FirstOf(DailyQuestKind::UserQuest, DailyQuestState::QuestAvailableState);
  ASSERT_TRUE(fresh) << "the card brings new personal quests";
  EXPECT_TRUE(player.Sees(NameOf(fresh)));
  EXPECT_FALSE(player.Sees("No quests of this kind are left today."));
  player.Picture("DailyQuestsRefreshed");
}

TEST_P(DailyQuestsJourney, MidnightBringsTheNextDaysQuests) {
  Player player = Enter();
  OpenDailyQuests(player);
  const auto quest = FirstOf(DailyQuestKind::UserQuest, DailyQuestState::QuestAvailableState);
  ASSERT_TRUE(quest);
  const std::string id(quest->QuestId->Id.Value());
  const std::int64_t reset = Game::State().DailyQuests().ResetTime();
  Clock().Advance(reset - Game::TimeSource().Now().Ticks() + TimeSpan::FromSeconds(1).Ticks());
  Server().Tick();
  player.Frames(kSettle);
  const auto fresh = FirstOf(DailyQuestKind::UserQuest, DailyQuestState::QuestAvailableState);
  ASSERT_TRUE(fresh);
  EXPECT_NE(std::string(fresh->QuestId->Id.Value()), id) << "a new day's list";
  EXPECT_GT(Game::State().DailyQuests().ResetTime(), reset);
  EXPECT_TRUE(player.Sees(NameOf(fresh)));
}

ORBISK_JOURNEY_KINDS(DailyQuestsJourney);

}  // namespace
}  // namespace orbisk::journeys
