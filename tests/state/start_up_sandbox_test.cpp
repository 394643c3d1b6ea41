// Against the sandbox: the login's start-up queue sends its requests one manager after another and every queued
// manager becomes ready, in queue order; the pushes of the bank and of the maintenance notice have their effect and
// their event.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/net_logs.h"
#include "sandbox/methods.h"
#include "sandbox_state_test.h"
#include "state/map/map_context.h"
#include "state/map/map_incoming_attack_manager.h"
#include "state/map/map_user_alliance_hall_manager.h"

namespace orbisk {
namespace {

struct StartUpSandbox : SandboxStateTest {
  StartUpSandbox() {
    client = std::make_unique<RpcClient2>(owner.Lifetime(), dispatcher, RpcClient2::Options{.Log = &traffic});
  }
  // The calls the client made after the snapshot, by name.
  std::vector<std::string> CallsAfterSnapshot() const {
    std::vector<std::string> calls;
    bool after = false;
    for (const auto& entry : traffic.Collection()) {
      if (entry.io != PacketLogIO::Call) continue;
      if (after) calls.push_back(entry.key);
      if (entry.key == "GetFullState") after = true;
    }
    return calls;
  }

  NetLogs traffic{1000};
};

TEST_F(StartUpSandbox, TheQueueSendsItsRequestsInOrderAndEveryManagerBecomesReady) {
  ASSERT_TRUE(SignIn());
  const auto snapshot = Await(client->GetFullState(MakeRef<Void>()));
  ASSERT_TRUE(snapshot);
  state->Load(snapshot, client->Notifications());
  auto& map = state->MapManager().Context();
  const std::vector<std::pair<const char*, AClientManager*>> queued = {
      {"campaign", &state->Campaign()},
      {"city buttons", &state->CityButtonsManager()},
      {"daily quests", &state->DailyQuests()},
      {"chests", &state->ChestManager()},
      {"moderation", &state->ModerationManager()},
      {"chat", &state->ChatManager()},
      {"mail", &state->MailContactsManager()},
      {"suggested quests", &state->Quests()},
      {"social", &state->SocialManager()},
      {"calendar", &state->EventsCalendar()},
      {"reinforcements", &state->ReinforcementManager()},
      {"incoming attacks", &map.IncomingAttack()},
      {"map halls", &map.UserAllianceHall()},
      {"alliance halls", &state->AllianceHallManager()},
      {"satellites", &state->SatelliteManager()},
      {"counselor", &state->CounselorManager()},
      {"maintenance", &state->ServerMaintenanceManager()},
  };
  std::vector<std::string> ready;
  for (const auto& [name, manager] : queued) {
    EXPECT_FALSE(manager->IsInited()) << name;
    manager->SubscribeOnManagerInitedAction(game.Lifetime(), [&ready, name = name] { ready.emplace_back(name); });
  }
  routines.StartRoutine(state->Schedule().Initialize());
  ASSERT_TRUE(Until([&] { return state->Schedule().AllInitialized(); }));

  std::vector<std::string> order;
  order.reserve(queued.size());
  for (const auto& [name, manager] : queued) order.emplace_back(name);
  EXPECT_EQ(ready, order);
  // The map asks for the city's cell while the snapshot is handed out; then the queue, one manager at a time. The
  // chests, started while the city is shown, ask for the check-in calendar at once.
  EXPECT_EQ(
      CallsAfterSnapshot(),
      (std::vector<std::string>{"GetKingdomCellInfo", "GetCampaignState", "GetAllDailyQuests", "GetDailyBonuses",
                                "GetBannedChatUsers", "GetKingdomChat2", "GetAllianceChat", "GetKingdomChat2",
                                "GetPrivateMailbox", "GetBannedUsers", "GetFavoriteUsers", "GetAllSuggestedQuests",
                                "GetActiveNews", "GetCalendar", "GetStationedReinforcements", "GetIncomingMarches",
                                "GetAllAllianceHalls", "GetAllAllianceHalls", "GetAllSatellites"}));
}

TEST_F(StartUpSandbox, EachPushOfTheBankAndTheMaintenanceHasItsEffectAndEvent) {
  LoadAndStart();
  auto& bank = state->BankOffersManager();
  auto& maintenance = state->ServerMaintenanceManager();
  std::vector<std::string> events;
  bank.ListenBankOffersChanged(game.Lifetime(), [&](const Ref<BankOffers>& offers) {
    events.push_back("offers " + std::to_string(offers->Offers.size()));
  });

  auto offer = [](std::int32_t id) {
    auto made = MakeRef<BankOffer>();
    made->OfferId = id;
    made->PriceTier = PriceTier::Price1;
    made->PriceTierBeforeDiscount = PriceTier::Price1;
    made->Type_Obsolete = BankItemType_Obsolete::Bundle;
    return made;
  };
  BankOffers offers;
  offers.Offers = {offer(1), offer(2)};
  auto special = MakeRef<SpecialOfferData>();
  special->SpecialOffer = offer(9);
  offers.SpecialOffersV2 = {special};
  offers.AvailableSubscriptionCount = 3;
  MaintenanceNotification notice;
  notice.MaintenanceStartTimeTicks = clock.UtcNow().Ticks() + TimeSpan::FromSeconds(3600).Ticks();
  struct Case {
    const char* what;
    std::function<void()> push;
    std::function<bool()> effect;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"new bank offers",
       [&] { server->Push<sandbox::push::BankOffersUpdated>(offers); },
       [&] {
         const auto specials = bank.GetSpecialOffers();
         return bank.GetCurrentOffers().size() == 2 && specials.size() == 1 && specials[0]->OfferId == 9 &&
                bank.CanTakeRewardSubscrabsionsAmount() == 3;
       },
       {"offers 2"}},
      {"a maintenance notice",
       [&] { server->Push<sandbox::push::AddMaintenanceNotification>(notice); },
       [&] { return maintenance.GetState() && maintenance.HasPending(); },
       {}},
  };
  for (const auto& c : cases) {
    events.clear();
    c.push();
    EXPECT_TRUE(Until(c.effect)) << c.what;
    EXPECT_EQ(events, c.events) << c.what;
  }
}

}  // namespace
}  // namespace orbisk
