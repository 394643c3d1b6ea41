// The bank, played from the city against the sandbox's offers and store: the offers listed with their contents, a
// refresh and the pause after it, a gold pack declined and then bought (its gold arrives), an empty set of offers;
// the special offer bought in its own window, which then closes; a subscription bought, its reward taken at once,
// then again a day later from the panel that takes them all.
#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/rect.h"
#include "core/time_span.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/settings_helper.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "protocol/messages.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "screens/shop/bank/bank_offer_card.h"
#include "screens/shop/bank/bank_subscription_item_view.h"
#include "screens/shop/bank/bank_subscriptions_tab.h"
#include "screens/shop/bank/bank_tab.h"
#include "screens/shop/bank/bundle_detail_tab.h"
#include "state/bank_offers_manager.h"
#include "state/client_boosters_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

class BankJourney : public Journey {
 protected:
  static constexpr int kSettle = 12;

  // No text shown is drawn below the look's small size (30 units), after shrinking to fit and the scales above it.
  static void ExpectNoTextBelowTheSmallSize(Player& player, std::string_view what) {
    for (const SizedText& text : ScreenReader(player.Stage()).TextsSmallerThan(30))
      ADD_FAILURE() << what << ": " << text.size << " " << text.path << " \"" << text.text << "\"";
  }

  ~BankJourney() override { SettingsHelper::SetDeployment(saved); }

  // The client's store posts to the sandbox's.
  Player EnterWithStore() {
    DeploymentSettings deployment = saved;
    deployment.StoreUrl = Server().StoreUrl();
    SettingsHelper::SetDeployment(deployment);
    return Enter();
  }

  static std::uint64_t Count(const char* id) { return Game::State().Inventory().Get(id); }

  std::size_t Purchases() {
    std::size_t count = 0;
    Server().Run([&](sandbox::SandboxWorld& world) {
      for (auto& [id, player] : world.Players()) count += player.PurchasedOffers.size();
    });
    return count;
  }

  // The bank from the top panel's shop: the offers' tab while a special offer is listed.
  Player OpenBank() {
    Player player = EnterWithStore();
    player.Tap("Shop");
    player.Frames(kSettle);
    return player;
  }

  static engine::Handle<Bank_Tab> OffersTab(Player& player) {
    return engine::HandleCast<Bank_Tab>(player.Screens()->GetTab(WindowId::BankOffers, 2));
  }

  DeploymentSettings saved = SettingsHelper::Deployment();
};

TEST_P(BankJourney, TheOffersListTheirContentsRefreshOnceInTenSecondsAndAGoldPackIsBought) {
  Player player = OpenBank();
  auto tab = OffersTab(player);
  ASSERT_TRUE(tab && tab->IsActive());
  ASSERT_EQ(tab->Data().size(), 5u);
  EXPECT_TRUE(player.Sees("Economy bundle"));
  EXPECT_TRUE(player.Sees("$19.99"));
  player.Picture("BankOffers");

  // The economy bundle holds more than a row: its contents unfold and fold again.
  player.Tap("Show all contents");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Show less"));
  // A tapped item of the contents names itself under its picture, at the small size.
  engine::Handle<engine::SceneObject> item;
  for (const auto& button : player.Stage().FindObjectsOfType<KitButton>())
    if (!item && button->Object().ActiveInHierarchy() && button->Object().Name() == "ContentItem")
      item = button->ObjectHandle();
  ASSERT_TRUE(item);
  player.TapControl(item);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("10K food") || player.Sees("Speed-up")) << "the tapped item's name";
  ExpectNoTextBelowTheSmallSize(player, "an offer's contents with an item's name");
  player.Picture("BankOffersContents");
  player.Tap("Show less");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Show less"));

  // A fresh tab allows no refresh for 10 seconds; then one, and again none for 10 seconds.
  EXPECT_FALSE(player.Sees("Refresh"));
  player.Wait(11s);
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Refresh"));
  player.Tap("Refresh");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("UpdateOffers"), 1);
  EXPECT_FALSE(player.Sees("Refresh"));
  EXPECT_TRUE(player.Sees("New offers can be asked for in"));
  player.Picture("BankOffersRefreshed");
  player.Wait(5s);
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Refresh"));
  EXPECT_EQ(player.CallsOf("UpdateOffers"), 1);

  // The gold packs come after the bundles. Declined: nothing reaches the store. Accepted: the pack's gold arrives.
  tab->_infiniteScroll->RefreshContent(3, 0);
  player.Frames(kSettle);
  const auto gold = Count("Gold");
  player.Tap("$4.99");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Buy this offer for $4.99?"));
  player.Picture("BankBuyQuestion");
  player.Tap("No");
  player.Frames(kSettle);
  EXPECT_EQ(Purchases(), 0u);
  player.Tap("$4.99");
  player.Frames(kSettle);
  player.Tap("Buy");
  ASSERT_TRUE(player.WaitUntil([&] { return Count("Gold") == gold + 550; }));
  player.Frames(kSettle);
  EXPECT_EQ(Purchases(), 1u);
  player.Picture("BankGoldPackBought");

  // A set without offers leaves no card behind: the list shows its empty state.
  BankOffers none;
  Server().Push<sandbox::push::BankOffersUpdated>(none);
  player.Frames(kSettle);
  EXPECT_EQ(tab->GetItemCount(), 0);
  EXPECT_EQ(tab->Cards().Count(), 0u);
  EXPECT_TRUE(player.Sees("The bank has no offers for you right now."));
  EXPECT_FALSE(player.Sees("$4.99"));
  player.Picture("BankOffersEmpty");
}

// A bundle that gives no gold on top of its pack says nothing of free gold, where it read "Gold 1 200 and free 0";
// one that gives some names it.
TEST_P(BankJourney, AnOfferSaysItsFreeGoldOnlyWhereItGivesSome) {
  Player player = OpenBank();
  int without = 0, with = 0;
  for (const auto& card : player.Stage().FindObjectsOfType<BankOfferCard>()) {
    if (!card->Object().ActiveInHierarchy() || !card->Offer() || !card->IsLootPresent()) continue;
    bool says = false;
    for (const auto& text : card->Object().GetComponentsInChildren<engine::ui::Text>())
      says = says || (text->Object().ActiveInHierarchy() && text->GetText() == "and free");
    const bool gives = card->Offer()->FreeGold > 0;
    (gives ? with : without) += 1;
    EXPECT_EQ(says, gives) << card->CurrentOfferTitleText() << " gives " << card->Offer()->FreeGold;
  }
  EXPECT_GT(without, 0) << "an offer without free gold";
  EXPECT_GT(with, 0) << "an offer with free gold";
}

// The cards made at the bank's first opening are the ones it keeps showing: a fill that finds the same offers makes
// none anew. Offers pushed while the tab is shown still fill it again.
TEST_P(BankJourney, TheFirstOpeningMakesTheOffersCardsOnce) {
  Player player = EnterWithStore();
  player.Tap("Shop");
  auto tab = OffersTab(player);
  ASSERT_TRUE(tab && tab->IsActive());
  const auto first = tab->Cards().Cards();
  ASSERT_EQ(first.size(), 5u);
  player.Frames(kSettle);
  ASSERT_EQ(tab->Cards().Count(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_TRUE(first[i]) << i;
    EXPECT_EQ(tab->Cards().Cards()[i].Get(), first[i].Get()) << i;
  }
  EXPECT_TRUE(player.Sees("Economy bundle"));

  Server().Push<sandbox::push::BankOffersUpdated>(*Game::State().BankOffersManager().CurrentOffers());
  player.Frames(kSettle);
  ASSERT_EQ(tab->Cards().Count(), first.size());
  EXPECT_FALSE(first.front());
  EXPECT_TRUE(player.Sees("Economy bundle"));
}

// The refresh strip's hint and its button count down the same pause, frame by frame: the same seconds on both, never
// a time missing from either, and the hint gives the refresh as open in the frame that the button does.
TEST_P(BankJourney, TheRefreshPauseReadsTheSameOnTheHintAndTheButtonToItsEnd) {
  Player player = OpenBank();
  const std::string waiting = "New offers can be asked for in";
  bool opened = false;
  for (int frame = 0; frame < 12 * 30 && !opened; ++frame) {
    player.Frame();
    std::optional<std::string> hint, button;
    bool refresh = false, mayAsk = false;
    for (const std::string& line : player.Screen()) {
      if (line.starts_with(waiting)) hint = line.substr(waiting.size());
      if (line == "Refresh") refresh = true;
      if (line == "You may ask the bank for new offers.") mayAsk = true;
      if (line.size() >= 2 && line.back() == 's' &&
          std::all_of(line.begin(), line.end() - 1, [](char c) { return c >= '0' && c <= '9'; })) {
        button = line;
      }
    }
    if (refresh) {
      EXPECT_TRUE(mayAsk && !hint) << "frame " << frame << ": the button offers a refresh while the hint reads "
                                   << waiting << hint.value_or("");
      opened = true;
      continue;
    }
    ASSERT_TRUE(hint) << "frame " << frame << ": no hint of the pause";
    EXPECT_FALSE(mayAsk) << "frame " << frame;
    EXPECT_TRUE(button) << "frame " << frame << ": the paused button shows no time";
    EXPECT_EQ(*hint, " <color=#f1e2b4ff>" + button.value_or("") + "</color>") << "frame " << frame;
  }
  EXPECT_TRUE(opened);
}

TEST_P(BankJourney, TheSpecialOfferIsBoughtInItsWindowWhichThenCloses) {
  Player player = EnterWithStore();
  // The special offer's window opens by itself once in the login, the check-in being closed.
  player.WaitUntil([&] { return !Game::State().BankOffersManager().FirstOpenPending(); });
  player.Frames(kSettle);
  auto window = player.Screens()->GetGenericWindow(WindowId::BundleDetail);
  if (!window || !window->IsShowing()) {
    player.Tap("SpecialOffer");
    player.Frames(kSettle);
  }
  EXPECT_TRUE(player.Sees("General bundle"));
  // Its contents show under its gold: the tiles of the three kinds it holds, each with its count. The card is not
  // in a list, and its contents are cut to their rectangle all the same.
  std::set<const GenericItemWidget*> tiles;
  for (const auto& shown : ScreenReader(player.Stage()).Texts())
    if (const auto tile = shown.object->GetComponentInParent<GenericItemWidget>();
        tile && shown.object->GetComponentInParent<BundleDetailTab>())
      tiles.insert(tile.Get());
  EXPECT_EQ(tiles.size(), 3u) << "the special offer's contents";
  player.Picture("BundleDetail");
  // At rest, the offer's time left counts down.
  const auto resting = player.Screen();
  player.Wait(std::chrono::seconds(3));
  EXPECT_NE(player.Screen(), resting) << "the special offer's time stood still";
  const auto gold = Count("Gold");
  player.Tap("$4.99");
  player.Frames(kSettle);
  player.Tap("Buy");
  ASSERT_TRUE(player.WaitUntil([&] { return Count("Gold") == gold + 1000; }));
  player.Frames(kSettle);
  EXPECT_TRUE(Game::State().BankOffersManager().GetSpecialOffers().empty());
  EXPECT_FALSE(player.Sees("General bundle"));
  EXPECT_EQ(Count("CardTimeBoost_1h"), 3u);
}

TEST_P(BankJourney, ASubscriptionBoughtGivesItsRewardNowAndAgainADayLater) {
  Player player = OpenBank();
  player.Tap("Subscriptions");
  player.Frames(kSettle);
  auto tab = engine::HandleCast<BankSubscriptions_Tab>(player.Screens()->GetTab(WindowId::BankOffers, 1));
  ASSERT_TRUE(tab && tab->IsActive());
  EXPECT_EQ(tab->Data().size(), 2u);
  EXPECT_FALSE(tab->isActiveTopPanel());
  EXPECT_TRUE(player.Sees("30 days"));
  ExpectNoTextBelowTheSmallSize(player, "the subscriptions on offer");
  player.Picture("BankSubscriptions");

  player.Tap("$9.99");
  player.Frames(kSettle);
  player.Tap("Buy");
  ASSERT_TRUE(player.WaitUntil([&] { return tab->isActiveTopPanel(); }));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Active"));
  EXPECT_TRUE(Game::State().Boosters().GetActiveBooster(BoostKind::ResourceProductionSpeedPercent));
  ExpectNoTextBelowTheSmallSize(player, "a subscription held");
  player.Picture("BankSubscriptionHeld");

  const auto food = Count("CardFood_10K");
  player.Tap("Take reward");
  ASSERT_TRUE(player.WaitUntil([&] { return Count("CardFood_10K") == food + 2; }));
  player.Frames(kSettle);
  EXPECT_FALSE(tab->IsCanTakeRewad());
  EXPECT_TRUE(player.Sees("29 days"));

  // A day later the bank, opened again, offers the next reward.
  Clock().Advance(TimeSpan::FromDays(1).Ticks());
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("Shop");
  player.Frames(kSettle);
  player.Tap("Subscriptions");
  player.Frames(kSettle);
  EXPECT_TRUE(tab->IsCanTakeRewad());
  player.Picture("BankSubscriptionDue");
  player.Tap("Take all rewards");
  ASSERT_TRUE(player.WaitUntil([&] { return Count("CardFood_10K") == food + 4; }));
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("OpenSubscriptionLoot"), 2);
}

// Each card of the bank ends where what it shows does: the contents' tiles, or the control that unfolds them, then
// the card's padding, with no empty band below. The subscriptions' price buttons are of one width.
TEST_P(BankJourney, ACardEndsWithItsContentsAndThePricesAreOfOneWidth) {
  Player player = OpenBank();
  const auto expectNoBand = [&player](std::string_view tab) {
    int cards = 0;
    for (const auto& card : player.Stage().FindObjectsOfType<BankOfferCard>()) {
      if (!card->Object().ActiveInHierarchy() || !card->IsLootPresent()) continue;
      ++cards;
      const Rect outer = card->Object().Transform().WorldRect();
      const float unit = outer.width / card->Object().Transform().LocalRect().width;
      float lowest = outer.Top();
      for (const auto& button : card->Object().GetComponentsInChildren<KitButton>()) {
        if (button->Object().ActiveInHierarchy()) lowest = std::min(lowest, button->Object().Transform().WorldRect().y);
      }
      EXPECT_LE((lowest - outer.y) / unit, 40.0f) << tab << ": units left empty at the foot of a card";
    }
    EXPECT_GE(cards, 1) << tab;
  };
  expectNoBand("offers");
  player.Tap("Subscriptions");
  player.Frames(kSettle);
  expectNoBand("subscriptions");
  std::vector<float> widths;
  for (const auto& card : player.Stage().FindObjectsOfType<BankSubscriptionItemView>()) {
    if (!card->Object().ActiveInHierarchy()) continue;
    for (const auto& button : card->Object().GetComponentsInChildren<KitButton>()) {
      const auto text = button->Object().GetComponentInChildren<engine::ui::Text>();
      if (button->Object().ActiveInHierarchy() && text && text->GetText().starts_with("$"))
        widths.push_back(button->Object().Transform().WorldRect().width);
    }
  }
  ASSERT_GE(widths.size(), 2u);
  for (const float width : widths) EXPECT_NEAR(width, widths.front(), 0.5f) << "the price buttons' widths";
}

ORBISK_JOURNEY_KINDS(BankJourney);

}  // namespace
}  // namespace orbisk::journeys
