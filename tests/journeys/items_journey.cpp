// The item shop and the academy, played over a signed-in client: a building timer sped up with a card, a card that
// cannot be paid for, the shop's kinds, a research that lights the next line, quick switches between groups, and the
// wheel over the trees of cards.
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"
#include "engine/text/text_layout.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "journeys/inventory_counts.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "model/format/timer_format.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "screens/research/research_tree_tab.h"
#include "screens/shop/buy_card_content.h"
#include "screens/shop/purchase_shop_items_tab.h"
#include "state/client_boosters_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/lists/tree_connection_view.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::journeys {
namespace {

class ItemsJourney : public Journey {
 protected:
  static constexpr int kSettle = 12;

  Player Start() {
    Player player = SignIn(GetParam());
    player.ShowTestUi();
    player.Frames(2);
    return player;
  }

  void SetCounts(Player& player, const ItemCounts& counts) { journeys::SetCounts(Server(), player, counts); }

  // A build timer of `seconds` in the sandbox, told to the client as the server tells a new timer.
  TimerId StartBuildTimer(Player& player, std::int64_t seconds) {
    Ref<TimerInfo> timer;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      sandbox::Outbox unsent;
      timer = world.Timers().Start(*owner, TimerKind::BuildTimer, world.Now(), TimeSpan::FromSeconds(seconds), unsent);
    });
    Server().Push<sandbox::push::TimerAdded>(*timer);
    player.Frames(2);
    return *timer->Id;
  }

  static std::int64_t FinishOf(const TimerId& id) { return Game::Timers().GetTimerInfo(id)->FinishTime; }

  // Two hours of building, two 15-minute cards and none shorter, and the shop open on the timer.
  TimerId OpenSpeedUpsForABuilding(Player& player) {
    SetCounts(player, {{"CardTimeBoost_1m", 0}, {"CardTimeBoost_5m", 0}, {"CardTimeBoost_15m", 2}});
    TimerId timer = StartBuildTimer(player, 7200);
    EXPECT_TRUE(OpenItemShop(timer));
    player.Frames(kSettle);
    return timer;
  }

  static engine::Handle<PurchaseShopItemsTab> ShopTab(Player& player) {
    return engine::HandleCast<PurchaseShopItemsTab>(player.Screens()->GetTab(WindowId::PurchaseShopItems, 0));
  }

  static std::vector<std::string> ListedIds(const PurchaseShopItemsTab& tab) {
    std::vector<std::string> ids;
    for (const auto& article : tab.Listed()) ids.emplace_back(article->Id.Value());
    return ids;
  }

  static Ref<InventoryItem> Needed(const std::string& id, std::uint64_t count) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id;
    item->Count = count;
    return item;
  }
};

TEST_P(ItemsJourney, ACardFromTheShopSpeedsUpABuildingTimer) {
  Player player = Start();
  const TimerId timer = OpenSpeedUpsForABuilding(player);
  const std::int64_t before = FinishOf(timer);
  EXPECT_TRUE(player.Sees("Speed-ups"));
  EXPECT_TRUE(player.Sees("Building"));
  EXPECT_TRUE(player.Sees("Speed-up 15 minutes"));
  player.Picture("SpeedUpsForABuilding");
  player.Tap("Use");
  player.Frames(4);
  EXPECT_EQ(before - FinishOf(timer), TimeSpan::FromMinutes(15).Ticks());
  EXPECT_EQ(Game::State().Inventory().Get("CardTimeBoost_15m"), 1u);
  EXPECT_GT(player.CallsOf("BoostTimer"), 0);
}

// The timer at the top of the speed-ups counts down while the window stays open, as the HUD's does, where it kept
// the time left at the window's opening.
TEST_P(ItemsJourney, TheSpeedUpsTimerCountsDownWhileTheWindowIsOpen) {
  Player player = Start();
  const TimerId timer = OpenSpeedUpsForABuilding(player);
  const std::string opened = DataFormatEx::ToTimerStr(timer);
  EXPECT_TRUE(player.Sees(opened));
  player.Wait(std::chrono::seconds(5));
  const std::string now = DataFormatEx::ToTimerStr(timer);
  ASSERT_NE(now, opened);
  EXPECT_TRUE(player.Sees(now)) << "the window still shows " << opened;
  EXPECT_FALSE(player.Sees(opened));
}

TEST_P(ItemsJourney, ARefusedSpeedUpShowsItsErrorAndChangesNothing) {
  Player player = Start();
  const TimerId timer = OpenSpeedUpsForABuilding(player);
  const std::int64_t before = FinishOf(timer);
  Server().Refuse("BoostTimer", ErrorMessageId::CannotApplyItem);
  player.Tap("Use");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("This item cannot be used now."));
  EXPECT_EQ(FinishOf(timer), before);
  EXPECT_EQ(Game::State().Inventory().Get("CardTimeBoost_15m"), 2u);
}

// Each booster used rebuilds the category's list, which must not add a listener each time; the running booster's row
// comes first.
TEST_P(ItemsJourney, TheBoostersOfACategoryListenOnceHoweverOftenTheyAreListedAgain) {
  Player player = Start();
  SetCounts(player, {{"Booster1", 3}});
  auto& boosters = Game::State().Boosters();
  const std::size_t listeners = boosters.MarkerListenerCount();
  ASSERT_TRUE(OpenItemShop(BoostKind::BuildingSpeedPercent));
  player.Frames(kSettle);
  const std::size_t showing = boosters.MarkerListenerCount();
  EXPECT_EQ(showing, listeners + 1);
  for (int use = 0; use < 3; ++use) {
    player.Tap("Use");
    player.Frames(kSettle);
    EXPECT_EQ(boosters.MarkerListenerCount(), showing) << "after use " << use + 1;
  }
  EXPECT_TRUE(boosters.GetActiveBooster(BoostKind::BuildingSpeedPercent));
  EXPECT_EQ(Game::State().Inventory().Get("Booster1"), 0u);
  player.Picture("ItemShopBoosterRunning");
  player.Screens()->CloseAll();
  player.Frames(kSettle);
  EXPECT_EQ(boosters.MarkerListenerCount(), listeners);
}

// A required item leaves the list only when that very item reaches its count: a pack of the same kind does not stand
// in for it. Once nothing is missing the shop closes.
TEST_P(ItemsJourney, ARequirementIsMetOnlyByItsOwnItem) {
  Player player = Start();
  SetCounts(player, {{"FragmentGem", 0}, {"FragmentGem_10", 0}, {"Wood", 0}});
  ASSERT_TRUE(OpenItemShop(MissingItems{Needed("FragmentGem", 20), Needed("Wood", 5000)}));
  player.Frames(kSettle);
  auto tab = ShopTab(player);
  ASSERT_TRUE(tab);
  const auto offersFragments = [&] {
    const auto ids = ListedIds(*tab);
    return std::ranges::find(ids, "FragmentGem_10") != ids.end();
  };
  EXPECT_TRUE(tab->ShowRequirementsPanel());
  EXPECT_TRUE(offersFragments());
  player.Picture("ItemShopRequirements");

  SetCounts(player, {{"FragmentGem_10", 50}});
  player.Frames(kSettle);
  EXPECT_TRUE(offersFragments());

  SetCounts(player, {{"FragmentGem", 20}});
  player.Frames(kSettle);
  EXPECT_FALSE(offersFragments());
  ASSERT_FALSE(tab->Listed().empty());
  for (const auto& id : ListedIds(*tab)) EXPECT_TRUE(id.starts_with("CardWood")) << id;

  SetCounts(player, {{"Wood", 5000}});
  player.Frames(kSettle);
  EXPECT_FALSE(tab->IsActive());
}

TEST_P(ItemsJourney, AMissingCardCannotBeBoughtWithoutGoldAndTheRefusalShows) {
  Player player = Start();
  SetCounts(player, {{"Gold", 100}});
  int bought = 0;
  player.Screens()->OpenPopup(PopupId::BuyCardPopup, BuyCardContent::Data{.itemKind = ItemKind::CardChangeHero,
                                                                          .OnBuyAction = [&] { ++bought; }});
  player.Frames(kSettle);
  player.Picture("BuyCardWithoutGold");
  EXPECT_TRUE(player.Sees("New hero"));
  player.Tap("Buy");
  player.Frames(kSettle);
  EXPECT_EQ(bought, 0);
  EXPECT_TRUE(player.Sees("Not enough gold"));
  EXPECT_EQ(Game::State().Inventory().Get("CardChangeHero"), 0u);
  EXPECT_EQ(Game::State().Inventory().Get("Gold"), 100u);
}

TEST_P(ItemsJourney, TheShopListsEachKindUnderItsTitle) {
  Player player = Start();
  ASSERT_TRUE(OpenItemShop(ResourceType::Food));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Resources"));
  EXPECT_TRUE(player.Sees(" food"));
  player.Picture("ItemShopFood");
  EXPECT_FALSE(player.Sees("wood"));

  ASSERT_TRUE(OpenItemShop(BoostKind::BuildingSpeedPercent));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Building speed"));
  player.Picture("ItemShopBoosters");

  ASSERT_TRUE(OpenItemShop(ShopKind::Xp));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Hero experience"));
  player.Picture("ItemShopExperience");
}

TEST_P(ItemsJourney, AFinishedResearchLightsTheLineToTheNext) {
  Player player = Start();
  auto* manager = player.Screens();
  auto tree = engine::HandleCast<ResearchTreeTab>(manager->GetTab(WindowId::ResearchCards, 0));
  ASSERT_TRUE(tree);
  tree->Open(ResearchVisualGroup::Economy);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Food production speed"));
  ASSERT_EQ(tree->Cards.size(), tree->Descriptors().size());
  ASSERT_GE(tree->Cards.size(), 2u);
  const auto& second = tree->Cards[1];
  ASSERT_TRUE(second->InConnection());
  EXPECT_FALSE(second->InConnection()->IsSatisfied());

  ResearchChangedNotification finished;
  finished.ResearchInfo = MakeRef<ResearchInfo>();
  finished.ResearchInfo->Research = MakeRef<ResearchWithLevel>();
  finished.ResearchInfo->Research->ResearchId = std::string("Tech200");
  finished.ResearchInfo->Research->Level = 1;
  finished.ResearchInfo->State = ResearchState::ResearchNormal;
  finished.ResearchAction = ResearchAction::ResearchFinished;
  Server().Push<sandbox::push::ResearchChanged>(finished);
  player.Frames(4);
  EXPECT_TRUE(second->InConnection()->IsSatisfied());
  EXPECT_TRUE(player.Sees("1/10"));
  player.Picture("ResearchTreeLit");
}

// A research that opens a tier of troops gives no boost: its card shows the troop it opens, where the boost's
// picture stood, rather than its group's.
TEST_P(ItemsJourney, ATierResearchsCardShowsItsOwnPicture) {
  Player player = Start();
  auto tree = engine::HandleCast<ResearchTreeTab>(player.Screens()->GetTab(WindowId::ResearchCards, 0));
  ASSERT_TRUE(tree);
  tree->Open(ResearchVisualGroup::MilitaryUpgrade);
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Tier 3 training"));
  ASSERT_FALSE(tree->Cards.empty());
  const auto& tier = tree->Cards.front();
  ASSERT_TRUE(tier->ResearchDescriptor);
  EXPECT_TRUE(tier->Icon());
  EXPECT_EQ(tier->Icon(), WidgetServices::Icons().LoadIcon(*tier->ResearchDescriptor));
  player.Picture("ResearchTreeTiers");
}

// The tree's card names start on one line under the cards' pictures, a one-line name as high as the first line of a
// two-line one: a one-line name sat half a line lower, at the middle of the two lines' place.
TEST_P(ItemsJourney, TheResearchTreesNamesStartOnOneLine) {
  Player player = Start();
  auto tree = engine::HandleCast<ResearchTreeTab>(player.Screens()->GetTab(WindowId::ResearchCards, 0));
  ASSERT_TRUE(tree);
  tree->Open(ResearchVisualGroup::Economy);
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Building speed"));
  std::set<int> lineCounts;
  std::optional<float> firstGap;
  for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (text->Object().Name() != "CardName" || !text->Object().ActiveInHierarchy()) continue;
    const auto layout = text->CurrentLayout();
    ASSERT_TRUE(layout) << text->GetText();
    lineCounts.insert(layout->LineCount());
    // From the top of the name's box down to the top of its first line (layout coordinates are y up).
    const float gap = layout->BoxSize().y - layout->Extent().Max().y;
    if (!firstGap) firstGap = gap;
    EXPECT_NEAR(gap, *firstGap, 0.5f) << "\"" << text->GetText() << "\" starts lower or higher than the others";
  }
  EXPECT_EQ(lineCounts, (std::set<int>{1, 2})) << "the tree shows one-line and two-line names";
  player.Picture("ResearchTreeNames");
}

TEST_P(ItemsJourney, SwitchingGroupsQuicklyShowsOnlyTheLastGroup) {
  Player player = Start();
  auto* manager = player.Screens();
  auto categories = manager->GetTab(WindowId::Academy, 1);
  categories->Open();
  player.Frames(kSettle);
  player.Picture("AcademyGroups");
  for (const char* group : {"Economy", "Military", "Espionage", "Invaders"}) {
    player.Tap(group);
    player.Frame();
    player.Press(engine::keys::kEscape);
    player.Frames(3);
  }
  player.Tap("Military");
  player.Frames(kSettle);
  auto tree = engine::HandleCast<ResearchTreeTab>(manager->GetTab(WindowId::ResearchCards, 0));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->Category(), ResearchVisualGroup::Military);
  ASSERT_EQ(tree->Cards.size(), tree->Descriptors().size());
  for (const auto& card : tree->Cards) {
    EXPECT_EQ(card->ResearchDescriptor->VisualGroup, ResearchVisualGroup::Military);
  }
  EXPECT_TRUE(player.Sees("Training speed")) << "the research bears its bonus's name, as the shop and profile do";
  EXPECT_FALSE(player.Sees("Train speed"));
  EXPECT_FALSE(player.Sees("Food production speed"));
}

// A tree of cards stands in its scrolled area as one piece, under which its cards lie; a notch of the wheel moves it by
// rows of cards, as it moves a list, where it crept by a sliver of a card.
TEST_P(ItemsJourney, AWheelNotchMovesATreeOfCardsByRows) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the wheel is the PC's";
  Player player = Start();
  auto* manager = player.Screens();
  // Where a shown text stands on the screen, in pixels from the bottom left; none when it is not shown.
  auto where = [&](const std::string& text) -> std::optional<Vector2> {
    const auto texts = ScreenReader(player.Stage()).Texts();
    const auto found = std::ranges::find(texts, text, &ShownText::text);
    if (found == texts.end()) return std::nullopt;
    return found->screen.Center();
  };
  struct Tree {
    std::function<void()> open;
    // The first cards of two rows that follow each other, and a card further down that stays shown.
    std::string upper, lower, watched;
  };
  const Tree trees[] = {
      {[&] {
         auto tree = engine::HandleCast<ResearchTreeTab>(manager->GetTab(WindowId::ResearchCards, 0));
         ASSERT_TRUE(tree);
         tree->Open(ResearchVisualGroup::Military);
       },
       "Training speed", "Infantry attack", "March speed"},
      {[&] { manager->GetTab(WindowId::HeroHouseWide, 1)->Open(); }, "Onslaught", "Master builder", "Forced march"},
  };
  for (const auto& tree : trees) {
    SCOPED_TRACE(tree.upper);
    tree.open();
    player.Frames(kSettle);
    const auto upper = where(tree.upper), lower = where(tree.lower), watched = where(tree.watched);
    ASSERT_TRUE(upper && lower && watched);
    const float row = upper->y - lower->y;
    ASSERT_GT(row, 0);
    engine::InputInjector(player.Stage()).Wheel(*watched, {0, -1});
    player.Frames(kSettle);
    const auto after = where(tree.watched);
    ASSERT_TRUE(after);
    EXPECT_GE(after->y - watched->y, row) << "a notch moved the tree by " << after->y - watched->y << " pixels";
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
}

ORBISK_JOURNEY_KINDS(ItemsJourney);

}  // namespace
}  // namespace orbisk::journeys
