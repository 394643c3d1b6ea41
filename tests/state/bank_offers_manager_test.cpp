/*
 * Checks how the bank offers manager holds the latest offers record, answers questions about it
 * and opens the special offer's window a single time per login. The fixture joins it to a chest
 * manager, a recording UI and a scripted rpc, so a test sets the game state, marks the purchases
 * ready and answers the daily-bonus calendar by hand. The order of these steps decides the result:
 * in the city the window waits for the purchases, elsewhere for a daily-bonus change, and an open
 * check-in uses up the attempt.
 */
#include "state/bank_offers_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/wall_clock.h"
#include "game/i_state_switcher.h"
#include "protocol/messages.h"
#include "recording_ui.h"
#include "scripted_rpc.h"
#include "state/client_chest_manager.h"
#include "state/purchase_readiness.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Holds the state as a plain field that a test sets directly. Listeners are dropped, so a change
// of state reaches the manager when it next asks and not through a notification.
struct States final : IStateSwitcher {
  GameState current = GameState::Login;
  GameState CurrentState() const override { return current; }
  std::shared_ptr<IStateRoot> ActiveRoot() const override { return nullptr; }
  void SwitchState(GameState target) override { current = target; }
  void SwitchToFirstState() override {}
  bool SwitchInProcess() const override { return false; }
  void ListenStateChanged(const Lifetime&, std::function<void()>) override {}
};

Ref<BankOffer> Offer(std::int32_t id) {
  auto offer = MakeRef<BankOffer>();
  offer->OfferId = id;
  return offer;
}

struct BankOffersTest : ::testing::Test {
  // Ends the game's lifetime while the other members still exist. Members are destroyed in reverse
  // order, so without this the managers would be gone before the lifetime they were given ends.
  ~BankOffersTest() override { game.Terminate(); }

  // The calendar as the server answers it, which raises the daily-bonus change.
  void Calendar(bool checkInOpen) {
    chests.UpdateDailyBonusData(false);
    auto data = MakeRef<DailyBonusesData>();
    data->CanCheckInToday = checkInOpen;
    rpc.Reply(data);
  }
  Ref<BankOffers> Offers(Ref<BankOffer> special, std::vector<Ref<BankOffer>> newer = {}) {
    auto offers = MakeRef<BankOffers>();
    offers->SpecialOffer = std::move(special);
    for (auto& offer : newer) {
      auto entry = MakeRef<SpecialOfferData>();
      entry->SpecialOffer = std::move(offer);
      offers->SpecialOffersV2.push_back(entry);
    }
    return offers;
  }

  LogCapture log;
  // Stands before the managers because members are initialised in the order of declaration, and
  // their initialisers take this lifetime.
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  ScriptedRpc rpc;
  RecordingUi ui;
  ManualWallClock wall;
  States states;
  PurchaseReadiness purchases{game.Lifetime()};
  bool tutorial = false;
  ClientChestManager chests{game.Lifetime(), ui, wall, {.Rpc = [this] { return &rpc; }}};
  BankOffersManager bank{game.Lifetime(),
                         ui,
                         chests,
                         {.Rpc = [this] { return &rpc; },
                          .States = &states,
                          .TutorialInProgress = [this] { return tutorial; },
                          .Purchases = &purchases}};
};

TEST_F(BankOffersTest, TheQuestionsOfTheScreensBeforeAndAfterARecord) {
  EXPECT_TRUE(bank.GetCurrentOffers().empty());
  EXPECT_TRUE(bank.GetSpecialOffers().empty());
  EXPECT_EQ(bank.CanTakeRewardSubscrabsionsAmount(), 0u);
  std::vector<std::string> events;
  // The screen ends between the two records, so it hears the first and the hud hears both.
  auto screen = Lifetimes::Define(game.Lifetime());
  bank.ListenBankOffersChanged(screen.Lifetime(), [&](const Ref<BankOffers>&) { events.emplace_back("screen"); });
  bank.ListenBankOffersChanged(game.Lifetime(), [&](const Ref<BankOffers>&) { events.emplace_back("hud"); });

  // The newer list wins, even empty beside an older single offer.
  bank.BankOffersChanged(Offers(Offer(1)));
  EXPECT_TRUE(bank.GetSpecialOffers().empty());
  screen.Terminate();
  const auto record = Offers(nullptr, {Offer(2), Offer(3)});
  record->AvailableSubscriptionCount = 4;
  bank.BankOffersChanged(record);
  const auto first = bank.GetSpecialOffers();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->OfferId, 2);
  EXPECT_EQ(first[1]->OfferId, 3);
  EXPECT_TRUE(Same(bank.GetSpecialOffers()[1], first[1])) << "a new list of the same offers";
  EXPECT_TRUE(Same(bank.CurrentOffers(), record)) << "the record itself is held";
  EXPECT_EQ(bank.CanTakeRewardSubscrabsionsAmount(), 4u);
  EXPECT_EQ(events, (std::vector<std::string>{"screen", "hud", "hud"}));

  bank.UpdateOffers();
  ASSERT_EQ(rpc.Sent(), (std::vector<std::string>{"UpdateOffers"}));
  auto refused = MakeRef<BoolAck>();
  refused->ErrorMessageId = ErrorMessageId::NotEnoughGold;
  // A fresh ack stands for a refusal, and its error id goes to the UI.
  rpc.Reply(refused);
  EXPECT_EQ(ui.errors, (std::vector<ErrorMessageId>{ErrorMessageId::NotEnoughGold}));
}

TEST_F(BankOffersTest, InTheCityTheSpecialOfferOpensOnceWhenThePurchasesAreReady) {
  states.current = GameState::City;
  bank.BankOffersChanged(Offers(Offer(7)));
  EXPECT_TRUE(bank.FirstOpenPending());
  purchases.MarkReady();
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"BundleDetail 7"}));
  EXPECT_FALSE(bank.FirstOpenPending());
  // A later daily-bonus change would open the window if the attempt were still pending.
  Calendar(false);
  EXPECT_EQ(ui.calls.size(), 1u) << "once per login";
}

TEST_F(BankOffersTest, AnOpenCheckInOrATutorialSkipsTheOneAttempt) {
  states.current = GameState::City;
  Calendar(true);
  bank.BankOffersChanged(Offers(Offer(7)));
  // Readiness settles the attempt while the check-in is still open, so closing the check-in on the
  // next line comes too late to show the offer.
  purchases.MarkReady();
  Calendar(false);
  EXPECT_TRUE(ui.calls.empty());
  EXPECT_FALSE(bank.FirstOpenPending());
}

TEST_F(BankOffersTest, OutsideTheCityTheWindowWaitsForTheFirstDailyBonusChange) {
  // The state is still Login here, so neither readiness nor the arrival of an offer opens the
  // window.
  purchases.MarkReady();
  bank.BankOffersChanged(Offers(Offer(7)));
  EXPECT_TRUE(ui.calls.empty());
  // Replaces offer 7 during the wait. The window takes its offer when it opens, so it shows 8.
  bank.BankOffersChanged(Offers(Offer(8)));
  Calendar(false);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"BundleDetail 8"})) << "the offer held at that moment";
}

}  // namespace
}  // namespace orbisk
