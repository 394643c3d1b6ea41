// The HUD over a new sandbox account: the player's strip with the resources, the quest line with its flag, the
// buttons the campaign keeps locked, and a resource change rising from its card.
#include <algorithm>
#include <string>

#include "city/scene/city_button.h"
#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas_group.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "model/format/data_format_ex.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_table.h"
#include "sandbox/methods.h"
#include "screens/hud/hud_controller.h"
#include "screens/hud/quest_line_text.h"
#include "state/player_state.h"

namespace orbisk::journeys {
namespace {

class HudJourney : public Journey {
 protected:
  // The program's HUD of the build kind over the city, once the managers' start-up has run (the campaign's act, and
  // with it the locks, comes in there).
  static void ShowHud(Player& player, BuildKind kind) {
    PlayerState& state = Game::State();
    for (int i = 0; i < 300 && !state.Schedule().AllInitialized(); ++i) player.Frame();
    EXPECT_TRUE(state.Schedule().AllInitialized());
    player.Frames(12);
    const auto hud = player.Stage().FindObjectOfType<HudController>();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->IsPCVersion(), kind == BuildKind::Pc);
  }
  static engine::Handle<CityButton> Button(Player& player, ButtonKind kind) {
    for (const auto& button : player.Stage().FindObjectsOfType<CityButton>(engine::Inactive::Include)) {
      if (button->kind == kind) return button;
    }
    return {};
  }
};

TEST_P(HudJourney, ANewAccountSeesItsStripItsQuestAndItsLockedFeatures) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  PlayerState& state = Game::State();
  EXPECT_TRUE(player.Sees(state.PlayerName()));
  EXPECT_TRUE(player.Sees("20K"));  // the starting food
  ASSERT_TRUE(state.Quests().RecommendedQuest());
  EXPECT_TRUE(player.Sees(DataFormatEx::ToNoBreakSpaces(HudQuestText(*state.Quests().RecommendedQuest()))));

  // The first act of the campaign keeps the mail and the alliance locked, the events hidden.
  auto mail = Button(player, ButtonKind::BottomMail);
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->State(), CityButtonState::Inactive);
  EXPECT_FALSE(mail->Object().Parent()->GetComponent<engine::ui::CanvasGroup>()->interactable);
  EXPECT_EQ(Button(player, ButtonKind::BottomItems)->State(), CityButtonState::Active);
  EXPECT_FALSE(Button(player, ButtonKind::HudLadders)->Object().Parent()->ActiveInHierarchy());
  player.Picture("Hud");

  // The flag beside the quest unfolds three seconds after the HUD's check, and folds again.
  player.Wait(std::chrono::milliseconds(3500));
  EXPECT_TRUE(player.Sees("Do it now!"));
  player.Picture("HudQuestFlag");
  player.Wait(std::chrono::seconds(16));
  EXPECT_FALSE(player.Sees("Do it now!"));
}

TEST_P(HudJourney, AResourceChangeRisesFromItsCard) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  const std::uint64_t food = Game::State().Inventory().Get("Food");
  InventoryItems items;
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::string("Food");
  item->Count = food + 1500;
  items.Items.push_back(item);
  Server().Push<sandbox::push::InventoryChanged>(items);
  player.Frames(3);
  EXPECT_TRUE(player.Sees("+1"));
  player.Picture("HudResourceDelta");
  player.Wait(std::chrono::seconds(3));
  EXPECT_FALSE(player.Sees("+1"));
  EXPECT_TRUE(player.Sees("21.5K"));
}

// A special offer shows beside the chest with its end while the bank lists it, and goes with it.
TEST_P(HudJourney, ASpecialOfferShowsItsEndWhileItLasts) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  auto offer = MakeRef<BankOffer>();
  offer->OfferId = 7;
  offer->PriceTier = PriceTier::Price1;
  offer->PriceTierBeforeDiscount = PriceTier::Price1;
  offer->Type_Obsolete = BankItemType_Obsolete::Bundle;
  offer->EndTimeUtc = SystemWallClock::Instance().UtcNow().Ticks() + TimeSpan::FromHours(2).Ticks();
  BankOffers offers;
  offers.SpecialOffersV2.push_back(MakeRef<SpecialOfferData>());
  offers.SpecialOffersV2.front()->SpecialOffer = offer;
  offers.AvailableSubscriptionCount = 2;
  Server().Push<sandbox::push::BankOffersUpdated>(offers);
  player.Frames(6);
  const std::string end = DataFormatEx::ToDateTimeString(offer->EndTimeUtc, SystemTimeZone::Instance());
  EXPECT_TRUE(player.Sees(end)) << end;
  EXPECT_EQ(Game::State().BankOffersManager().CanTakeRewardSubscrabsionsAmount(), 2u);
  player.Picture("HudSpecialOffer");

  Server().Push<sandbox::push::BankOffersUpdated>(BankOffers{});
  player.Frames(6);
  EXPECT_FALSE(player.Sees(end));
}

// An offer that has ended asks the bank for fresh offers once, not at every rebind while the answer is on its way.
TEST_P(HudJourney, AnEndedSpecialOfferAsksForFreshOffersOnce) {
  Server().AddHandlers([](sandbox::HandlerTable& table) {
    table.On<sandbox::rpc::UpdateOffers>([](sandbox::CallContext&, const Void&) {
      BoolAck ack;
      ack.Result = true;
      return ack;
    });
  });
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  auto offer = MakeRef<BankOffer>();
  offer->PriceTier = PriceTier::Price1;
  offer->PriceTierBeforeDiscount = PriceTier::Price1;
  offer->Type_Obsolete = BankItemType_Obsolete::Bundle;
  offer->EndTimeUtc = SystemWallClock::Instance().UtcNow().Ticks() - TimeSpan::FromHours(1).Ticks();
  BankOffers offers;
  offers.SpecialOffersV2.push_back(MakeRef<SpecialOfferData>());
  offers.SpecialOffersV2.front()->SpecialOffer = offer;
  Server().Push<sandbox::push::BankOffersUpdated>(offers);
  player.Frames(6);
  for (int i = 0; i < 3; ++i) {
    player.Tap("Troops");
    player.Frames(12);
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }
  EXPECT_EQ(std::ranges::count(player.Calls(), "UpdateOffers"), 1);
}

ORBISK_JOURNEY_KINDS(HudJourney);

}  // namespace
}  // namespace orbisk::journeys
