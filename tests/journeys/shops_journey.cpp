// The boosters shop, played from the city: the boost kinds with the running ones first, a kind opened on its cards,
// a booster bought and used, a stronger one that asks before it replaces the running one (declined: nothing is sent;
// accepted: it runs), and the row of the running kind moving to the top with its time. Then the item store's lists
// by category, from the items window's Store tab, where a chest opens its contents and a materials chest opens none.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/atlas/async_sprite.h"
#include "core/rect.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "journeys/inventory_counts.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "journeys/support/text_fit.h"
#include "protocol/city/item_id.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "screens/shop/boosters_shop_categories_tab.h"
#include "screens/shop/free_shield_popup.h"
#include "screens/shop/item_store_tabs.h"
#include "state/client_boosters_manager.h"
#include "state/client_free_shield_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

class ShopsJourney : public Journey {
 protected:
  static constexpr int kSettle = 12;

  void SetCounts(Player& player, const ItemCounts& counts) { journeys::SetCounts(Server(), player, counts); }

  static engine::Handle<BoostersShopCategoriesTab> ShopTab(Player& player) {
    return engine::HandleCast<BoostersShopCategoriesTab>(player.Screens()->GetTab(WindowId::BoostersShopCategories, 0));
  }

  // Units left empty between the opened kind's last card and the next kind's head below it.
  static float GapBelowTheCards(Player& player) {
    const auto rows = player.Stage().FindObjectsOfType<BoostersShopCategoriesItem>();
    for (const auto& row : rows) {
      if (!row->Object().ActiveInHierarchy() || !row->CategoryIsOpened()) continue;
      const Rect outer = row->Object().Transform().WorldRect();
      const float unit = outer.width / row->Object().Transform().LocalRect().width;
      float lowest = outer.Top();
      for (const auto& card : row->Object().GetComponentsInChildren<GenericItemWidget>())
        if (card->Object().ActiveInHierarchy()) lowest = std::min(lowest, card->Object().Transform().WorldRect().y);
      // The next kind's head below it, where the list placed it.
      float next = -1e9f;
      for (const auto& other : rows)
        if (other->Object().ActiveInHierarchy() && other.Get() != row.Get() &&
            other->Object().Transform().WorldRect().Top() <= outer.y + 0.5f)
          next = std::max(next, other->Object().Transform().WorldRect().Top());
      if (next < -1e8f) next = outer.y;
      return (lowest - next) / unit;
    }
    ADD_FAILURE() << "no opened kind";
    return 0.0f;
  }

  Player OpenShop() {
    Player player = Enter();
    SetCounts(player, {{"Gold", 5000}});
    player.Tap("Boosters");
    player.Frames(kSettle);
    return player;
  }
  // The first shown text that holds every one of `parts`; empty, failing the journey, when none does.
  static std::string ShownWith(Player& player, const std::vector<std::string>& parts) {
    for (const auto& line : player.Screen()) {
      if (std::ranges::all_of(parts, [&](const std::string& part) { return line.find(part) != std::string::npos; }))
        return line;
    }
    ADD_FAILURE() << "nothing shown holds " << parts.front();
    return {};
  }

  static BoostKind Running(BoostKind kind, std::string_view booster) {
    const auto card = Game::State().Boosters().GetActiveBooster(kind);
    EXPECT_TRUE(card && card->BoosterId.Value() == booster) << booster;
    return kind;
  }
};

// Every text of the running kind's head, its time too, stands inside the head's picture, which lies the look's small
// gap in from the head's edges, with that gap again to the picture's border.
void ExpectRunningHeadKeepsInsideItsPicture(Player& player) {
  constexpr float kSmallGap = 16;
  for (const auto& label : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (!label->Object().ActiveInHierarchy() || label->GetText() != "60m") continue;
    const auto head = label->GetComponentInParent<KitButton>();
    ASSERT_TRUE(head);
    const Rect face = head->Object().Transform().WorldRect();
    const float unit = face.width / head->Object().Transform().LocalRect().width;
    int texts = 0;
    for (const auto& text : head->Object().GetComponentsInChildren<engine::ui::Text>()) {
      if (!text->Object().ActiveInHierarchy() || text->GetText().empty()) continue;
      ++texts;
      ExpectInsideWithRoom(DrawnRectOf(*text), face, 2 * kSmallGap * unit, text->GetText());
    }
    EXPECT_GE(texts, 4) << "the name, what it does, that it runs and its time";
    return;
  }
  ADD_FAILURE() << "no running time shown";
}

// The opened kind's cards stand as tall as what they show: their picture, texts and buttons fill each card's height
// but for the card's small padding above and below.
void ExpectTheCardsAsTallAsWhatTheyShow(Player& player) {
  constexpr float kSmallGap = 16;
  int cards = 0;
  for (const auto& card : player.Stage().FindObjectsOfType<GenericItemWidget>()) {
    if (!card->Object().ActiveInHierarchy() || !card->GetComponentInParent<BoostersShopCategoriesItem>()) continue;
    const Rect outer = card->Object().Transform().WorldRect();
    const float unit = outer.height / card->Object().Transform().LocalRect().height;
    float top = outer.y, bottom = outer.Top();
    const auto take = [&](const Rect& part) {
      top = std::max(top, part.Top());
      bottom = std::min(bottom, part.y);
    };
    for (const auto& text : card->Object().GetComponentsInChildren<engine::ui::Text>())
      if (text->Object().ActiveInHierarchy() && !text->GetText().empty()) take(DrawnRectOf(*text));
    for (const auto& button : card->Object().GetComponentsInChildren<KitButton>())
      if (button->Object().ActiveInHierarchy()) take(button->Object().Transform().WorldRect());
    ++cards;
    EXPECT_LE(outer.height - (top - bottom), (2 * kSmallGap + 8) * unit)
        << "a card of " << outer.height / unit << " units around " << (top - bottom) / unit << " of what it shows";
  }
  EXPECT_GT(cards, 0);
}

// In every kind's head the running booster's line, or the word that none runs, begins where the kind's name and what
// it does begin, under them.
void ExpectRunningLinesUnderTheNames(Player& player) {
  int heads = 0;
  for (const auto& label : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    const std::string& shown = label->GetText();
    if (!label->Object().ActiveInHierarchy() || (shown != "None running" && shown != "Running")) continue;
    const auto head = label->GetComponentInParent<KitButton>();
    ASSERT_TRUE(head);
    float name = 1e9f;
    for (const auto& text : head->Object().GetComponentsInChildren<engine::ui::Text>()) {
      if (!text->Object().ActiveInHierarchy() || text->GetText().empty() || text->GetText() == shown) continue;
      name = std::min(name, text->Transform().WorldCorners()[0].x);
    }
    ++heads;
    EXPECT_NEAR(label->Transform().WorldCorners()[0].x, name, 1.0f) << shown << " in a head";
  }
  EXPECT_GT(heads, 0);
}

TEST_P(ShopsJourney, ABoosterBoughtFromItsOpenedKindRunsAndItsRowComesFirst) {
  Player player = OpenShop();
  auto tab = ShopTab(player);
  ASSERT_TRUE(tab);
  ASSERT_GE(tab->Categories().size(), 8u);
  EXPECT_EQ(tab->Categories().front(), BoostKind::BuildingSpeedPercent);
  EXPECT_TRUE(player.Sees("Research speed"));
  EXPECT_TRUE(player.Sees("Troops train faster while it runs."));
  ExpectRunningLinesUnderTheNames(player);
  player.Picture("BoostersShop");

  player.Tap("Training speed");
  player.Frames(kSettle);
  EXPECT_EQ(tab->OpenedCategory(), static_cast<std::int32_t>(BoostKind::TrainSpeedPercent));
  player.Picture("BoostersShopOpened");
  ExpectTheCardsAsTallAsWhatTheyShow(player);
  const long bought = player.CallsOf("BuyAndApplyItem");
  player.TapBeside(ShownWith(player, {"20%", "60 minutes"}), "Buy");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("BuyAndApplyItem"), bought + 1);
  Running(BoostKind::TrainSpeedPercent, "Booster5");
  // The running kind comes first, with its time.
  EXPECT_EQ(tab->Categories().front(), BoostKind::TrainSpeedPercent);
  EXPECT_TRUE(player.Sees("Running"));
  EXPECT_TRUE(player.Sees("60m"));
  ExpectRunningHeadKeepsInsideItsPicture(player);
  ExpectRunningLinesUnderTheNames(player);
  player.Picture("BoostersShopRunning");

  // Tapping the opened kind closes it.
  player.Tap("Training speed");
  player.Frames(kSettle);
  EXPECT_EQ(tab->OpenedCategory(), BoostersShopCategoriesTab::kNoCategory);
  EXPECT_FALSE(player.Sees("Buy"));
}

// An opened kind's row ends where its last card does, however often it is opened: the next kind's head follows the
// cards with the list's spacing, the first opening and the next alike.
TEST_P(ShopsJourney, AnOpenedKindEndsAtItsLastCardEachTimeItOpens) {
  Player player = OpenShop();
  std::vector<float> gaps;
  for (int opening = 0; opening < 2; ++opening) {
    player.Tap("Training speed");
    player.Frames(kSettle);
    gaps.push_back(GapBelowTheCards(player));
    player.Picture(opening == 0 ? "BoostersShopOpenedFirst" : "BoostersShopOpenedAgain");
    player.Tap("Training speed");
    player.Frames(kSettle);
  }
  for (float gap : gaps) EXPECT_LE(gap, 36.0f) << "units left empty below the last card";
}

// The shop opened again shows the kind left opened at its last card too: its first rows are laid out with the window,
// where they kept the list's guess of their length, which the cards fall short of.
TEST_P(ShopsJourney, AnOpenedKindEndsAtItsLastCardWhenTheShopOpensAgain) {
  Player player = OpenShop();
  player.Tap("Attack");
  player.Frames(kSettle);
  ASSERT_LE(GapBelowTheCards(player), 36.0f);
  player.Screens()->CloseAll();
  player.Frames(kSettle);
  player.Tap("Boosters");
  player.Frames(kSettle);
  EXPECT_LE(GapBelowTheCards(player), 36.0f) << "units left empty below the last card";
  player.Picture("BoostersShopOpenedOnReturn");
}

// Each shut kind's row stands as tall as its head, in the first rows the shop makes and in the rows its list takes
// again from its pool: scrolled down and back, and with the shop closed and opened again.
TEST_P(ShopsJourney, AShutKindsRowIsAsTallAsItsHeadWhenItsRowIsUsedAgain) {
  Player player = OpenShop();
  const auto expectRowsFitTheirHeads = [&](const char* when) {
    SCOPED_TRACE(when);
    int rows = 0;
    for (const auto& row : player.Stage().FindObjectsOfType<BoostersShopCategoriesItem>()) {
      if (!row->Object().ActiveInHierarchy() || row->CategoryIsOpened()) continue;
      const auto head = row->Object().FindChild("OpenCategory");
      ASSERT_TRUE(head);
      ++rows;
      EXPECT_NEAR(row->Object().Transform().LocalRect().height, engine::ui::LayoutUtility::Sizes(*head, 1).preferred,
                  0.5f)
          << "a shut kind's row around its head";
    }
    EXPECT_GT(rows, 0);
  };
  expectRowsFitTheirHeads("first shown");
  const auto texts = ScreenReader(player.Stage()).Texts();
  const auto over = std::ranges::find(texts, std::string("Training speed"), &ShownText::text);
  ASSERT_NE(over, texts.end());
  engine::InputInjector input(player.Stage());
  for (const float notches : {-1.0f, 1.0f}) {
    for (int turn = 0; turn < 12; ++turn) {
      input.Wheel(over->screen.Center(), {0, notches});
      player.Frames(2);
    }
    player.Frames(kSettle);
    expectRowsFitTheirHeads(notches < 0 ? "scrolled down" : "scrolled back");
  }
  player.Picture("BoostersShopScrolledBack");
  for (int opening = 0; opening < 2; ++opening) {
    player.Tap("WindowClose");
    player.Wait(std::chrono::seconds(1));
    player.Tap("Boosters");
    player.Wait(std::chrono::seconds(1));
    expectRowsFitTheirHeads("opened again");
  }
  player.Picture("BoostersShopOpenedAgainShut");
}

// A booster's picture, the same for every duration of its unit, says the booster's own duration over it: the hour's
// cards "60m" and "8h", not the unit's word.
TEST_P(ShopsJourney, ABoostersPictureSaysItsDuration) {
  Player player = OpenShop();
  player.Tap("Training speed");
  player.Frames(kSettle);
  std::set<std::string> said;
  for (const auto& card : player.Stage().FindObjectsOfType<GenericItemWidget>()) {
    if (!card->Object().ActiveInHierarchy() || !card->Item() || card->Item()->Kind() != ItemKind::Booster) continue;
    EXPECT_EQ(card->PictureAmount(), Game::Data().GetBooster(card->Item()->Str())->TimeStr) << card->shopItemId;
    said.insert(card->PictureAmount());
  }
  EXPECT_EQ(said, (std::set<std::string>{"60m", "8h"}));
  EXPECT_TRUE(player.Sees("60m") && player.Sees("8h")) << "the durations over the pictures";
  player.Picture("BoostersShopDurations");
}

// The last booster of a kind, used from its opened kind, leaves none owned: the kind's head no longer counts one and
// its card offers no second use of what is gone.
TEST_P(ShopsJourney, TheLastBoosterUsedLeavesNoneOwnedAndNoUse) {
  Player player = Enter();
  SetCounts(player, {{"Gold", 5000}, {"Booster5", 1}});
  player.Tap("Boosters");
  player.Frames(kSettle);
  player.Tap("Training speed");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Owned"));
  const long used = player.CallsOf("ApplyItem");
  player.TapBeside(ShownWith(player, {"20%", "60 minutes"}), "Use");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ApplyItem"), used + 1);
  Running(BoostKind::TrainSpeedPercent, "Booster5");
  ASSERT_EQ(Game::State().Inventory().Get("Booster5"), 0u);
  EXPECT_FALSE(player.Sees("Owned")) << "the head still counts the booster used";
  int cards = 0;
  for (const auto& card : player.Stage().FindObjectsOfType<GenericItemWidget>()) {
    if (!card->Object().ActiveInHierarchy() || card->shopItemId != "Booster5") continue;
    ++cards;
    EXPECT_EQ(card->HaveCount(), "0");
    EXPECT_FALSE(card->CanApply()) << "the card offers the booster used";
  }
  EXPECT_EQ(cards, 1);
  player.Picture("BoostersShopLastUsed");
}

// A booster's picture wears the unit of its duration: the hour's boosters of attack and defence wear the minutes'
// tag, as the hour's boosters of training speed do, since all give the same 60 minutes their cards say.
TEST_P(ShopsJourney, BoostersOfOneDurationWearOneTag) {
  Player player = OpenShop();
  std::map<std::uint64_t, std::set<std::string>> tags;  // by the seconds a booster gives, the tags of its pictures
  for (const char* kind : {"Training speed", "Attack", "Defence"}) {
    player.Tap(kind);
    player.Frames(kSettle);
    int cards = 0;
    for (const auto& card : player.Stage().FindObjectsOfType<GenericItemWidget>()) {
      if (!card->Object().ActiveInHierarchy() || !card->Item() || card->Item()->Kind() != ItemKind::Booster) continue;
      const auto icon = card->ItemIcon();
      ASSERT_TRUE(icon) << card->shopItemId;
      const std::string& picture = icon->Name();
      tags[Game::Data().GetBooster(card->Item()->Str())->Seconds].insert(picture.substr(picture.rfind('_') + 1));
      ++cards;
    }
    EXPECT_GE(cards, 2) << kind;
  }
  ASSERT_TRUE(tags.contains(3600));
  for (const auto& [seconds, shown] : tags)
    EXPECT_EQ(shown.size(), 1u) << seconds << " s: " << testing::PrintToString(shown);
  player.Picture("BoostersShopAttack");
}

TEST_P(ShopsJourney, AStrongerBoosterReplacesTheRunningOneOnlyWhenThePlayerAgrees) {
  Player player = OpenShop();
  player.Tap("Building speed");
  player.Frames(kSettle);
  player.TapBeside(ShownWith(player, {"20%", "60 minutes"}), "Buy");
  player.Frames(kSettle);
  Running(BoostKind::BuildingSpeedPercent, "Booster1");

  const long bought = player.CallsOf("BuyAndApplyItem");
  player.TapBeside(ShownWith(player, {"50%"}), "Buy");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Replace the booster?"));
  player.Picture("BoostersShopReplace");
  player.Tap("No");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("BuyAndApplyItem"), bought);
  Running(BoostKind::BuildingSpeedPercent, "Booster1");

  player.TapBeside(ShownWith(player, {"50%"}), "Buy");
  player.Frames(kSettle);
  player.Tap("Replace");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("BuyAndApplyItem"), bought + 1);
  Running(BoostKind::BuildingSpeedPercent, "Booster16");
}

TEST_P(ShopsJourney, ABoosterTheGoldDoesNotCoverIsRefusedWithItsError) {
  Player player = OpenShop();
  SetCounts(player, {{"Gold", 0}});
  player.Tap("Attack");
  player.Frames(kSettle);
  player.TapBeside(ShownWith(player, {"20%", "60 minutes"}), "Buy");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Not enough gold"));
  EXPECT_FALSE(Game::State().Boosters().GetActiveBooster(BoostKind::AttackImmuneFlag));
  player.Picture("BoostersShopNoGold");
}

// The store is the items window's second tab: a player opens the items from the city and switches to it. The bag's
// view of the store has no window: the test scene hosts it in the items window, in place of its bag.
TEST_P(ShopsJourney, TheStoreListsByCategoryAndAChestOpensItsContentsButAMaterialsChestNone) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  SetCounts(player, {{"Loot101180", 2}, {"Loot101175", 1}, {"CardFood_1K", 3}, {"Food", 900}, {"Gold", 5000}});
  player.Tap("Items");
  player.Frames(kSettle);
  player.Tap("Store");
  player.Frames(kSettle);
  auto catalogue = engine::HandleCast<ItemStoreTab>(player.Screens()->GetTab(WindowId::ItemsStore, 1));
  ASSERT_TRUE(catalogue && catalogue->Object().ActiveInHierarchy());
  EXPECT_EQ(catalogue->Filter(), 0);
  const auto& rows = catalogue->Data().Rows();
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) EXPECT_TRUE(ItemStoreTab::InCategory(*row, ItemStoreTab::CategoryKind::Treasure));
  player.Picture("ItemsStoreTab");

  // The materials chest opens nothing; the gem chest opens its contents under it and closes them again.
  const auto chestAt = catalogue->Data().IndexOf("Loot101180");
  ASSERT_GE(chestAt, 0);
  catalogue->WidgetOnClick(rows[catalogue->Data().IndexOf("Loot101175")]);
  player.Frames(kSettle);
  EXPECT_FALSE(catalogue->Data().Selected());
  const auto chest = rows[chestAt];
  player.TapBeside("Holds gems for the hero's equipment.", "CardPicture");
  player.Frames(kSettle);
  ASSERT_EQ(catalogue->Data().Selected().Get(), chest.Get());
  EXPECT_TRUE(catalogue->Data().IsContentRow(chestAt + 1));
  EXPECT_TRUE(player.Sees("What the chest may hold"));
  player.Picture("ItemStoreChest");
  player.TapBeside("Holds gems for the hero's equipment.", "CardPicture");
  player.Frames(kSettle);
  EXPECT_FALSE(catalogue->Data().Selected());
  EXPECT_FALSE(player.Sees("What the chest may hold"));

  // A category switched by its toggle lists only its articles; one is bought for gold from its card.
  player.Tap("CategoryResources");
  player.Frames(kSettle);
  EXPECT_EQ(catalogue->Filter(), 1);
  for (const auto& row : catalogue->Data().Rows())
    EXPECT_TRUE(ItemStoreTab::InCategory(*row, ItemStoreTab::CategoryKind::Resources)) << row->Id.Value();
  const auto gold = Game::State().Inventory().Get("Gold");
  const auto wood = Game::State().Inventory().Get("CardWood_10K");
  player.TapBeside("Adds 10K wood to the storehouse.", "Buy");
  ASSERT_TRUE(player.WaitUntil([&] { return Game::State().Inventory().Get("Gold") < gold; }, std::chrono::seconds(10)));
  EXPECT_EQ(Game::State().Inventory().Get("CardWood_10K"), wood + 1);
  EXPECT_EQ(player.CallsOf("BuyItem"), 1);
  player.Frames(kSettle);
  player.Picture("ItemsStoreTabBought");

  // Back on the treasures, whose cards are the resources' views again, a chest's picture still opens its contents.
  player.Tap("CategoryTreasure");
  player.Frames(kSettle);
  player.TapBeside("Holds gems for the hero's equipment.", "CardPicture");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("What the chest may hold"));

  // The bag's view of the store, hosted in place of the bag of the items window opened again.
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("Items");
  player.Frames(kSettle);
  auto window = player.Screens()->GetGenericWindow(WindowId::ItemsStore);
  auto heroBag = player.Screens()->GetTab(WindowId::ItemsStore, 0);
  ASSERT_TRUE(window && heroBag);
  auto page = heroBag->Object().Parent();
  heroBag->Object().SetActive(false);
  const auto host = [&](const std::string& path) {
    auto placed = player.Place(path);
    EXPECT_TRUE(placed);
    return placed;
  };

  // The bag's view of the store: what the player holds of it, resources themselves left out.
  auto bagView = host("Tabs/ItemsStore/ItemStoreInventoryTab");
  auto bag = bagView->GetComponent<ItemStoreInventoryTab>();
  ASSERT_TRUE(bag);
  bag->Activate(*window, *page);
  player.Frames(kSettle);
  std::vector<std::string> held;
  for (const auto& row : bag->Data().Rows()) held.emplace_back(row->Itemid.Value());
  EXPECT_NE(std::ranges::find(held, "Loot101180"), held.end());
  EXPECT_EQ(std::ranges::find(held, "CardFood_1K"), held.end()) << "resources are not treasures";
  player.Picture("ItemStoreInventory");
  SetCounts(player, {{"Loot101180", 0}, {"Loot101175", 0}});
  player.Frames(kSettle);
  EXPECT_TRUE(bag->NoItems());
  EXPECT_TRUE(player.Sees("Nothing here yet."));
  player.Picture("ItemStoreInventoryEmpty");
  bag->Deactivate();
}

// The free shield from the city's bottom panel: switched on, it runs as a shield booster and the popup goes; shown
// again, it tells the shield's time left and the cooldown, and a second switch within the cooldown is refused.
TEST_P(ShopsJourney, TheFreeShieldRunsOnceAndThenItsCooldownShows) {
  Player player = Enter();
  player.Tap("FreeShield");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("A free shield keeps the city from attacks and scouts for 8 hours."));
  EXPECT_TRUE(player.Sees("It can be switched on once every 24 hours."));
  EXPECT_TRUE(player.Sees("No shield protects the city now."));
  player.Picture("FreeShieldPopup");
  player.Tap("Switch the shield on");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ActivateFreeShield"), 1);
  EXPECT_FALSE(player.Sees("Switch the shield on"));
  ASSERT_TRUE(Game::State().Boosters().GetActiveBooster(BoostKind::AttackImmuneFlag));
  EXPECT_FALSE(Game::State().FreeShieldManager().CanApplyFreeShield());

  // The cooldown's button opens the popup again, with the shield's time and the cooldown left.
  player.Tap("FreeShieldCooldown");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Next free shield in"));
  ShownWith(player, {"A shield protects the city:", "8h"});
  player.Picture("FreeShieldCooldown");
  EXPECT_FALSE(player.Sees("Switch the shield on"));
}

// The maintenance prize from the town's top panel, granted after a maintenance: the chest opens on the server and lists
// its three items, which the player then holds; a chest with nothing left closes its popup by itself.
TEST_P(ShopsJourney, TheMaintenanceChestListsWhatItHeldAndAnEmptyOneCloses) {
  Player player = Enter();
  // A prize the server grants after a maintenance comes with the next sign-in.
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    owner->State->MaintenancePrizeUtcEnd = (world.Now() + TimeSpan::FromDays(3)).Ticks();
  });
  player.Restart();
  player.Frames(kSettle);
  const auto before = Game::State().Inventory().Get("CardTimeBoost_1h");
  player.Tap("OpenMaintenanceChest");
  player.WaitUntil([&] { return player.Sees("Maintenance prize"); }, std::chrono::seconds(10));
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("OpenMaintenancePrizeChest"), 1);
  auto chest = engine::HandleCast<MaintenanceChestContent>(
      player.Screens()->GetCurrentController() ? engine::HandleOf(*player.Screens()->GetCurrentController())
                                               : engine::Handle<UIController>());
  ASSERT_TRUE(chest);
  ASSERT_EQ(chest->reward.size(), 3u);
  EXPECT_EQ(chest->reward[0]->Itemid.Value(), "CardTimeBoost_1h");
  EXPECT_EQ(chest->reward[2]->Itemid.Value(), "CardFood_10K");
  player.Picture("MaintenanceChestPopUp");
  EXPECT_EQ(Game::State().Inventory().Get("CardTimeBoost_1h"), before + 2);
  player.Tap("Take");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Maintenance prize"));
  EXPECT_FALSE(player.Sees("Prize"));

  // Opened once more (nothing is left in it): the popup closes without a word.
  player.Screens()->OpenPopup(PopupId::MaintenanceChestPopUp);
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("OpenMaintenancePrizeChest"), 2);
  EXPECT_FALSE(player.Sees("Maintenance prize"));
  EXPECT_TRUE(chest->reward.empty());
}

ORBISK_JOURNEY_KINDS(ShopsJourney);

}  // namespace
}  // namespace orbisk::journeys
