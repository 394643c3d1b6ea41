#include "screens/hud/town_top_offers_part.h"

#include <algorithm>

#include "core/time_between.h"
#include "core/wall_clock.h"
#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "model/items/bank_offer_ex.h"
#include "model/localization/localization_terms.h"
#include "services/analytics/analytics.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void TownTopOffersPart::Describe(engine::Members<TownTopOffersPart>& members) {
  using Self = TownTopOffersPart;
  members.Base<HudPart>()
      .Property("IsSpecialOfferTimerIsOn", [](const Self&) { return false; })
      .ForCode()
      .Property("SpecialOffer", &Self::SpecialOffer)
      .Property("SpecialOfferTimer", &Self::SpecialOfferTimer)
      .Property("CountSubscriptionComlited",
                [](const Self& s) { return std::to_string(s.CountSubscriptionComlitedNumber()); })
      .Property("ShowCountSubscriptionComlited", [](const Self& s) { return s.CountSubscriptionComlitedNumber() > 0; })
      .Property("ShowAllianceHallIcon", &Self::ShowAllianceHallIcon)
      .Property("AllianceHallsTimer", &Self::AllianceHallsTimer)
      .Property("IsAllianceHallShielded", &Self::IsAllianceHallShielded)
      .Action("OpenStore", &Self::OpenStore)
      .Action("OpenBoostersShop", &Self::OpenBoostersShop)
      .Action("OpenBankSpecialOffer", &Self::OpenBankSpecialOffer)
      .Action("OpenAllianceHalls", &Self::OpenAllianceHalls);
}

void TownTopOffersPart::Listen(PlayerState& state, const Lifetime& part) {
  state.BankOffersManager().ListenBankOffersChanged(
      part, Raising({"IsSpecialOfferTimerIsOn", "SpecialOffer", "SpecialOfferTimer", "CountSubscriptionComlited",
                     "ShowCountSubscriptionComlited"}));
  state.BankOffersManager().ListenBankOffersChanged(
      part, On<TownTopOffersPart>(*this, [](TownTopOffersPart& p) { p.WatchSpecialOfferEnd(); }));
  state.EventsCalendar().SubscribeOnManagerInitedAction(
      part, Raising({"ShowAllianceHallIcon", "AllianceHallsTimer", "IsAllianceHallShielded"}));
  // The cycle's turn (the shields dropping) shows the halls' button.
  state.EventsCalendar().ListenEventsCalendarChanged(
      part, Raising({"ShowAllianceHallIcon", "AllianceHallsTimer", "IsAllianceHallShielded"}));
  state.AllianceHallManager().SubscribeOnManagerInitedAction(part, Raising({"IsAllianceHallShielded"}));
  state.AllianceHallManager().SubscribeOnAHStatesChanged(part, Raising({"IsAllianceHallShielded"}));
}

void TownTopOffersPart::OnStart() {
  HudPart::OnStart();
  WatchSpecialOfferEnd();
}

// A part's routines end with its object's showing: shown again, it watches again (its rebind has read a passed end).
void TownTopOffersPart::OnEnabled() {
  HudPart::OnEnabled();
  WatchSpecialOfferEnd();
}

void TownTopOffersPart::OpenBoostersShop() {
  Open(WindowId::BoostersShopCategories, 0);
  Analytics::LogOpenShop("BoostersShopCategories", "TownTopUIPanel");
}

void TownTopOffersPart::OpenStore() {
  if (SpecialOffer()) {
    Open(WindowId::BankOffers, 2);
    Analytics::LogOpenShop("BankOffers", "TownTopUIPanel");
    return;
  }
  Open(WindowId::CroppedBank, 0);
  Analytics::LogOpenShop("CroppedBank", "TownTopUIPanel");
}

void TownTopOffersPart::OpenBankSpecialOffer() {
  if (!SpecialOffer()) {
    WidgetServices::ShowError(LocalizationTerms::Get("BankOffer_SpecialOfferMissed"));
    return;
  }
  Open(WindowId::BundleDetail, 0);
  Analytics::LogOpenShop("BundleDetail", "TownTopUIPanel");
}

void TownTopOffersPart::OpenAllianceHalls() { Open(WindowId::AllianceHallList, 0); }

bool TownTopOffersPart::SpecialOffer() const {
  const auto offers = State().BankOffersManager().GetSpecialOffers();
  return !offers.empty() && offers.front();
}

std::string TownTopOffersPart::SpecialOfferTimer() const {
  if (!SpecialOffer()) return {};
  auto& bank = State().BankOffersManager();
  const std::int64_t end = bank.GetSpecialOffers().front()->EndTimeUtc;
  // Asking again at every rebind would send a request a frame while the server has not answered yet.
  if (end <= Clock().UtcNow().Ticks() && _refreshAskedFor != bank.CurrentOffers().Get()) {
    _refreshAskedFor = bank.CurrentOffers().Get();
    bank.UpdateAllOffers();
  }
  return DataFormatEx::ToDateTimeString(end, State().TimeZone());
}

// The end is shown as a moment, which no rebind of the HUD needs to follow; its passing is read again at once, so
// that an offer that ends while the player only looks at the city asks for fresh offers then.
void TownTopOffersPart::WatchSpecialOfferEnd() {
  _endWatch.Stop();
  _endWatch = {};
  // A part out of sight watches nothing: shown again, it starts watching as it is enabled.
  if (BindingHeld() || !Object().ActiveInHierarchy() || !SpecialOffer()) return;
  const std::int64_t left =
      State().BankOffersManager().GetSpecialOffers().front()->EndTimeUtc - Clock().UtcNow().Ticks();
  if (left < 0) return;
  _endWatch = StartRoutine(AtSpecialOfferEnd(TimeSpan(left).TotalSeconds()), Listening());
}

engine::Routine TownTopOffersPart::AtSpecialOfferEnd(double seconds) {
  co_await engine::WaitRealSeconds{seconds};
  // A frame later the clock stands past the end whatever the rounding of the wait.
  co_await engine::NextFrame{};
  RaisePropertyChanged("SpecialOfferTimer");
}

std::uint32_t TownTopOffersPart::CountSubscriptionComlitedNumber() const {
  return State().BankOffersManager().CanTakeRewardSubscrabsionsAmount();
}

bool TownTopOffersPart::ShowAllianceHallCycle(const CalendarItemData* cycle, std::int64_t nowUtcTicks) {
  if (!cycle) return false;
  if (cycle->CurrentAllianceHallState != 1) return true;
  return TimeBetween(nowUtcTicks, CalendarItemDataEx::FinishTime(*cycle)) < TimeSpan::FromDays(1);
}

bool TownTopOffersPart::ShowAllianceHallIcon() const {
  const auto cycle = State().EventsCalendar().GetShieldEvent();
  return ShowAllianceHallCycle(cycle.Get(), Clock().UtcNow().Ticks());
}

std::string TownTopOffersPart::AllianceHallsTimer() const {
  const auto cycle = State().EventsCalendar().GetShieldEvent();
  if (!cycle) return {};
  return DataFormatEx::ToTimerStr(TimeLeftUntil(CalendarItemDataEx::FinishTime(*cycle), Clock().UtcNow().Ticks()),
                                  true);
}

bool TownTopOffersPart::IsAllianceHallShielded() const { return State().AllianceHallManager().ShieldIsUp(nullptr); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TownTopOffersPart)
